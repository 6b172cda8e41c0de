// The battlefield seen through the 80° camera: nearly square tops, and a thin front face on
// whatever stands up from the ground (walls, terraces, gates, the tower base).
#include <cmath>

#include "families.h"
#include "palette.h"
#include "text.h"

namespace {

// Side of a tile in pixels. Many coordinates below are written out for 128, such as the gate's
// beam ending at x = 122, so changing this alone would not rescale the drawings.
constexpr int kTile = 128;
using terrain::kEarth;
using terrain::kGrass;
using terrain::kLoess;
using terrain::kStone;

void EarthGround(cairo_t* cr, Rng& rng) {
  SetSource(cr, kEarth);
  cairo_paint(cr);
  Speckle(cr, rng, 0, 0, kTile, kTile, 160, 2.2, kEarth.Darker(0.35), 0.35);
  Speckle(cr, rng, 0, 0, kTile, kTile, 90, 1.8, kEarth.Lighter(0.35), 0.35);
  // Pebbles, kept off the edges so neighbouring road tiles meet without a seam.
  for (int i = 0; i < 9; ++i) {
    // The margin of 14 is well above the largest radius of 5. The three draws happen in the order
    // written, which keeps the pebbles the same for a given seed.
    const double x = rng.Uniform(14, kTile - 14), y = rng.Uniform(14, kTile - 14), r = rng.Uniform(2.5, 5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Set before both the arc and LitDisc, so the outline and its shading are flattened together.
    cairo_scale(cr, 1, 0.75);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    LitDisc(cr, 0, 0, r, kStone.Lighter(0.4), kStone.Darker(0.35));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void GrassTuft(cairo_t* cr, double x, double y, double h, Rgb c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.8);
  SetSource(cr, c);
  // Five blades fan out from a narrow root: the outer ones start 3 pixels from x and end 9 pixels
  // from it, all at height h.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x + i * 1.5, y);
    cairo_curve_to(cr, x + i * 2.0, y - h * 0.5, x + i * 3.5, y - h * 0.8, x + i * 4.5, y - h);
    cairo_stroke(cr);
  }
}

// An ink-painted pine seen from above and in front: trunk, then tiers of dark needles.
void Pine(cairo_t* cr, Rng& rng, double x, double base, double height) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  // Flattens a circle into a ground shadow. The path keeps its shape after the restore, so a pine
  // of height 64 gets a shadow about 20 pixels to each side and 7 up and down.
  cairo_scale(cr, 1, 0.35);
  cairo_arc(cr, 0, 0, height * 0.32, 0, 2 * M_PI);
  cairo_restore(cr);
  SetSource(cr, ink::kInk, 0.35);
  cairo_fill(cr);
  RoundedRect(cr, x - 2.5, base - height * 0.35, 5, height * 0.35, 1.5);
  SetSource(cr, Hex(0x4a3526));
  cairo_fill(cr);
  const Rgb needles = Hex(0x2f4a33);
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier is narrower and higher than the last, with half-widths of 0.36, 0.28 and 0.20 of
    // the height. A tip rises 0.3 above its own base while the next base is only 0.22 higher, so
    // the tiers overlap and the later one covers the tip below.
    const double w = height * (0.36 - tier * 0.08), y = base - height * (0.28 + tier * 0.22);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.4, y - height * 0.05, x - w * 0.2, y - height * 0.2, x + rng.Uniform(-1, 1),
                   y - height * 0.3);
    cairo_curve_to(cr, x + w * 0.2, y - height * 0.2, x + w * 0.4, y - height * 0.05, x + w, y);
    cairo_curve_to(cr, x + w * 0.4, y + height * 0.04, x - w * 0.4, y + height * 0.04, x - w, y);
    VerticalGradient(cr, y - height * 0.3, needles.Lighter(0.25), y, needles.Darker(0.3));
    cairo_fill(cr);
  }
}

