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
constexpr Uint32 kOpaque = SDL_PIXELFORMAT_XRGB8888;
#endif

// A PNG goes from the decoder to the texture as it is: no surface, no conversion between them.
SDL_Texture* LoadPng(SDL_Renderer* renderer, const std::filesystem::path& file, DecodedPng& png, int& w, int& h) {
  if (!DecodePng(file, png)) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, png.hasAlpha ? kWithAlpha : kOpaque, SDL_TEXTUREACCESS_STATIC, png.width, png.height);
  if (texture && SDL_UpdateTexture(texture, nullptr, png.pixels.data(), png.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  w = png.width;
  h = png.height;
  return texture;
}

SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::filesystem::path& file, DecodedPng& decoded, int& w,
                         int& h) {
  if (file.extension() == ".png") return LoadPng(renderer, file, decoded, w, h);
  SDL_Surface* surface = LoadSurface(file);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  return texture;
}
}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, std::filesystem::path root)
    : renderer_(renderer), root_(std::move(root)) {}

ImageCache::~ImageCache() {
  for (auto& [path, image] : images_) {
    if (image.original.texture) SDL_DestroyTexture(image.original.texture);
    for (const Copy& copy : image.copies) SDL_DestroyTexture(copy.entry.texture);
  }
}

ImageCache::Entry ImageCache::Load(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  for (const char* suffix : {"", ".png", ".svg"}) {
    const std::filesystem::path file = root_ / (path + suffix);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    Entry entry;
    entry.texture = LoadTexture(renderer_, file, decoded_, entry.w, entry.h);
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
  SDL_SetTextureBlendMode(original.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(original.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(original.texture, 255);
  SDL_RenderCopy(renderer_, original.texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(original.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, screen);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return {copy, w, h};
}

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
  --scalingsLeft_;
  const Entry made = MakeCopy(image.original, w, h);
  if (!made.texture) return image.original;
  if (image.copies.size() >= kSizesPerImage) {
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
  decoded_ = {};
  scalingsLeft_ = kScalingsPerFrame;
}
