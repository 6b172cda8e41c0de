/*
 * Loads pictures under a root folder into SDL textures and keeps them, with resampled copies for
 * the sizes they are drawn at. Get and Scaled both go through Find, which loads a path on its
 * first request and keeps the result. EndFrame has to follow each frame, since it refills the
 * allowance of new copies and advances the count by which old ones are chosen to go. The cache
 * owns every texture it hands out, and the renderer must outlive it.
 */
#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/sdl/png_decode.h"

namespace {
// SVG icons are rasterised at this size; the drawing scales them like any other image.
constexpr int kSvgPixels = 256;

SDL_Surface* LoadSurface(const std::filesystem::path& file) {
  if (file.extension() != ".svg") return IMG_Load(file.c_str());
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  return in ? IMG_LoadSizedSVG_RW(in, kSvgPixels, kSvgPixels) : nullptr;
}

// The texture formats whose bytes are the decoder's: R, G, B, A and, for an opaque picture, B, G, R, X.
constexpr Uint32 kWithAlpha = SDL_PIXELFORMAT_RGBA32;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 kOpaque = SDL_PIXELFORMAT_BGRX8888;
#else
// Packed formats name their channels from the highest byte down, so little-endian memory holds
// XRGB8888 as B, G, R, X.
constexpr Uint32 kOpaque = SDL_PIXELFORMAT_XRGB8888;
#endif

SDL_Texture* CreateTexture(SDL_Renderer* renderer, const PngLayout& layout, int access) {
  return SDL_CreateTexture(renderer, layout.hasAlpha ? kWithAlpha : kOpaque, access, layout.width, layout.height);
}

// The picture decoded straight into the texture's own memory, locked meanwhile.
SDL_Texture* DecodeIntoTexture(SDL_Renderer* renderer, const std::filesystem::path& file, PngLayout& layout) {
  SDL_Texture* texture = nullptr;
  bool locked = false;
  // Creates the texture once the header gives its size. SDL sets `pitch`, which may be more than
  // width * 4, so rows must be written by it.
  const auto intoTexture = [&](const PngLayout& header, int& pitch) -> uint8_t* {
    texture = CreateTexture(renderer, header, SDL_TEXTUREACCESS_STREAMING);
    void* pixels = nullptr;
    locked = texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    return locked ? static_cast<uint8_t*>(pixels) : nullptr;
  };
  const bool read = DecodePng(file, intoTexture, layout);
  // Unlocking hands the written pixels to the renderer, and has to happen whether or not the
  // decoding succeeded. A half-decoded picture is then thrown away.
  if (locked) SDL_UnlockTexture(texture);
  if (!read && texture) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

SDL_Texture* DecodeThroughBuffer(SDL_Renderer* renderer, const std::filesystem::path& file, DecodedPng& buffer,
                                 PngLayout& layout) {
  if (!DecodePng(file, buffer)) return nullptr;
  layout = buffer.layout;
  SDL_Texture* texture = CreateTexture(renderer, layout, SDL_TEXTUREACCESS_STATIC);
  // Both formats take four bytes a pixel and the rows are packed: a width of 100 gives a pitch of
  // 400.
  if (texture && SDL_UpdateTexture(texture, nullptr, buffer.pixels.data(), layout.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

// The way PNGs are uploaded is settled once here. With AsTheRendererSuits, only a software
// renderer decodes straight into the texture; if its info cannot be read, the buffer is used.
ImageCache::ImageCache(SDL_Renderer* renderer, std::filesystem::path root, Upload upload)
    : renderer_(renderer),
      root_(std::move(root)),
      intoTexture_(upload == Upload::IntoTheTexture || (upload == Upload::AsTheRendererSuits && IsSoftware(renderer))) {
}

SDL_Texture* ImageCache::LoadTexture(const std::filesystem::path& file, int& w, int& h) {
  SDL_Texture* texture = nullptr;
  if (file.extension() == ".png") {
    PngLayout layout;
    texture = intoTexture_ ? DecodeIntoTexture(renderer_, file, layout)
                           : DecodeThroughBuffer(renderer_, file, decoded_, layout);
    w = layout.width;
    h = layout.height;
    return texture;
  }
  SDL_Surface* surface = LoadSurface(file);
  if (!surface) return nullptr;
  texture = SDL_CreateTextureFromSurface(renderer_, surface);
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  return texture;
}
ImageCache::~ImageCache() {
  for (auto& [path, image] : images_) {
    if (image.original.texture) SDL_DestroyTexture(image.original.texture);
    // No null check is needed: Scaled stores only copies that were made.
    for (const Copy& copy : image.copies) SDL_DestroyTexture(copy.entry.texture);
  }
}

// Tries the path as given, then with .png, then with .svg; a file that exists but fails to load
// lets the next one be tried. An empty path, or one with ".." anywhere in it (even "a..b"), gives
// an empty entry.
ImageCache::Entry ImageCache::Load(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  for (const char* suffix : {"", ".png", ".svg"}) {
    const std::filesystem::path file = root_ / (path + suffix);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    Entry entry;
    entry.texture = LoadTexture(file, entry.w, entry.h);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      return entry;
    }
  }
  return {};
}

ImageCache::Image& ImageCache::Find(const std::string& path) {
  auto found = images_.find(path);
  if (found != images_.end()) return found->second;
  // A failed load is stored too, as an empty entry, so a missing picture does not go back to the
  // disk on every draw.
  return images_.emplace(path, Image{Load(path), {}}).first->second;
}

ImageCache::Entry ImageCache::Get(const std::string& path) { return Find(path).original; }

// The renderer's own resampling into a texture, so the copy holds exactly the pixels a scaled
// draw of the original would have put on the screen.
ImageCache::Entry ImageCache::MakeCopy(const Entry& original, int w, int h) {
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return {};
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  // Without blending, the source's alpha is copied as it is instead of being mixed with whatever
  // the new target holds. The tint and alpha left by an earlier draw are reset, or they would be
  // baked into the copy.
  SDL_SetTextureBlendMode(original.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(original.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(original.texture, 255);
  SDL_RenderCopy(renderer_, original.texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(original.texture, SDL_BLENDMODE_BLEND);
  // The caller may be in the middle of drawing, so its target is put back.
  SDL_SetRenderTarget(renderer_, screen);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return {copy, w, h};
}

// May return the original at its own size, so the caller must still scale when drawing. Use the
// entry at once: a later call for the same picture can destroy the copy behind it.
ImageCache::Entry ImageCache::Scaled(const std::string& path, int w, int h) {
  Image& image = Find(path);
  if (!image.original.texture || (image.original.w == w && image.original.h == h) || w <= 0 || h <= 0)
    return image.original;
  for (Copy& copy : image.copies)
    if (copy.entry.w == w && copy.entry.h == h) {
      copy.lastUsed = frame_;
      return copy.entry;
    }
  if (scalingsLeft_ <= 0 || !SDL_RenderTargetSupported(renderer_)) return image.original;
  // Counted before the attempt, so failed ones use up the allowance too.
  --scalingsLeft_;
  const Entry made = MakeCopy(image.original, w, h);
  if (!made.texture) return image.original;
  if (image.copies.size() >= kSizesPerImage) {
    // The copy unused for longest makes room: of copies last used in frames 7, 9 and 8, the first
    // goes.
    auto oldest = std::min_element(image.copies.begin(), image.copies.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
    SDL_DestroyTexture(oldest->entry.texture);
    image.copies.erase(oldest);
  }
  image.copies.push_back({made, frame_});
  return made;
}

void ImageCache::EndFrame() {
  ++frame_;
  // The decoding buffer is shared by the loads of one frame and let go here, so a large picture's
  // pixels do not stay in memory.
  decoded_ = {};
  scalingsLeft_ = kScalingsPerFrame;
}
