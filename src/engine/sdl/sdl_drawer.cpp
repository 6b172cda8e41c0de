#include "engine/sdl/sdl_drawer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/sdl_window.h"

namespace {

Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

uint32_t Rgba(Color c) {
  return (uint32_t{Byte(c.r)} << 24) | (uint32_t{Byte(c.g)} << 16) | (uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

// Whole pixels covering the rectangle, in the renderer's top-down rows.
SDL_Rect ToSdl(const Rect& r, int height) {
  const int left = static_cast<int>(std::floor(r.x));
  const int right = static_cast<int>(std::ceil(r.xMax()));
  const int top = height - static_cast<int>(std::ceil(r.yMax()));
  const int bottom = height - static_cast<int>(std::floor(r.y));
  return {left, top, right - left, bottom - top};
}

}  // namespace

SdlDrawer::SdlDrawer(SdlWindow& window) : window_(window), texts_(window.renderer(), window.fontFile()) {
  SDL_SetRenderDrawBlendMode(window_.renderer(), SDL_BLENDMODE_BLEND);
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
  FillRect({p.x, p.y + t, t, p.h - 2 * t}, color);
  FillRect({p.xMax() - t, p.y + t, t, p.h - 2 * t}, color);
}

void SdlDrawer::FillCircle(Vec2 centre, float radius, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  SetColor(color);
  const int h = height();
  const int rows = static_cast<int>(std::ceil(radius));
  for (int dy = -rows; dy <= rows; ++dy) {
    const float y = static_cast<float>(dy) + 0.5f;
    if (std::fabs(y) > radius) continue;
    const float half = std::sqrt(radius * radius - y * y);
    const int row = h - static_cast<int>(std::floor(centre.y + y));
    SDL_RenderDrawLine(window_.renderer(), static_cast<int>(std::lround(centre.x - half)), row,
                       static_cast<int>(std::lround(centre.x + half)), row);
  }
}

void SdlDrawer::Text(const std::string& text, const Rect& box, int pixelSize, Color color, TextAlign align,
                     const Rect& clip) {
  const Rect shown = Rect::Intersect(box, clip);
  if (text.empty() || pixelSize <= 0 || shown.IsEmpty() || color.a <= 0) return;
  const TextCache::Entry line = texts_.Get(text, pixelSize, Rgba(color));
  if (!line.texture) return;
  const auto w = static_cast<float>(line.w);
  const auto lineH = static_cast<float>(line.h);
  const float x = align == TextAlign::Left    ? box.x
                  : align == TextAlign::Right ? box.xMax() - w
                                              : box.x + (box.w - w) / 2;
  const Rect placed{std::round(x), std::round(box.y + (box.h - lineH) / 2), w, lineH};
  const Rect visible = Rect::Intersect(placed, shown);
  if (visible.IsEmpty()) return;
  // The part of the texture inside the clip: texture rows run top-down from the line's top.
  const SDL_Rect src{static_cast<int>(visible.x - placed.x), static_cast<int>(placed.yMax() - visible.yMax()),
                     static_cast<int>(visible.w), static_cast<int>(visible.h)};
  const SDL_Rect dst{static_cast<int>(visible.x), height() - static_cast<int>(visible.yMax()), src.w, src.h};
  SDL_RenderCopy(window_.renderer(), line.texture, &src, &dst);
}

void SdlDrawer::Present() { SDL_RenderPresent(window_.renderer()); }

bool SdlDrawer::SavePng(const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}
