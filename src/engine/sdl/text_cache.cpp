/*
 * Turns blocks of text into SDL textures and keeps them for reuse. Get looks a block up and, on a
 * miss, makes room, lets Render draw it with fonts from Font, and files the result. The entry map
 * and the age list change together: each slot points at its own key in the list. The cache owns
 * the textures, so an Entry handed out is good only until its block is evicted.
 */
#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/font_data.h"

namespace {
constexpr size_t kMaxFonts = 24;  // interface and world text use a handful of sizes

// A twelfth of the text height, at least one pixel: 30 gives 2, 8 gives 1.
int OutlinePixels(int pixelSize) { return std::max(1, pixelSize / 12); }

std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Red is the highest byte, alpha the lowest: 0xff8000cc gives 255, 128, 0, 204.
SDL_Color ToSdl(uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
          static_cast<Uint8>(rgba)};
}

SDL_Surface* RenderBlock(TTF_Font* font, const std::string& text, SDL_Color color, const TextStyle& style) {
  TTF_SetFontWrappedAlign(font, style.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
  // A negative width would become a huge unsigned one, so it is raised to 0.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(0, style.wrapWidth)));
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const FontData& font, size_t capacity)
    : renderer_(renderer), font_(font), capacity_(std::max<size_t>(capacity, 1)) {}

TextCache::~TextCache() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool outline) {
  const std::pair<int, bool> key{pixelSize, outline};
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  // Makes room by dropping the smallest size, the first in key order, not the one longest unused.
  if (fonts_.size() >= kMaxFonts) {
    if (fonts_.begin()->second) TTF_CloseFont(fonts_.begin()->second);
    fonts_.erase(fonts_.begin());
  }
  TTF_Font* font = font_.OpenSize(pixelSize);
  if (font && outline) TTF_SetFontOutline(font, OutlinePixels(pixelSize));
  // A failed opening is stored as null too, so it is not tried again on each call.
  fonts_[key] = font;
  return font;
}

// The rimmed form draws the text in dark ink with an outline, then the text itself on top, offset
// by the outline's width so the two line up.
TextCache::Entry TextCache::Render(const std::string& raw, const TextStyle& style) {
  const std::string text = WithoutCarriageReturns(raw);
  TTF_Font* font = Font(style.pixelSize, false);
  if (!font || text.empty()) return {};
  const SDL_Color color = ToSdl(style.rgba);
  // Text and rim are drawn opaque and the alpha is set on the finished texture, so both fade as
  // one.
  const SDL_Color opaque{color.r, color.g, color.b, 255};
  SDL_Surface* surface = RenderBlock(font, text, opaque, style);
  if (!surface) return {};
  if (style.outline) {
    // This call may close the plain font when the table is full, so the text must be rendered
    // before it.
    TTF_Font* rimFont = Font(style.pixelSize, true);
    SDL_Surface* rim = rimFont ? RenderBlock(rimFont, text, SDL_Color{30, 18, 10, 255}, style) : nullptr;
    if (rim) {
      const int o = OutlinePixels(style.pixelSize);
      SDL_Rect at{o, o, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, rim, &at);
      SDL_FreeSurface(surface);
      surface = rim;
    }
  }
  // If no texture can be made, the entry still carries a size: test the texture, not the size.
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

TextCache::Entry TextCache::Get(const std::string& text, const TextStyle& style) {
  Key key{text, style};
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    // Splicing moves the node without copying it, so the slot's iterator stays valid.
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second.entry;
  }
  // The capacity is at least 1, so a full cache has an entry to evict.
  if (entries_.size() >= capacity_) EvictOldest();
  ages_.push_front(key);
  Entry entry = Render(text, style);
  entries_.emplace(std::move(key), Slot{entry, ages_.begin()});
  return entry;
}
