#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

class FontData;

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// How a block of text is laid out: wrapped at `wrapWidth` pixels (0: only at line breaks), its
// lines aligned left, centred or right (0, 1, 2), with an optional dark rim around the glyphs.
struct TextStyle {
  int pixelSize = 16;
  uint32_t rgba = 0xffffffff;
  int wrapWidth = 0;
  int align = 1;
  bool outline = false;
  friend auto operator<=>(const TextStyle&, const TextStyle&) = default;
};

// Rendered blocks of text, kept by (text, style) so a frame of a hundred labels renders only what
// changed. The least recently drawn entries go once the cache is full.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  TextCache(SDL_Renderer* renderer, const FontData& font, size_t capacity = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of the block, rendered on first use; a null texture when it cannot be rendered.
  // Line breaks ("\n" or "\r\n") start new lines.
  Entry Get(const std::string& text, const TextStyle& style);
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, TextStyle>;
  struct Slot {
    Entry entry;
    std::list<Key>::iterator age;
  };
  TTF_Font* Font(int pixelSize, bool outline);
  Entry Render(const std::string& text, const TextStyle& style);
  void EvictOldest();

  SDL_Renderer* renderer_;
  const FontData& font_;
  size_t capacity_;
  std::map<Key, Slot> entries_;
  std::list<Key> ages_;  // most recently used first
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};