// A mossy rock: lit top, darker face toward the camera, a couple of ink cracks.
void Rock(cairo_t* cr, double x, double base, double w) {
  const double h = w * 0.7;
  cairo_move_to(cr, x - w / 2, base);
  cairo_curve_to(cr, x - w / 2, base - h * 0.7, x - w * 0.2, base - h, x + w * 0.05, base - h);
  cairo_curve_to(cr, x + w * 0.35, base - h, x + w / 2, base - h * 0.6, x + w / 2, base);
  cairo_close_path(cr);
  VerticalGradient(cr, base - h, kStone.Lighter(0.35), base, kStone.Darker(0.25));
  cairo_fill(cr);
  // A thin dark lens along the base line, bulging about 0.09 h above and below it, gives the rock
  // its foot.
  cairo_move_to(cr, x - w / 2, base);
  cairo_curve_to(cr, x - w * 0.2, base - h * 0.12, x + w * 0.2, base - h * 0.12, x + w / 2, base);
  cairo_curve_to(cr, x + w * 0.3, base + h * 0.12, x - w * 0.3, base + h * 0.12, x - w / 2, base);
  SetSource(cr, kStone.Darker(0.55));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.3);
  SetSource(cr, ink::kInk, 0.5);
  cairo_move_to(cr, x - w * 0.1, base - h * 0.85);
  cairo_curve_to(cr, x - w * 0.18, base - h * 0.5, x - w * 0.05, base - h * 0.4, x - w * 0.12, base - h * 0.15);
  cairo_stroke(cr);
}

void Bush(cairo_t* cr, Rng& rng, double x, double base, double r) {
  for (int i = 0; i < 5; ++i) {
    // Lobe centres stay within 0.6 r of x and lobe radii within 0.6 r, so a bush of r = 14 reaches
    // at most 16.8 pixels to either side.
    const double bx = x + rng.Uniform(-r * 0.6, r * 0.6), by = base - r * 0.5 + rng.Uniform(-r * 0.3, r * 0.2);
    cairo_arc(cr, bx, by, r * rng.Uniform(0.45, 0.6), 0, 2 * M_PI);
    LitDisc(cr, bx, by, r * 0.6, kGrass.Lighter(0.15), kGrass.Darker(0.45));
    cairo_fill(cr);
  }
}

// Wall: wooded hillside where nothing walks or builds. Four variants of the same ground, so a
// board may mix them by cell and no grid of identical trees shows.
void Wall(int variant, Output& out) {
  Canvas canvas(kTile, kTile);
  cairo_t* cr = canvas.cr();
  // A fixed seed per variant (401, 418, 435, 452) makes each tile repeatable. Adding or removing a
  // draw changes everything drawn after it from the same generator.
  Rng rng(401 + static_cast<uint64_t>(variant) * 17);
  SetSource(cr, kGrass);
  cairo_paint(cr);
  Speckle(cr, rng, 0, 0, kTile, kTile, 220, 2.4, kGrass.Darker(0.4), 0.4);
  Speckle(cr, rng, 0, 0, kTile, kTile, 130, 2.0, kGrass.Lighter(0.3), 0.35);
  for (int i = 0; i < 6; ++i)
    GrassTuft(cr, rng.Uniform(8, 120), rng.Uniform(20, 124), rng.Uniform(6, 11), kGrass.Lighter(0.25));
  // Later shapes cover earlier ones, so in variant 1 the pine standing lower on the tile, at 112,
  // is drawn after the one at 78.
  switch (variant) {
    case 0:
      Rock(cr, 70, 84, 56);
      Bush(cr, rng, 30, 108, 14);
      break;
    case 1:
      Pine(cr, rng, 42, 78, 64);
      Pine(cr, rng, 88, 112, 72);
      break;
    case 2:
      Bush(cr, rng, 44, 70, 20);
      Rock(cr, 90, 104, 30);
      Bush(cr, rng, 96, 42, 12);
      break;
    default:
      Rock(cr, 36, 110, 28);
      Pine(cr, rng, 76, 96, 84);
      break;
  }
  // Variant 0 carries no number; the others end in 1, 2 and 3.
  out.Write(canvas, variant == 0 ? "Texture/board/wall" : "Texture/board/wall" + std::to_string(variant));
}

