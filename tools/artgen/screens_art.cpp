// Larger pieces for particular screens: the title, panel headers, the draft's card frame, the
// tower's leader and level marks, and the banners of victory and defeat.
#include <cmath>

#include "families.h"
#include "motifs.h"
#include "palette.h"
#include "text.h"

namespace {

// The game's name in big gold calligraphy over a cinnabar stroke, with the red seal of the title.
void Title(Output& out) {
  const int w = 480, h = 220;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Rng rng(3401);
  BrushStroke(cr, rng, 0, 40, w, 150, ink::kCinnabarDark);
  DrawText(cr, "三国塔防", w / 2.0 - 16, 108, {98, ink::kGold.Lighter(0.3), 1, true, 10, ink::kInk});
  SquareSeal(cr, w - 44, 168, 48, -0.08, "战");
  out.Write(canvas, "Texture/ui/title");
}

// A cinnabar ribbon with folded ends, the header of a panel (its caption is drawn over it).
void Ribbon(Output& out) {
  const int w = 400, h = 88;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  for (int side : {-1, 1}) {  // the folded tails, behind
    const double x = side < 0 ? 0 : w;
    cairo_move_to(cr, x, 24);
    cairo_line_to(cr, x - side * 56, 24);
    cairo_line_to(cr, x - side * 56, 80);
    cairo_line_to(cr, x, 80);
    cairo_line_to(cr, x - side * 18, 52);
    cairo_close_path(cr);
    SetSource(cr, ink::kCinnabarDark);
    cairo_fill(cr);
  }
  RoundedRect(cr, 36, 10, w - 72, 60, 6);
  VerticalGradient(cr, 10, ink::kCinnabar.Lighter(0.15), 70, ink::kCinnabar.Darker(0.2));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  RoundedRect(cr, 44, 17, w - 88, 46, 4);
  cairo_set_line_width(cr, 1);
  SetSource(cr, ink::kGold, 0.55);
  cairo_stroke(cr);
  out.Write(canvas, "Texture/ui/ribbon");
}

// The frame of a dealt card in the draft: parchment, an ink border and a window for the portrait
// in its upper part (the portrait and the name are drawn over it).
void CardFrame(Output& out) {
  const int w = 240, h = 340;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Rng rng(3201);
  RoundedRect(cr, 6, 8, w - 10, h - 10, 16);
  SetSource(cr, ink::kInk, 0.4);
  cairo_fill(cr);
  RoundedRect(cr, 3, 3, w - 10, h - 10, 16);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  PaintParchment(cr, rng, 0, 0, w, h);
  cairo_restore(cr);
  cairo_set_line_width(cr, 4);
  SetSource(cr, ink::kInk);
  cairo_stroke(cr);
  RoundedRect(cr, 14, 14, w - 32, h - 32, 9);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, ink::kCinnabarDark, 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2.0 - 2, 118, 92, 0, 2 * M_PI);
  SetSource(cr, ink::kParchmentDark, 0.55);
  cairo_fill(cr);
  out.Write(canvas, "Texture/ui/card_frame");
}

// The leader tower's mark: the 帅 seal.
void LeaderSeal(Output& out) {
  Canvas canvas(64, 64);
  SquareSeal(canvas.cr(), 32, 32, 54, -0.1, "帅");
  out.Write(canvas, "Texture/ui/leader_seal");
}

// The disc a tower's level number is written on.
void LevelBadge(Output& out) {
  Canvas canvas(48, 48);
  cairo_t* cr = canvas.cr();
  SoftShadow(cr, 25, 27, 23, 23, 0.45);
  GoldRing(cr, 24, 24, 21, 5);
  cairo_arc(cr, 24, 24, 16, 0, 2 * M_PI);
  LitDisc(cr, 24, 24, 16, ink::kInkWash.Lighter(0.2), ink::kInk);
  cairo_fill(cr);
  out.Write(canvas, "Texture/ui/level_badge");
}

// 大捷 in gold on cinnabar for a victory, 败北 in ivory on ink for a defeat.
void ResultBanner(bool victory, Output& out) {
  const int w = 480, h = 200;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Rng rng(victory ? 3301 : 3302);
  const Rgb ground = victory ? ink::kCinnabar : ink::kInkWash;
  BrushStroke(cr, rng, 0, 10, w, h - 20, ground);
  const Rgb face = victory ? ink::kGold.Lighter(0.3) : ink::kIvory;
  DrawText(cr, victory ? "大捷" : "败北", w / 2.0, h / 2.0, {124, face, 1, true, 10, ink::kInk});
  out.Write(canvas, victory ? "Texture/ui/victory" : "Texture/ui/defeat");
}

}  // namespace

void DrawScreenPieces(Output& out) {
  Title(out);
  Ribbon(out);
  CardFrame(out);
  LeaderSeal(out);
  LevelBadge(out);
  ResultBanner(true, out);
  ResultBanner(false, out);
}
