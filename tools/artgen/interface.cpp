// The pieces every screen is built from: parchment panels, cinnabar buttons, the coin, the
// stamina badge, the tutorial hand, the backdrop and the game's own icon.
#include <array>
#include <cmath>
#include <vector>

#include "families.h"
#include "motifs.h"
#include "palette.h"
#include "text.h"

namespace {

constexpr int kPanel = 512, kPanelBorder = 40;
constexpr int kButtonW = 320, kButtonH = 112;
constexpr int kBadge = 96;

// A cloud-scroll corner ornament, drawn for the upper left and mirrored for the others.
void Corner(cairo_t* cr, double x, double y, double sx, double sy, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, c);
  cairo_move_to(cr, 0, 26);
  cairo_line_to(cr, 0, 0);
  cairo_line_to(cr, 26, 0);
  cairo_stroke(cr);
  cairo_arc(cr, 10, 10, 5, M_PI, 2.5 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Parchment with a double ink frame; the frame and corners stay inside kPanelBorder, so the
// picture stretches as nine slices.
void Panel(Output& out) {
  Canvas canvas(kPanel, kPanel);
  cairo_t* cr = canvas.cr();
  Rng rng(3001);
  RoundedRect(cr, 4, 4, kPanel - 8, kPanel - 8, 18);
  cairo_clip(cr);
  PaintParchment(cr, rng, 0, 0, kPanel, kPanel);
  cairo_reset_clip(cr);
  cairo_set_line_width(cr, 5);
  SetSource(cr, ink::kInk);
  RoundedRect(cr, 6, 6, kPanel - 12, kPanel - 12, 16);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  SetSource(cr, ink::kCinnabarDark);
  RoundedRect(cr, 16, 16, kPanel - 32, kPanel - 32, 8);
  cairo_stroke(cr);
  const double in = 22, far = kPanel - 22;
  Corner(cr, in, in, 1, 1, ink::kCinnabar);
  Corner(cr, far, in, -1, 1, ink::kCinnabar);
  Corner(cr, in, far, 1, -1, ink::kCinnabar);
  Corner(cr, far, far, -1, -1, ink::kCinnabar);
  out.Write(canvas, "Texture/ui/panel");
}

// Ink wash with a thin gold frame, for strips and overlays over the battlefield: opaque, so
// controls and pictures below an open panel do not show through it.
void InkPanel(Output& out) {
  Canvas canvas(kPanel, kPanel);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 3, 3, kPanel - 6, kPanel - 6, 16);
  VerticalGradient(cr, 0, ink::kInkWash, kPanel, ink::kInk);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, ink::kGold, 0.9);
  cairo_stroke(cr);
  RoundedRect(cr, 11, 11, kPanel - 22, kPanel - 22, 10);
  cairo_set_line_width(cr, 1);
  SetSource(cr, ink::kGold, 0.45);
  cairo_stroke(cr);
  out.Write(canvas, "Texture/ui/panel_ink");
}

enum class ButtonState { Normal, Pressed, Disabled };

// Cinnabar lacquer in a gold frame. Pressed sinks (darker, no lift shadow); disabled is
// unlacquered grey wood, plainly not for pressing.
void Button(ButtonState state, Output& out) {
  Canvas canvas(kButtonW, kButtonH);
  cairo_t* cr = canvas.cr();
  const bool pressed = state == ButtonState::Pressed, disabled = state == ButtonState::Disabled;
  const Rgb face = disabled ? Hex(0x8a8178) : pressed ? ink::kCinnabar.Darker(0.25) : ink::kCinnabar;
  const Rgb frame = disabled ? Hex(0xb0a89c) : ink::kGold;
  const double lift = pressed ? 2 : 6;
  RoundedRect(cr, 6, 10, kButtonW - 12, kButtonH - 14, 22);
  SetSource(cr, ink::kInk, disabled ? 0.25 : 0.5);
  cairo_fill(cr);
  const double y = 10 - lift + 4;
  RoundedRect(cr, 6, y, kButtonW - 12, kButtonH - 14 - 4, 22);
  VerticalGradient(cr, y, face.Lighter(pressed ? 0.05 : 0.22), y + kButtonH - 18, face.Darker(0.3));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetSource(cr, frame);
  cairo_stroke(cr);
  RoundedRect(cr, 15, y + 8, kButtonW - 30, kButtonH - 34, 15);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, frame, 0.6);
  cairo_stroke(cr);
  if (!pressed) {  // the lacquer's sheen
    RoundedRect(cr, 24, y + 10, kButtonW - 48, 18, 9);
    SetSource(cr, ink::kIvory, disabled ? 0.08 : 0.18);
    cairo_fill(cr);
  }
  const char* name = pressed    ? "Texture/ui/button_pressed"
                     : disabled ? "Texture/ui/button_disabled"
                                : "Texture/ui/button";
  out.Write(canvas, name);
}

