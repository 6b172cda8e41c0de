#pragma once
#include <string>
#include <vector>

#include "canvas.h"

// Text in the game's Kai font (LXGW WenKai), found through fontconfig.
inline constexpr const char* kKaiFamily = "LXGW WenKai";

struct TextStyle {
  double pixels = 32;  // height of the em box
  Rgb fill{0, 0, 0};
  double fillAlpha = 1;
  bool bold = true;
  double outline = 0;  // width of a stroke drawn under the fill; 0 for none
  Rgb outlineColor{0, 0, 0};
  double outlineAlpha = 1;
};

// Throws when fontconfig does not resolve the Kai family to itself: a substitute font would
// silently give every picture the wrong look.
void RequireKaiFont();

// One line centred on (cx, cy).
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// The characters of `text` stacked top to bottom, centred on (cx, cy), `step` apart.
void DrawVerticalText(cairo_t* cr, const std::string& text, double cx, double cy, double step, const TextStyle& style);
// The UTF-8 characters of a string, one string each.
std::vector<std::string> Utf8Characters(const std::string& text);
