/*
 * Draws sprites, shapes and text with an SDL renderer, turning the caller's bottom-up rectangles
 * into top-down rows shortly before they reach SDL. An image comes from the image cache, gets its
 * tint and goes through a clipped copy that works out which part of it is visible; text comes from
 * the text cache and is copied pixel for pixel. Tint and blend mode are state of the cached
 * textures, so image draws set the tint anew and put the blend mode back. A frame ends with
 * Present, which also renews the image cache's scaling budget.
 */
#include "engine/sdl/sdl_drawer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/sdl_window.h"

namespace {

constexpr int kEllipseSegments = 48;

Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

uint32_t Rgba(Color c) {
  return (uint32_t{Byte(c.r)} << 24) | (uint32_t{Byte(c.g)} << 16) | (uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Alpha plays no part: an emission of black means no glow.
bool Glows(Color emission) { return emission.r > 0 || emission.g > 0 || emission.b > 0; }

// Whole pixels covering the rectangle, in the renderer's top-down rows.
SDL_Rect ToSdl(const Rect& r, int height) {
  const int left = static_cast<int>(std::floor(r.x));
  const int right = static_cast<int>(std::ceil(r.xMax()));
  // The upper edge in y-up terms becomes the smaller row. On a screen 100 high, y from 10.5 to
  // 30.5 gives top 100 - 31 = 69 and bottom 100 - 10 = 90, so 21 rows cover a height of 20.
  const int top = height - static_cast<int>(std::ceil(r.yMax()));
  const int bottom = height - static_cast<int>(std::floor(r.y));
  return {left, top, right - left, bottom - top};
}

int Alignment(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1; }

// An ellipse as a fan of triangles (a disc) or a band between two ellipses (a ring a sixth of
// the radius wide), in top-down rows.
std::vector<SDL_Vertex> EllipseTriangles(SpriteShape shape, const Rect& r, int height, SDL_Color color) {
  const float cx = r.x + r.w / 2, cy = static_cast<float>(height) - (r.y + r.h / 2);
  const float rx = r.w / 2, ry = r.h / 2;
  const float inner = shape == SpriteShape::Ring ? 5.0f / 6.0f : 0.0f;
  std::vector<SDL_Vertex> out;
  out.reserve(kEllipseSegments * 6);
  auto at = [&](int i, float k) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kEllipseSegments;
    return SDL_Vertex{{cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k}, color, {0, 0}};
  };
  for (int i = 0; i < kEllipseSegments; ++i) {
    // For a disc the inner factor is 0, so c and d both fall on the centre and one triangle fills
    // the segment. A ring needs the second triangle to close the band, which makes up to 48 * 6 =
    // 288 vertices.
    const SDL_Vertex a = at(i, 1), b = at(i + 1, 1), c = at(i, inner), d = at(i + 1, inner);
    out.insert(out.end(), {a, b, c});
    if (inner > 0) out.insert(out.end(), {b, d, c});
  }
  return out;
}

}  // namespace

SdlDrawer::SdlDrawer(SdlWindow& window, std::filesystem::path dataRoot)
    : window_(window), texts_(window.renderer(), window.font()), images_(window.renderer(), std::move(dataRoot)) {
  SDL_SetRenderDrawBlendMode(window_.renderer(), SDL_BLENDMODE_BLEND);
}

SdlDrawer::~SdlDrawer() {
  // The window must outlive the drawer: this texture and those of both caches belong to its
  // renderer.
  if (kept_) SDL_DestroyTexture(kept_);
}

// While a picture is being kept, SDL reports the size of that texture instead of the window's.
// BeginKeeping makes the two equal, so positions turn into the same rows either way.
int SdlDrawer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  return w;
}

int SdlDrawer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  return h;
}

