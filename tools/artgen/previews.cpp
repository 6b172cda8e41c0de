// The level previews: each map file painted as an old campaign map on parchment.
#include <cmath>

#include "families.h"
#include "motifs.h"
#include "palette.h"
#include "text.h"

namespace {

using terrain::kEarth;
using terrain::kGrass;
using terrain::kLoess;

constexpr int kPreviewW = 384, kPreviewH = 512;

// Drops everything up to the first space: "第1图 黄巾初起" gives "黄巾初起", and a title with no space is
// kept whole.
std::string TitleName(const std::string& title) {
  const size_t space = title.find(' ');
  return space == std::string::npos ? title : title.substr(space + 1);
}

// The map-maker's sign for woods: a small ink pine.
void MapTree(cairo_t* cr, double x, double base, double h) {
  // `base` is the ground line: the crown fills the upper three quarters of `h`, the trunk the last
  // quarter.
  cairo_move_to(cr, x, base - h);
  cairo_line_to(cr, x + h * 0.32, base - h * 0.25);
  cairo_line_to(cr, x - h * 0.32, base - h * 0.25);
  cairo_close_path(cr);
  SetSource(cr, kGrass.Darker(0.35), 0.8);
  cairo_fill(cr);
  cairo_move_to(cr, x, base - h * 0.25);
  cairo_line_to(cr, x, base);
  cairo_set_line_width(cr, std::fmax(1, h * 0.08));
  SetSource(cr, ink::kInk, 0.7);
  cairo_stroke(cr);
}

void Preview(const LevelMap& map, Output& out) {
  Canvas canvas(kPreviewW, kPreviewH);
  cairo_t* cr = canvas.cr();
  // The seed depends on the level alone, so a map gets the same random sequence on each run.
  Rng rng(1000 + static_cast<uint64_t>(map.level));
  PaintParchment(cr, rng, 0, 0, kPreviewW, kPreviewH);
  DrawText(cr, TitleName(map.title), kPreviewW / 2.0, 38, {40, ink::kInk});
  const size_t rows = map.cells.size(), cols = rows ? map.cells[0].size() : 0;
  // A map with no cells still gets its titled sheet, and leaving here keeps the divisions below
  // away from zero.
  if (rows == 0 || cols == 0) return out.Write(canvas, "Texture/map/map" + std::to_string(map.level));
  // The tighter direction sets the size of the square cells. For 20 columns and 10 rows, min(344 /
  // 20, 412 / 10) gives 17.2, so the grid is 344 by 172 and starts at x0 = 20, y0 = 76 + (416 -
  // 172) / 2 = 198, below the title.
  const double cell = std::fmin((kPreviewW - 40.0) / cols, (kPreviewH - 100.0) / rows);
  const double x0 = (kPreviewW - cell * cols) / 2, y0 = 76 + (kPreviewH - 96 - cell * rows) / 2;
  // A wash of green hills under everything, then the roads on top.
  RoundedRect(cr, x0 - 4, y0 - 4, cell * cols + 8, cell * rows + 8, 6);
  SetSource(cr, kGrass.Lighter(0.4), 0.6);
  cairo_fill(cr);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < map.cells[r].size(); ++c) {
      const double x = x0 + c * cell, y = y0 + r * cell;
      switch (map.cells[r][c]) {
        case kWall:
          // Fewer than half of the wall cells get a pine, which spans 0.1 to 0.8 of the cell's
          // height.
          if (rng.Uniform(0, 1) < 0.45) MapTree(cr, x + cell / 2 + rng.Uniform(-2, 2), y + cell * 0.8, cell * 0.7);
          break;
        case kRoad:
        case kStart:
        case kEnd:
          // Half a pixel of overlap on each side hides the antialiased seams between neighbouring
          // squares.
          cairo_rectangle(cr, x - 0.5, y - 0.5, cell + 1, cell + 1);
          SetSource(cr, kEarth);
          cairo_fill(cr);
          break;
        case kBuild:
        case kLeader:
          RoundedRect(cr, x + cell * 0.12, y + cell * 0.12, cell * 0.76, cell * 0.76, cell * 0.12);
          SetSource(cr, kLoess);
          cairo_fill_preserve(cr);
          cairo_set_line_width(cr, 1.2);
          SetSource(cr, ink::kInkWash, 0.8);
          cairo_stroke(cr);
          break;
        default:
          break;
      }
    }
  // Seals wait for a second pass: they reach the cell's edges, where the ground of a cell painted
  // later would cut into them.
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < map.cells[r].size(); ++c) {
      const double x = x0 + (c + 0.5) * cell, y = y0 + (r + 0.5) * cell;
      const int code = map.cells[r][c];
      if (code == kStart) RoundSeal(cr, x, y, cell * 0.5, ink::kCinnabar, "入");
      if (code == kEnd) RoundSeal(cr, x, y, cell * 0.5, ink::kInkWash, "出");
      if (code == kLeader) RoundSeal(cr, x, y, cell * 0.48, ink::kCinnabar.Mix(ink::kGold, 0.3), "帅");
    }
  RoundedRect(cr, x0 - 6, y0 - 6, cell * cols + 12, cell * rows + 12, 6);
  cairo_set_line_width(cr, 3);
  SetSource(cr, ink::kInk);
  cairo_stroke(cr);
  out.Write(canvas, "Texture/map/map" + std::to_string(map.level));
}

}  // namespace

void DrawLevelPreviews(const ArtTables& tables, Output& out) {
  for (const LevelMap& map : tables.maps) Preview(map, out);
}