void Road(Output& out) {
  Canvas canvas(kTile, kTile);
  Rng rng(301);
  EarthGround(canvas.cr(), rng);
  out.Write(canvas, "Texture/board/road");
}

// A raised terrace of rammed earth with a stone kerb; the leader's is lacquered and marked 帅.
void Terrace(bool leader, Output& out) {
  Canvas canvas(kTile, kTile);
  cairo_t* cr = canvas.cr();
  Rng rng(leader ? 601 : 501);
  SetSource(cr, kGrass.Darker(0.15));
  cairo_paint(cr);
  Speckle(cr, rng, 0, 0, kTile, kTile, 120, 2.2, kGrass.Darker(0.45), 0.4);
  // The top is 112 x 102 and spans y 6 to 108. The same shape moved down by lip ends at 118, so
  // once the top is painted over it a strip of 10 pixels remains as the front face.
  const double x = 8, y = 6, w = kTile - 16, h = kTile - 26, lip = 10;
  RoundedRect(cr, x, y + lip, w, h, 8);  // the face toward the camera
  SetSource(cr, kStone.Darker(0.45));
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, 8);
  VerticalGradient(cr, y, kStone.Lighter(0.3), y + h, kStone);
  cairo_fill(cr);
  const Rgb top = leader ? kLoess.Mix(ink::kCinnabar, 0.18) : kLoess;
  RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 5);
  VerticalGradient(cr, y, top.Lighter(0.2), y + h, top.Darker(0.1));
  cairo_fill(cr);
  Speckle(cr, rng, x + 10, y + 10, w - 20, h - 20, 90, 1.6, top.Darker(0.35), 0.35);
  cairo_set_line_width(cr, leader ? 3 : 2);
  SetSource(cr, leader ? ink::kCinnabar : kStone.Darker(0.4), 0.9);
  RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 5);
  cairo_stroke(cr);
  // Studs sit on the corners of the inner border, at x 15 and 113 and y 13 and 101.
  for (double cx : {x + 7.0, x + w - 7}) {
    for (double cy : {y + 7.0, y + h - 7}) {
      cairo_arc(cr, cx, cy, leader ? 5 : 4, 0, 2 * M_PI);
      LitDisc(cr, cx, cy, 5, (leader ? ink::kGold : kStone).Lighter(0.4), leader ? ink::kGoldDark : kStone.Darker(0.4));
      cairo_fill(cr);
    }
  }
  // Centred on the raised top, at y = 57, and not on the tile's own middle at 64.
  if (leader) DrawText(cr, "帅", kTile / 2.0, y + h / 2, {54, ink::kCinnabar, 0.55});
  out.Write(canvas, leader ? "Texture/board/leader" : "Texture/board/build");
}

