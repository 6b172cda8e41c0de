#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

// Textures of image resources, loaded once by resource path ("Texture/genericon/1001") from the data
// folder: the file itself, or the path with ".png" or ".svg" added. A path with no file is
// remembered as missing, so the drawing falls back to a shape without looking again each frame.
class ImageCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  ImageCache(SDL_Renderer* renderer, std::filesystem::path root);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A null texture when the resource is missing or unreadable.
  Entry Get(const std::string& path);
  size_t size() const { return entries_.size(); }

 private:
  Entry Load(const std::string& path) const;
  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  std::unordered_map<std::string, Entry> entries_;
};
