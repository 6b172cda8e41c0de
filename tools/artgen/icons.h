#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "canvas.h"

typedef struct _RsvgHandle RsvgHandle;

// The SVG icons kept in the repository (from the game-icons collection), drawn in one colour.
class IconSet {
 public:
  explicit IconSet(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~IconSet();
  IconSet(const IconSet&) = delete;
  IconSet& operator=(const IconSet&) = delete;

  // Draws icon `name` filling the square of side `size` centred on (cx, cy), in colour `c`.
  void Draw(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgb c, double alpha = 1);
  // The same with a rim of `rim` pixels in `rimColor` around the shape, for icons over busy ground.
  void DrawOutlined(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgb c, double rim,
                    Rgb rimColor);

 private:
  RsvgHandle* Load(const std::string& name);
  std::filesystem::path dir_;
  std::map<std::string, RsvgHandle*> loaded_;
};
