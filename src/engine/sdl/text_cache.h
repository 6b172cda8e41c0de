#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// Rendered lines of text, kept by (text, pixel size, colour) so a frame of a hundred labels renders
// only what changed. The least recently drawn entries go once the cache is full.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  TextCache(SDL_Renderer* renderer, std::string fontFile, size_t capacity = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of the line, rendered on first use; a null texture when it cannot be rendered.
  Entry Get(const std::string& text, int pixelSize, uint32_t rgba);
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, uint32_t>;
  struct Slot {
    Entry entry;
    std::list<Key>::iterator age;
  };
  TTF_Font* Font(int pixelSize);
  Entry Render(const std::string& text, int pixelSize, uint32_t rgba);
  void EvictOldest();

  SDL_Renderer* renderer_;
  std::string fontFile_;
  size_t capacity_;
  std::map<Key, Slot> entries_;
  std::list<Key> ages_;  // most recently used first
  std::map<int, TTF_Font*> fonts_;
};
