#pragma once
#include <cairo.h>

#include <cstdint>

// A colour of the art, channels in [0, 1].
struct Rgb {
  double r = 0, g = 0, b = 0;

  // t = 0 gives this colour, t = 1 gives `other`.
  Rgb Mix(Rgb other, double t) const { return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t}; }
  Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
  Rgb Lighter(double t) const { return Mix({1, 1, 1}, t); }
};

// 0xRRGGBB.
constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// An ARGB picture with its drawing context, transparent at first.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The art's own random stream (splitmix64): the same seed draws the same picture on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

void SetSource(cairo_t* cr, Rgb c, double alpha = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A linear gradient from `top` at y0 to `bottom` at y1, set as the source.
void VerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);
// A radial gradient lit from the upper left, set as the source.
void LitDisc(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb dark);
// Scatters `count` soft specks of `c` over the rectangle: grain for paper, earth and stone.
void Speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double maxRadius, Rgb c,
             double alpha);
// Short wavy strokes, the fibres of handmade paper.
void Fibres(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, Rgb c, double alpha);
