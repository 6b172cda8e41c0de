#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace {
constexpr size_t kMaxFonts = 16;  // interface text uses a handful of sizes
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile, size_t capacity)
    : renderer_(renderer), fontFile_(std::move(fontFile)), capacity_(std::max<size_t>(capacity, 1)) {}

TextCache::~TextCache() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  if (fonts_.size() >= kMaxFonts) {
    if (fonts_.begin()->second) TTF_CloseFont(fonts_.begin()->second);
    fonts_.erase(fonts_.begin());
  }
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  fonts_[pixelSize] = font;
  return font;
}

TextCache::Entry TextCache::Render(const std::string& text, int pixelSize, uint32_t rgba) {
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  const SDL_Color color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                        static_cast<Uint8>(rgba)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!surface) return {};
  Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (entry.texture) SDL_SetTextureAlphaMod(entry.texture, color.a);
  return entry;
}

void TextCache::EvictOldest() {
  auto oldest = entries_.find(ages_.back());
  if (oldest->second.entry.texture) SDL_DestroyTexture(oldest->second.entry.texture);
  entries_.erase(oldest);
  ages_.pop_back();
}

TextCache::Entry TextCache::Get(const std::string& text, int pixelSize, uint32_t rgba) {
  Key key{text, pixelSize, rgba};
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second.entry;
  }
  if (entries_.size() >= capacity_) EvictOldest();
  ages_.push_front(key);
  Entry entry = Render(text, pixelSize, rgba);
  entries_.emplace(std::move(key), Slot{entry, ages_.begin()});
  return entry;
}