// A round coin with a square hole, its four characters read top, bottom, right, left.
void Coin(Output& out) {
  Canvas canvas(kBadge, kBadge);
  cairo_t* cr = canvas.cr();
  const double c = kBadge / 2.0, r = 44;
  cairo_arc(cr, c + 2, c + 3, r, 0, 2 * M_PI);
  SetSource(cr, ink::kInk, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  LitDisc(cr, c, c, r, Hex(0xfff0b0), ink::kGoldDark);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r - 5, 0, 2 * M_PI);
  cairo_set_line_width(cr, 2);
  SetSource(cr, ink::kGoldDark.Darker(0.3));
  cairo_stroke(cr);
  cairo_rectangle(cr, c - 11, c - 11, 22, 22);
  SetSource(cr, ink::kGoldDark.Darker(0.45));
  cairo_fill(cr);
  cairo_rectangle(cr, c - 8, c - 8, 16, 16);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const TextStyle glyph{19, ink::kGoldDark.Darker(0.4)};
  DrawText(cr, "三", c, c - 25, glyph);
  DrawText(cr, "国", c, c + 25, glyph);
  DrawText(cr, "通", c + 25, c, glyph);
  DrawText(cr, "宝", c - 25, c, glyph);
  out.Write(canvas, "Texture/ui/coin");
}

void Stamina(IconSet& icons, Output& out) {
  Canvas canvas(kBadge, kBadge);
  cairo_t* cr = canvas.cr();
  const double c = kBadge / 2.0;
  cairo_arc(cr, c + 2, c + 3, 43, 0, 2 * M_PI);
  SetSource(cr, ink::kInk, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, c, c, 43, 0, 2 * M_PI);
  LitDisc(cr, c, c, 43, ink::kJade.Lighter(0.35), ink::kJade.Darker(0.45));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  icons.DrawOutlined(cr, "power-lightning", c, c, 62, Hex(0xfff3b0), 2, ink::kInk);
  out.Write(canvas, "Texture/ui/stamina");
}

// The tutorial's pointing hand: ivory with an ink rim, its fingertip at the upper left.
void Hand(IconSet& icons, Output& out) {
  Canvas canvas(128, 128);
  icons.DrawOutlined(canvas.cr(), "pointing", 64, 64, 116, ink::kIvory, 4, ink::kInk);
  out.Write(canvas, "Texture/ui/hand");
}

// The height of a ridge of peaks at x: each peak a steep cone, the highest one wins, with a little
// rough grain along the line.
double RidgeHeight(const std::vector<std::array<double, 3>>& peaks, double x, Rng& rng) {
  double top = 0;
  for (const auto& [cx, height, width] : peaks) {
    const double t = 1 - std::fabs(x - cx) / width;
    if (t > 0) top = std::fmax(top, height * std::pow(t, 1.6));
  }
  return top + rng.Uniform(0, 2.5);
}

// Layers of ink-wash mountains fading into mist on parchment, under a cinnabar sun: the menus' backdrop.
void Backdrop(Output& out) {
  const int w = 540, h = 960;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Rng rng(3101);
  PaintParchment(cr, rng, 0, 0, w, h);
  cairo_arc(cr, 380, 240, 64, 0, 2 * M_PI);
  SetSource(cr, ink::kCinnabar, 0.82);
  cairo_fill(cr);
  for (int layer = 0; layer < 4; ++layer) {
    const double base = 470 + layer * 125, tallest = 260 - layer * 45;
    std::vector<std::array<double, 3>> peaks;
    for (double x = rng.Uniform(-60, 0); x < w + 60; x += rng.Uniform(60, 150))
      peaks.push_back({x, rng.Uniform(0.35, 1) * tallest, rng.Uniform(70, 150)});
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, base - RidgeHeight(peaks, x, rng));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - tallest, 0, base + 120);
    const Rgb c = ink::kInkWash;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.3 + layer * 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
  }
  // Three wild geese crossing the sky.
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, ink::kInk, 0.7);
  for (auto [x, y] : {std::pair{120.0, 200.0}, {150.0, 222.0}, {98.0, 230.0}}) {
    cairo_move_to(cr, x - 10, y - 3);
    cairo_curve_to(cr, x - 6, y - 6, x - 2, y - 4, x, y);
    cairo_curve_to(cr, x + 2, y - 4, x + 6, y - 6, x + 10, y - 3);
    cairo_stroke(cr);
  }
  out.Write(canvas, "Texture/ui/backdrop");
}

// The game's own icon for the desktop: 三国 in gold on cinnabar lacquer, with an ink seal.
void AppIcon(Output& out) {
  const int s = 256;
  Canvas canvas(s, s);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 10, 14, s - 20, s - 20, 44);
  SetSource(cr, ink::kInk, 0.4);
  cairo_fill(cr);
  RoundedRect(cr, 8, 8, s - 20, s - 20, 44);
  LitDisc(cr, s / 2.0, s / 2.0, s * 0.6, ink::kCinnabar.Lighter(0.2), ink::kCinnabarDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  DrawVerticalText(cr, "三国", 112, 122, 92, {92, ink::kGold.Lighter(0.3), 1, true, 6, ink::kInk});
  RoundedRect(cr, 170, 150, 56, 74, 6);
  SetSource(cr, ink::kIvory);
  cairo_fill(cr);
  DrawVerticalText(cr, "塔防", 198, 187, 32, {30, ink::kCinnabarDark});
  out.Write(canvas, "Texture/ui/icon");
}

}  // namespace

void DrawInterface(IconSet& icons, Output& out) {
  Panel(out);
  InkPanel(out);
  Button(ButtonState::Normal, out);
  Button(ButtonState::Pressed, out);
  Button(ButtonState::Disabled, out);
  Coin(out);
  Stamina(icons, out);
  Hand(icons, out);
  Backdrop(out);
  AppIcon(out);
}
