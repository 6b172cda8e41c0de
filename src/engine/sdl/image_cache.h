#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/png_decode.h"

struct SDL_Renderer;
struct SDL_Texture;

// Textures of image resources, loaded once by resource path ("Texture/genericon/1001") from the data
// folder: the file itself, or the path with ".png" or ".svg" added. A path with no file is
// remembered as missing, so the drawing falls back to a shape without looking again each frame.
//
// Beside each image it keeps copies scaled to the sizes it is drawn at: a software renderer then
// copies pixels one to one instead of resampling the picture for every sprite of every frame.
class ImageCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // Sizes kept per image: a board zoomed in steps reuses its last few sizes; beyond, the copy
  // drawn longest ago makes room.
  static constexpr size_t kSizesPerImage = 6;
  // Copies made per frame at most, so a frame of a pinch zoom, where every sprite changes size,
  // costs no more than drawing without copies.
  static constexpr int kScalingsPerFrame = 48;

  // How a PNG reaches its texture: decoded straight into the texture where textures are plain
  // memory (the software renderer's), else through a buffer, since a GPU renderer would keep a
  // second copy of every picture that is written in place for the picture's whole life.
  enum class Upload { AsTheRendererSuits, IntoTheTexture, ThroughABuffer };

  ImageCache(SDL_Renderer* renderer, std::filesystem::path root, Upload upload = Upload::AsTheRendererSuits);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A null texture when the resource is missing or unreadable.
  Entry Get(const std::string& path);
  // The image scaled to w x h pixels, made on first use; the original when it already has that
  // size, when this frame has made its share of copies, or when the renderer cannot draw into a
  // texture. A null texture when the resource is missing.
  Entry Scaled(const std::string& path, int w, int h);
  // Ends a frame: the budget of new copies starts again.
  void EndFrame();
  size_t size() const { return images_.size(); }

 private:
  struct Copy {
    Entry entry;
    uint64_t lastUsed = 0;
  };
  struct Image {
    Entry original;
    std::vector<Copy> copies;
  };
  Image& Find(const std::string& path);
  Entry Load(const std::string& path);
  SDL_Texture* LoadTexture(const std::filesystem::path& file, int& w, int& h);
  Entry MakeCopy(const Entry& original, int w, int h);
  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  bool intoTexture_;
  std::unordered_map<std::string, Image> images_;
  uint64_t frame_ = 0;
  int scalingsLeft_ = kScalingsPerFrame;
  // Through a buffer, the pictures a frame loads are decoded one after another into the same one,
  // let go at the frame's end.
  DecodedPng decoded_;
};
