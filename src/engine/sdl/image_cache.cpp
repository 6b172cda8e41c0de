/*
 * Turns resource paths into SDL textures and keeps every result, failures included, in one map.
 * Get answers from the map and calls Load only for a path it has not met. Callers receive a copy
 * of the entry, but the texture in it still belongs to the cache.
 */
#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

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
  // Textures belong to the renderer, so the cache must be destroyed while that renderer still
  // exists.
  for (auto& [path, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

ImageCache::Entry ImageCache::Load(const std::string& path) const {
  if (path.empty() || path.find("..") != std::string::npos) return {};
  // The exact path is tried first. A file that cannot be decoded or uploaded does not end the
  // search; the next suffix gets its turn.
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

ImageCache::Entry ImageCache::Get(const std::string& path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) return found->second;
  return entries_.emplace(path, Load(path)).first->second;
}
