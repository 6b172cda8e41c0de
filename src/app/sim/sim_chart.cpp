/*
 * Plots win rates against level as a PNG, with one colour per strategy. The summaries set the
 * extent of the level axis, two small functions map level and rate to pixels, and everything is
 * drawn through them in layers: grid and labels first, then each strategy's interval bars, line,
 * dots and legend entry. Cairo keeps the current colour and path between calls, so the order of
 * the drawing steps matters.
 */
#include "app/sim/sim_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kWidth = 900, kHeight = 560;
// Margins around the plot, which is left 640 by 430 pixels. The wide right margin holds the
// legend.
constexpr double kLeft = 80, kRight = 180, kTop = 60, kBottom = 70;

struct Rgb {
  double r, g, b;
};
// Cinnabar, ink blue, jade, then a few more for longer lists.
constexpr Rgb kColours[] = {{0.76, 0.20, 0.13}, {0.15, 0.25, 0.45}, {0.18, 0.50, 0.36}, {0.55, 0.40, 0.10},
                            {0.45, 0.25, 0.55}};

// Here y is the baseline of the text. Centring subtracts the bearing as well as half the width, so
// the visible ink is centred and not the pen position.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool DrawWinRateChart(const std::vector<SimSummary>& table, const std::vector<std::string>& strategies,
                      const std::string& path, std::string& error) {
  // Starting at 1 keeps one level on the axis even when the table is empty.
  int maxLevel = 1;
  for (const SimSummary& s : table) maxLevel = std::max(maxLevel, s.level);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "LXGW WenKai", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0.96, 0.93, 0.85);  // parchment
  cairo_paint(cr);

  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // A single level sits in the middle, which also avoids dividing by zero. With five levels, level
  // 3 lands at 80 + 2/4 * 640 = 400.
  auto X = [&](double level) { return kLeft + (maxLevel == 1 ? plotW / 2 : (level - 1) / (maxLevel - 1) * plotW); };
  // Pixels count downwards, so the rate is flipped: 1 maps to 60, 0.25 to 382.5 and 0 to 490.
  auto Y = [&](double rate) { return kTop + (1 - rate) * plotH; };

  cairo_set_line_width(cr, 1);
  for (int p = 0; p <= 100; p += 25) {
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, p == 0 ? 0.8 : 0.2);
    cairo_move_to(cr, kLeft, Y(p / 100.0));
    cairo_line_to(cr, kLeft + plotW, Y(p / 100.0));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    Text(cr, kLeft - 50, Y(p / 100.0) + 5, std::to_string(p) + "%", 14, false);
  }
  for (int level = 1; level <= maxLevel; ++level) Text(cr, X(level), kTop + plotH + 25, std::to_string(level), 14, true);
  Text(cr, kLeft + plotW / 2, kHeight - 15, "关卡 level", 16, true);
  Text(cr, kLeft + plotW / 2, 35, "各关胜率 win rate by level (95 % interval)", 20, true);

  for (size_t k = 0; k < strategies.size(); ++k) {
    // Colours repeat after the fifth strategy.
    const Rgb c = kColours[k % (sizeof kColours / sizeof kColours[0])];
    // Rows keep the table's order and the line joins them in that order, so each strategy's
    // summaries need to come sorted by level.
    std::vector<const SimSummary*> rows;
    for (const SimSummary& s : table)
      if (s.strategy == strategies[k]) rows.push_back(&s);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.18);
    for (const SimSummary* s : rows) cairo_rectangle(cr, X(s->level) - 6, Y(s->winHigh), 12, Y(s->winLow) - Y(s->winHigh));
    // One fill covers all the bars and empties the path, so the line below starts afresh.
    cairo_fill(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 2.5);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i == 0) cairo_move_to(cr, X(rows[i]->level), Y(rows[i]->winRate));
      else cairo_line_to(cr, X(rows[i]->level), Y(rows[i]->winRate));
    }
    cairo_stroke(cr);
    // Dots also make a strategy with a single row visible, as its line has no segment to stroke.
    // Each is filled on its own, because an arc added to an open path would be joined to the one
    // before.
    for (const SimSummary* s : rows) {
      cairo_arc(cr, X(s->level), Y(s->winRate), 4.5, 0, 6.2832);
      cairo_fill(cr);
    }
    const double ly = kTop + 20 + 28.0 * static_cast<double>(k);
    // The swatch relies on the strategy's colour still being set; the dark text colour comes only
    // after it.
    cairo_rectangle(cr, kLeft + plotW + 25, ly - 10, 24, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    Text(cr, kLeft + plotW + 58, ly - 3, strategies[k], 16, false);
  }

  cairo_destroy(cr);
  // The surface holds its own reference to the image, so it outlives the drawing context and is
  // released only once the file has been written.
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write the chart " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