// A road end: the road with a gate astride it, cinnabar where enemies come in, ink where they leave.
void Gate(bool start, Output& out) {
  Canvas canvas(kTile, kTile);
  cairo_t* cr = canvas.cr();
  Rng rng(start ? 701 : 801);
  EarthGround(cr, rng);
  const Rgb wood = start ? ink::kCinnabar : ink::kInkWash;
  for (double px : {22.0, 98.0}) {
    RoundedRect(cr, px, 30, 9, 84, 2);
    VerticalGradient(cr, 30, wood.Lighter(0.25), 114, wood.Darker(0.35));
    cairo_fill(cr);
    cairo_save(cr);
    // Half the post's width of 9 centres the shadow under it, just below the foot at y = 114.
    cairo_translate(cr, px + 4.5, 116);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    SetSource(cr, ink::kInk, 0.35);
    cairo_fill(cr);
  }
  // The roof beam with upturned eaves.
  cairo_move_to(cr, 6, 30);
  // y grows downward, so control points at 34 between ends at 30 make the middle sag and the eaves
  // turn up.
  cairo_curve_to(cr, 30, 34, 98, 34, 122, 30);
  cairo_line_to(cr, 116, 40);
  cairo_curve_to(cr, 96, 42, 32, 42, 12, 40);
  cairo_close_path(cr);
  SetSource(cr, ink::kInk);
  cairo_fill(cr);
  RoundedRect(cr, 18, 44, 92, 8, 2);
  SetSource(cr, wood);
  cairo_fill(cr);
  RoundedRect(cr, 46, 50, 36, 34, 3);
  SetSource(cr, ink::kGold);
  // Keeps the plaque's path after filling so that the stroke below can outline it; a plain fill
  // would clear it.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetSource(cr, ink::kInk);
  cairo_stroke(cr);
  DrawText(cr, start ? "入" : "出", 64, 67, {28, ink::kInk});
  out.Write(canvas, start ? "Texture/board/start" : "Texture/board/end");
}

// The base a general stands on: a round stone platform with a gold rim.
void TowerBase(Output& out) {
  Canvas canvas(kTile, kTile);
  cairo_t* cr = canvas.cr();
  Rng rng(901);
  // Here top is the y of the upper ellipse's centre, not of its edge. The platform spans y 14 to
  // 118 with its side, and the shadow reaches 126, just inside the tile.
  const double cx = 64, top = 58, rx = 56, ry = 44, side = 16;
  cairo_save(cr);
  cairo_translate(cr, cx, top + side + 4);
  cairo_scale(cr, rx + 6, ry + 4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetSource(cr, ink::kInk, 0.35);
  cairo_fill(cr);
  // The side: the lower half of the ellipse swept down by `side`.
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, rx, ry);
  // With y pointing down, the angles 0 to pi trace the lower half, from the right end to the left.
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top + side);
  cairo_scale(cr, rx, ry);
  // Runs back from left to right along the lowered ellipse. Cairo joins the two arcs with a
  // straight line and close_path adds the other, which makes one band.
  cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
  cairo_restore(cr);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, kStone.Darker(0.5).r, kStone.Darker(0.5).g, kStone.Darker(0.5).b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, kStone.r, kStone.g, kStone.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kStone.Darker(0.55).r, kStone.Darker(0.55).g, kStone.Darker(0.55).b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so it can be released before the fill.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, ink::kInk, 0.45);
  for (int i = 1; i < 8; ++i) {  // the joints between the side's stones
    // Equal angles bring the joints closer together toward the sides, as on a round wall. Leaving
    // out i = 0 and 8 skips the silhouette's own edges; i = 4 runs from (64, 102) to (64, 118).
    const double a = M_PI * i / 8, x = cx + std::cos(a) * rx, y = top + std::sin(a) * ry;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + side);
  }
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  LitDisc(cr, cx, top, rx, kStone.Lighter(0.45), kStone.Darker(0.1));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, rx - 7, ry - 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the stroke keeps the rim 3 pixels wide all round; under the scale the line
  // would be stretched by about 49 and 38.
  cairo_restore(cr);
  cairo_set_line_width(cr, 3);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  // Even the corners of this 80 x 60 box lie within the top ellipse, so the specks are placed on
  // the top face.
  Speckle(cr, rng, cx - 40, top - 30, 80, 60, 50, 1.5, ink::kInk, 0.2);
  out.Write(canvas, "Texture/board/towerbase");
}

}  // namespace

// Writes ten textures. Each function has its own canvas and seeded generator, so the order of the
// calls does not change the pictures. A wall variant past 3 would need its own case in Wall, or it
// would reuse the default layout with another seed.
void DrawBoard(Output& out) {
  Road(out);
  for (int variant = 0; variant < 4; ++variant) Wall(variant, out);
  Terrace(false, out);
  Terrace(true, out);
  Gate(true, out);
  Gate(false, out);
  TowerBase(out);
}
