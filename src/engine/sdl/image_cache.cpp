#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {
// SVG icons are rasterised at this size; the drawing scales them like any other image.
constexpr int kSvgPixels = 256;

SDL_Surface* LoadSurface(const std::filesystem::path& file) {
  if (file.extension() != ".svg") return IMG_Load(file.c_str());
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  return in ? IMG_LoadSizedSVG_RW(in, kSvgPixels, kSvgPixels) : nullptr;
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

ImageCache::Entry ImageCache::Load(const std::string& path) const {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  for (const char* suffix : {"", ".png", ".svg"}) {
    const std::filesystem::path file = root_ / (path + suffix);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    SDL_Surface* surface = LoadSurface(file);
    if (!surface) continue;
    Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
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
  scalingsLeft_ = kScalingsPerFrame;
}
