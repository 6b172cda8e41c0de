/*
 * Builds parchment, shadows, rings, seals and brush strokes from the canvas helpers and paints
 * them straight onto the caller's context. The shapes that move, turn or scale the context save it
 * first and restore it after, so they leave its settings as they were. The others do not: the
 * source and line width, and for parchment the line cap, can stay changed after they return.
 */
#include "motifs.h"

#include <cmath>

#include "palette.h"
#include "text.h"

void PaintParchment(cairo_t* cr, Rng& rng, double x, double y, double w, double h) {
  VerticalGradient(cr, y, ink::kParchment.Lighter(0.25), y + h, ink::kParchment.Darker(0.05));
  // cairo_paint fills the whole clip, not just the given rectangle, so a smaller sheet needs a
  // clip set by the caller.
  cairo_paint(cr);
  // The counts follow the area, which keeps the grain equally dense at different sizes: 512 x 512
  // gives 582 fibres and 262 specks.
  Fibres(cr, rng, x, y, w, h, static_cast<int>(w * h / 450), ink::kParchmentDark.Darker(0.2), 0.24);
  Speckle(cr, rng, x, y, w, h, static_cast<int>(w * h / 1000), 1.2, ink::kInkWash, 0.11);
}

void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Under this scale the unit circle becomes the ellipse and the gradient stretches with it.
  // Neither radius may be zero, since cairo refuses a scale that cannot be inverted.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A gold ring with an ink line inside and out.
void GoldRing(cairo_t* cr, double cx, double cy, double outer, double width) {
  // This fills the full disc, not just the band, so whatever belongs inside the ring has to be
  // drawn afterwards.
  cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
  LitDisc(cr, cx, cy, outer, ink::kGold.Lighter(0.45), ink::kGoldDark);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  SetSource(cr, ink::kInk, 0.85);
  cairo_arc(cr, cx, cy, outer - 1, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, outer - width, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void RoundSeal(cairo_t* cr, double cx, double cy, double r, Rgb color, const char* text) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  LitDisc(cr, cx, cy, r, color.Lighter(0.25), color.Darker(0.3));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, ink::kInk);
  cairo_stroke(cr);
  DrawText(cr, text, cx, cy, {r * 1.3, ink::kIvory});
}

void SquareSeal(cairo_t* cr, double cx, double cy, double size, double angle, const std::string& text) {
  cairo_save(cr);
  // Moving the origin to the centre first makes the square and its text turn about their middle.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  RoundedRect(cr, -size / 2, -size / 2, size, size, size * 0.12);
  SetSource(cr, ink::kCinnabar);
  cairo_fill_preserve(cr);
  // Below size 30 the border would get thinner than 1.5, so it stops there; size 48 gives 2.4.
  cairo_set_line_width(cr, std::fmax(1.5, size * 0.05));
  SetSource(cr, ink::kIvory, 0.8);
  cairo_stroke(cr);
  DrawText(cr, text, 0, 0, {size * 0.7, ink::kIvory});
  cairo_restore(cr);
}

void BrushStroke(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb color) {
  // Drawn in a 560 x 180 box, then fitted to the one asked for.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / 560, h / 180);
  cairo_move_to(cr, 18, 98);
  cairo_curve_to(cr, 120, 40, 380, 26, 530, 42);
  cairo_curve_to(cr, 552, 46, 556, 128, 528, 140);
  cairo_curve_to(cr, 380, 158, 140, 156, 18, 98);
  cairo_close_path(cr);
  const Rgb tail = color.Lighter(0.12);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 560, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.3, color.r, color.g, color.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, tail.r, tail.g, tail.b, 0.9);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 46; ++i) {
    // This `y` is the hair's height in the box, 36 to 148; the parameter it hides was already used
    // by the translate. The terms in `t` below fan the hairs out: they span 120 at the left end,
    // about 100 in the middle and 132 at the right.
    const double t = rng.Uniform(-1, 1), y = 92 + t * 56;
    // Dashes and gaps alternate. Round caps lengthen a dash by half the line width at both ends,
    // so a gap of 4 closes under a 4.5 line.
    const double dashes[] = {rng.Uniform(40, 160), rng.Uniform(4, 26), rng.Uniform(20, 90), rng.Uniform(6, 30)};
    cairo_set_dash(cr, dashes, 4, rng.Uniform(0, 100));
    cairo_move_to(cr, rng.Uniform(60, 140), y + t * 4);
    cairo_curve_to(cr, 220, y - 10 - t * 6, 400, y - 12 - t * 8, rng.Uniform(520, 556), y - 6 + t * 10);
    cairo_set_line_width(cr, rng.Uniform(1.2, 4.5));
    SetSource(cr, color.Darker(0.1), rng.Uniform(0.45, 0.9));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_restore(cr);
}