void SdlDrawer::SetColor(Color c) {
  SDL_SetRenderDrawColor(window_.renderer(), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

void SdlDrawer::Clear(Color color) {
  // The colour's own alpha is replaced by 1, so a clear leaves opaque pixels.
  SetColor({color.r, color.g, color.b, 1});
  SDL_RenderClear(window_.renderer());
}

void SdlDrawer::FillRect(const Rect& pixels, Color color) {
  if (pixels.IsEmpty() || color.a <= 0) return;
  SetColor(color);
  const SDL_Rect r = ToSdl(pixels, height());
  SDL_RenderFillRect(window_.renderer(), &r);
}

void SdlDrawer::OutlineRect(const Rect& p, Color color, int thickness) {
  const auto t = static_cast<float>(thickness);
  FillRect({p.x, p.y, p.w, t}, color);
  FillRect({p.x, p.yMax() - t, p.w, t}, color);
  // The sides stop short of the top and bottom strips, so a translucent colour is not blended
  // twice in the corners: height 10 and thickness 2 leave sides 6 high.
  FillRect({p.x, p.y + t, t, p.h - 2 * t}, color);
  FillRect({p.xMax() - t, p.y + t, t, p.h - 2 * t}, color);
}

void SdlDrawer::Shape(SpriteShape shape, const Rect& pixels, Color color) {
  if (shape == SpriteShape::None || pixels.IsEmpty() || color.a <= 0) return;
  if (shape == SpriteShape::Box) {
    FillRect(pixels, color);
    return;
  }
  const auto triangles = EllipseTriangles(shape, pixels, height(), ToSdl(color));
  SDL_RenderGeometry(window_.renderer(), nullptr, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
}

void SdlDrawer::Sprite(const std::string& path, const Rect& pixels, Color tint, Color emission, SpriteShape fallback,
                       const Rect& clip) {
  // Leaving before the image lookup keeps sprites outside the clip from loading files or using up
  // the frame's scaling budget.
  const Rect visible = Rect::Intersect(pixels, clip);
  if (visible.IsEmpty() || tint.a <= 0) return;
  // The copy is requested at the size of the whole pixels covered, the same rounding CopyPart
  // applies to its target, so an unclipped sprite is copied one to one. A sprite 63.4 wide at x
  // 10.3 covers columns 10 to 74 and asks for 64.
  const SDL_Rect covered = ToSdl(pixels, height());
  const ImageCache::Entry image = path.empty() ? ImageCache::Entry{} : images_.Scaled(path, covered.w, covered.h);
  if (!image.texture) {
    // A box is cut to the clip; a disc or ring (world markers, which no mask clips) is drawn whole.
    const Rect shape = fallback == SpriteShape::Box ? visible : pixels;
    Shape(fallback, shape, tint);
    if (Glows(emission)) Shape(fallback, shape, {emission.r, emission.g, emission.b, tint.a});
    return;
  }
  SDL_SetTextureColorMod(image.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(image.texture, Byte(tint.a));
  const Rect whole{0, 0, static_cast<float>(image.w), static_cast<float>(image.h)};
  CopyPart(image.texture, whole, pixels, clip);
  if (Glows(emission)) {
    // The glow is a second pass that adds to what the first one drew. The alpha set for the tint
    // still applies, so the glow fades along with the sprite.
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(image.texture, Byte(emission.r), Byte(emission.g), Byte(emission.b));
    CopyPart(image.texture, whole, pixels, clip);
    // The texture is shared through the cache and other draws do not set its blend mode, so
    // leaving it on add would make later sprites glow.
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  }
}

void SdlDrawer::CopyPart(SDL_Texture* texture, const Rect& src, const Rect& dst, const Rect& clip) {
  const Rect visible = Rect::Intersect(dst, clip);
  if (visible.IsEmpty() || src.IsEmpty()) return;
  const float sx = src.w / dst.w, sy = src.h / dst.h;
  // Image rows count from the top, so the vertical offset is what the clip takes off the upper
  // edge. A 100 pixel high image on a box from y 0 to 50, clipped at 40, starts at row (50 - 40) *
  // 2 = 20 and uses 80 rows.
  const SDL_FRect from{src.x + (visible.x - dst.x) * sx, src.y + (dst.yMax() - visible.yMax()) * sy, visible.w * sx,
                       visible.h * sy};
  // At least one image pixel is taken each way, so a sliver narrower than that still has something
  // to stretch.
  const SDL_Rect srcPixels{static_cast<int>(from.x), static_cast<int>(from.y),
                           std::max(1, static_cast<int>(std::lround(from.w))),
                           std::max(1, static_cast<int>(std::lround(from.h)))};
  const SDL_Rect to = ToSdl(visible, height());
  SDL_RenderCopy(window_.renderer(), texture, &srcPixels, &to);
}

void SdlDrawer::SlicedSprite(const std::string& path, const Rect& pixels, Color tint, float border, float edge,
                             const Rect& clip) {
  // Slices are cut in the image's own pixels, so this takes the original rather than a scaled
  // copy, whose border would have another width.
  const ImageCache::Entry image = path.empty() ? ImageCache::Entry{} : images_.Get(path);
  if (!image.texture || border <= 0) {
    Sprite(path, pixels, tint, Color::Clear(), SpriteShape::Box, clip);
    return;
  }
  SDL_SetTextureColorMod(image.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(image.texture, Byte(tint.a));
  // Capped at half the box so opposite corners cannot overlap: an edge of 16 in a box 20 wide
  // becomes 10, leaving the middle column no width.
  const float e = std::min({edge, pixels.w / 2, pixels.h / 2});
  const float iw = static_cast<float>(image.w), ih = static_cast<float>(image.h);
  const float b = std::min({border, iw / 2, ih / 2});
  // Columns and rows: screen spans bottom-up, image spans top-down.
  const float xs[4] = {pixels.x, pixels.x + e, pixels.xMax() - e, pixels.xMax()};
  // These run downwards so that row 0 is the top on screen, as in vs. With a box from 0 to 100 and
  // an edge of 10 they are 100, 90, 10, 0, and the top slice starts at ys[1] = 90 with height 10.
  const float ys[4] = {pixels.yMax(), pixels.yMax() - e, pixels.y + e, pixels.y};
  const float us[4] = {0, b, iw - b, iw};
  const float vs[4] = {0, b, ih - b, ih};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      const Rect dst{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
      CopyPart(image.texture, src, dst, clip);
    }
}

void SdlDrawer::CoveringSprite(const std::string& path, const Rect& pixels, Color tint, const Rect& clip) {
  // Needed here for the image's proportions; Sprite looks the image up again at the final size.
  const ImageCache::Entry image = path.empty() ? ImageCache::Entry{} : images_.Get(path);
  Rect covering = pixels;
  if (image.texture && image.w > 0 && image.h > 0) {
    const float iw = static_cast<float>(image.w), ih = static_cast<float>(image.h);
    // The larger ratio covers both directions. A 100 x 50 image in a 200 x 200 box scales by
    // max(2, 4) = 4 to 400 x 200, and the clip to the box cuts 100 pixels off either side.
    const float scale = std::max(pixels.w / iw, pixels.h / ih);
    covering = {pixels.x + (pixels.w - iw * scale) / 2, pixels.y + (pixels.h - ih * scale) / 2, iw * scale, ih * scale};
  }
  Sprite(path, covering, tint, Color::Clear(), SpriteShape::Box, Rect::Intersect(clip, pixels));
}

void SdlDrawer::Copy(const TextCache::Entry& block, const Rect& placed, const Rect& clip) {
  const Rect visible = Rect::Intersect(placed, clip);
  if (visible.IsEmpty()) return;
  // The part of the texture inside the clip: texture rows run top-down from the block's top.
  const SDL_Rect src{static_cast<int>(visible.x - placed.x), static_cast<int>(placed.yMax() - visible.yMax()),
                     static_cast<int>(visible.w), static_cast<int>(visible.h)};
  // The target takes its size from the source part, so text is cut but not stretched.
  const SDL_Rect dst{static_cast<int>(visible.x), height() - static_cast<int>(visible.yMax()), src.w, src.h};
  SDL_RenderCopy(window_.renderer(), block.texture, &src, &dst);
}

void SdlDrawer::Text(const std::string& text, const Rect& box, int pixelSize, Color color, TextAlign align,
                     const Rect& clip) {
  const Rect shown = Rect::Intersect(box, clip);
  if (text.empty() || pixelSize <= 0 || shown.IsEmpty() || color.a <= 0) return;
  // The wrap width is kept at 1 or more because 0 is what TextAt passes for unwrapped text.
  const TextStyle style{pixelSize, Rgba(color), std::max(1, static_cast<int>(box.w)),
                        Alignment(align), false};
  const TextCache::Entry block = texts_.Get(text, style);
  if (!block.texture) return;
  const auto w = static_cast<float>(block.w);
  const auto h = static_cast<float>(block.h);
  const float x = align == TextAlign::Left    ? box.x
                  : align == TextAlign::Right ? box.xMax() - w
                                              : box.x + (box.w - w) / 2;
  // Rounding puts the block on whole pixels, which Copy relies on when it truncates. A block
  // taller than its box sticks out equally above and below and is cut by shown.
  Copy(block, {std::round(x), std::round(box.y + (box.h - h) / 2), w, h}, shown);
}

void SdlDrawer::TextAt(const std::string& text, Vec2 centre, int pixelSize, Color color, bool outline) {
  if (text.empty() || pixelSize <= 0 || color.a <= 0) return;
  const TextStyle style{pixelSize, Rgba(color), 0, 1, outline};
  const TextCache::Entry block = texts_.Get(text, style);
  if (!block.texture) return;
  const auto w = static_cast<float>(block.w);
  const auto h = static_cast<float>(block.h);
  Copy(block, {std::round(centre.x - w / 2), std::round(centre.y - h / 2), w, h}, Rect::Everything());
}

void SdlDrawer::ClipTo(const Rect& pixels) {
  const SDL_Rect r = ToSdl(pixels, height());
  SDL_RenderSetClipRect(window_.renderer(), &r);
}

void SdlDrawer::Unclip() { SDL_RenderSetClipRect(window_.renderer(), nullptr); }

int SdlDrawer::TextAtWidth(const std::string& text, int pixelSize, Color color, bool outline) {
  if (text.empty() || pixelSize <= 0) return 0;
  // The style has to match the one in TextAt field for field, or the width would be measured on a
  // different picture.
  return texts_.Get(text, {pixelSize, Rgba(color), 0, 1, outline}).w;
}

bool SdlDrawer::BeginKeeping() {
  SDL_Renderer* renderer = window_.renderer();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  const int w = width(), h = height();
  int keptW = 0, keptH = 0;
  if (kept_) SDL_QueryTexture(kept_, nullptr, nullptr, &keptW, &keptH);
  // After a change of screen size the old picture is dropped, so the caller has to draw it afresh.
  if (kept_ && (keptW != w || keptH != h)) {
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
  }
  // A new texture's contents are undefined and nothing here clears it, so the caller must cover it
  // all; a reused one still holds its last picture.
  if (!kept_) kept_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!kept_) return false;
  // Without blending, DrawKept replaces the screen's pixels whatever alpha the drawing left in the
  // texture.
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  return SDL_SetRenderTarget(renderer, kept_) == 0;
}

void SdlDrawer::EndKeeping() {
  SDL_SetRenderTarget(window_.renderer(), nullptr);
  // This follows the switch of target, so that it lifts the clip of the screen and not that of the
  // kept texture.
  Unclip();
}

void SdlDrawer::DrawKept() {
  if (kept_) SDL_RenderCopy(window_.renderer(), kept_, nullptr, nullptr);
}

void SdlDrawer::Present() {
  SDL_RenderPresent(window_.renderer());
  images_.EndFrame();
}

bool SdlDrawer::SavePng(const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  // The surface and the read use the same pixel format, so no conversion is needed. If reading
  // fails, no file is written.
  bool ok = SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}
