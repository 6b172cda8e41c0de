/*
 * Wraps a cairo picture with its drawing context and gives the small helpers the pictures are
 * built with. RoundedRect only adds an outline and the gradient helpers only set the source, so
 * the caller supplies the fill or stroke, while Speckle and Fibres draw at once. What those two
 * draw depends on how many numbers have already been taken from the caller's Rng.
 */
#include "canvas.h"

#include <cmath>
#include <stdexcept>

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  // On failure cairo returns a surface in an error state, not null, so the status is what must be
  // tested.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void SetSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A corner may not exceed half the shorter side: a 7 x 114 bar with radius 9 would get 3.5.
  const double r = std::fmin(radius, std::fmin(w, h) / 2);
  // Without a new sub-path, a line would join the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context keeps its own reference to the pattern, so this drops only ours.
  cairo_pattern_destroy(p);
}

void LitDisc(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb dark) {
  // For radius 60 the bright circle has radius 6 and sits 21 left and 24 up from the centre; the
  // outer one is 63, so the rim stops just short of full `dark`.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius * 1.05);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double maxRadius, Rgb c,
             double alpha) {
  for (int i = 0; i < count; ++i) {
    const double px = rng.Uniform(x, x + w), py = rng.Uniform(y, y + h);
    const double r = rng.Uniform(maxRadius * 0.3, maxRadius);
    SetSource(cr, c, alpha * rng.Uniform(0.4, 1));
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void Fibres(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, Rgb c, double alpha) {
  // The round cap stays set on the context after the return; a caller that needs its old cap must
  // save and restore around the call.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double px = rng.Uniform(x, x + w), py = rng.Uniform(y, y + h);
    const double len = rng.Uniform(6, 22), angle = rng.Uniform(0, M_PI);
    const double dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + dx * 0.3 + rng.Uniform(-3, 3), py + dy * 0.3 + rng.Uniform(-3, 3),
                   px + dx * 0.7 + rng.Uniform(-3, 3), py + dy * 0.7 + rng.Uniform(-3, 3), px + dx, py + dy);
    SetSource(cr, c, alpha * rng.Uniform(0.3, 1));
    cairo_set_line_width(cr, rng.Uniform(0.5, 1.4));
    cairo_stroke(cr);
  }
}
