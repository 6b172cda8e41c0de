// The generals' medallions and name plates, and the enemies' tokens.
#include <cmath>

#include "families.h"
#include "motifs.h"
#include "palette.h"
#include "text.h"

namespace {

constexpr int kPortrait = 256;
constexpr int kPlateW = 256, kPlateH = 72;
constexpr int kToken = 160;

// A disc of `color` lit from the upper left, with a faint grain.
void ColouredDisc(cairo_t* cr, Rng& rng, double cx, double cy, double r, Rgb color) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  LitDisc(cr, cx, cy, r, color.Lighter(0.35), color.Darker(0.45));
  cairo_paint(cr);
  Speckle(cr, rng, cx - r, cy - r, 2 * r, 2 * r, static_cast<int>(r * 2), 1.6, ink::kInk, 0.12);
  // Two thin cloud-scroll arcs, the motif of bronze mirrors.
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, ink::kIvory, 0.14);
  for (double k : {0.78, 0.9}) {
    cairo_arc(cr, cx, cy, r * k, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void GeneralPortrait(const GeneralRow& g, IconSet& icons, Output& out) {
  Canvas canvas(kPortrait, kPortrait);
  cairo_t* cr = canvas.cr();
  Rng rng(static_cast<uint64_t>(g.id) * 7919);
  const double c = kPortrait / 2.0;
  const Rgb faction = FactionColor(g.faction);
  SoftShadow(cr, c + 3, c + 6, 126, 126, 0.45);
  GoldRing(cr, c, c - 2, 122, 12);
  ColouredDisc(cr, rng, c, c - 2, 109, faction);
  icons.DrawOutlined(cr, TroopIcon(g.troop), c, 96, 118, ink::kIvory, 3, faction.Darker(0.6));
  // The general's own seal, the name's first character in cinnabar, set on the ring as a painter
  // signs a scroll.
  SquareSeal(cr, 206, 52, 42, 0.12, Utf8Characters(g.name).at(0));

  // The name on a parchment ribbon across the lower part of the medallion.
  const double top = 160, h = 56;
  cairo_move_to(cr, 22, top + 6);
  cairo_curve_to(cr, 90, top - 4, 166, top - 4, 234, top + 6);
  cairo_line_to(cr, 234, top + h - 4);
  cairo_curve_to(cr, 166, top + h - 14, 90, top + h - 14, 22, top + h - 4);
  cairo_close_path(cr);
  VerticalGradient(cr, top, ink::kIvory, top + h, ink::kParchmentDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, ink::kInk);
  cairo_stroke(cr);
  const bool longName = g.name.size() > 6;
  TextStyle name{longName ? 40.0 : 46.0, ink::kInk};
  DrawText(cr, g.name, c, top + h / 2 - 3, name);
  out.Write(canvas, "Texture/genericon/" + std::to_string(g.id));
}

// A dark lacquer plate; `faction` colours its end caps.
void NamePlate(const std::string& name, Rgb faction, const std::string& resource, Output& out) {
  Canvas canvas(kPlateW, kPlateH);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 3, 4, kPlateW - 6, kPlateH - 8, 14);
  VerticalGradient(cr, 4, ink::kInkWash.Lighter(0.1), kPlateH - 4, ink::kInk);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  for (double x : {16.0, kPlateW - 16.0}) {
    cairo_arc(cr, x, kPlateH / 2.0, 7, 0, 2 * M_PI);
    SetSource(cr, faction.Lighter(0.15));
    cairo_fill_preserve(cr);
    SetSource(cr, ink::kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  if (!name.empty()) DrawText(cr, name, kPlateW / 2.0, kPlateH / 2.0, {40, ink::kIvory});
  out.Write(canvas, resource);
}

void EnemyToken(const EnemyRow& e, Rgb band, IconSet& icons, Output& out) {
  Canvas canvas(kToken, kToken);
  cairo_t* cr = canvas.cr();
  Rng rng(static_cast<uint64_t>(e.id) * 104729);
  const EnemyKind kind = KindOfEnemy(e.name);
  const bool leader = kind == EnemyKind::Leader;
  // Leaders and elephants stand taller on the board; the token's size says so.
  const double r = leader ? 70 : kind == EnemyKind::Elephant ? 62 : 50;
  const double cx = kToken / 2.0, cy = kToken / 2.0 - 4;
  SoftShadow(cr, cx, cy + r * 0.85, r * 1.05, r * 0.35, 0.55);
  if (leader) {
    // Eight gold studs round a cinnabar ring: a leader is seen from across the board.
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4 + M_PI / 8;
      cairo_arc(cr, cx + std::cos(a) * (r + 1), cy + std::sin(a) * (r + 1), 7, 0, 2 * M_PI);
      LitDisc(cr, cx + std::cos(a) * (r + 1), cy + std::sin(a) * (r + 1), 7, ink::kGold.Lighter(0.5), ink::kGoldDark);
      cairo_fill(cr);
    }
    GoldRing(cr, cx, cy, r, 9);
    cairo_arc(cr, cx, cy, r - 9, 0, 2 * M_PI);
    SetSource(cr, ink::kCinnabar);
    cairo_fill(cr);
    ColouredDisc(cr, rng, cx, cy, r - 14, band);
  } else {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetSource(cr, ink::kInk);
    cairo_fill(cr);
    ColouredDisc(cr, rng, cx, cy, r - 4, band);
  }
  const double iconSize = r * 1.35;
  icons.DrawOutlined(cr, EnemyIcon(kind), cx, cy, iconSize, ink::kIvory, 2.5, ink::kInk);
  out.Write(canvas, "Texture/enemy/" + std::to_string(e.id));
}

}  // namespace

void DrawGenerals(const ArtTables& tables, IconSet& icons, Output& out) {
  for (const GeneralRow& g : tables.generals) {
    GeneralPortrait(g, icons, out);
    NamePlate(g.name, FactionColor(g.faction), "Texture/genername/" + std::to_string(g.id), out);
  }
  NamePlate("", ink::kInkWash, "Texture/genername/0", out);
}

void DrawEnemies(const ArtTables& tables, IconSet& icons, Output& out) {
  Rgb band = Hex(0x6b6259);
  for (const EnemyRow& e : tables.enemies) {
    BandColor(e.name, band);
    EnemyToken(e, band, icons, out);
  }
}
