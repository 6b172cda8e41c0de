// The battle's small pictures: the 杀/闪/桃 cards and the digits of the damage numbers.
#include <cmath>

#include "families.h"
#include "palette.h"
#include "text.h"

namespace {

constexpr int kCardW = 120, kCardH = 168;
constexpr int kDigitW = 48, kDigitH = 64;

void Card(const char* glyph, const std::string& icon, Rgb color, const std::string& resource, IconSet& icons,
          Output& out) {
  Canvas canvas(kCardW, kCardH);
  cairo_t* cr = canvas.cr();
  // The sha and tao paths are both 16 characters long, so the glyph's second byte is what gives
  // those two cards different fibres.
  Rng rng(static_cast<uint64_t>(resource.size()) * 31 + static_cast<uint64_t>(glyph[1]));
  RoundedRect(cr, 4, 5, kCardW - 6, kCardH - 6, 12);
  SetSource(cr, ink::kInk, 0.4);
  cairo_fill(cr);
  RoundedRect(cr, 2, 2, kCardW - 6, kCardH - 6, 12);
  VerticalGradient(cr, 0, ink::kIvory, kCardH, ink::kParchment);
  // The path is kept for the border, whose 3-pixel line reaches 1.5 pixels beyond it: from 2 out
  // to 0.5, still on the canvas.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetSource(cr, color.Darker(0.2));
  cairo_stroke(cr);
  // Fibres can start or bend past the card's edge, so they are clipped to it; the restore also
  // brings back the line cap that Fibres changes.
  cairo_save(cr);
  RoundedRect(cr, 2, 2, kCardW - 6, kCardH - 6, 12);
  cairo_clip(cr);
  Fibres(cr, rng, 0, 0, kCardW, kCardH, 40, ink::kParchmentDark.Darker(0.2), 0.3);
  cairo_restore(cr);
  RoundedRect(cr, 10, 10, kCardW - 22, kCardH - 22, 7);
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, color, 0.8);
  cairo_stroke(cr);
  // The card spans x from 2 to 116, so its middle is 59, one less than the canvas's 60.
  DrawText(cr, glyph, kCardW / 2.0 - 1, 56, {66, color.Darker(0.1), 1, true, 2, ink::kIvory});
  icons.Draw(cr, icon, kCardW / 2.0 - 1, 120, 52, color);
  out.Write(canvas, resource);
}

// White with an ink rim: the damage number's tint colours the face and leaves the rim dark.
void Digit(int d, Output& out) {
  Canvas canvas(kDigitW, kDigitH);
  DrawText(canvas.cr(), std::to_string(d), kDigitW / 2.0, kDigitH / 2.0, {60, {1, 1, 1}, 1, true, 6, ink::kInk, 0.9});
  // The digit names its resource too: 7 goes to Texture/tower/1-10/7.
  out.Write(canvas, "Texture/tower/1-10/" + std::to_string(d));
}

}  // namespace

void DrawCombat(IconSet& icons, Output& out) {
  Card("杀", "crossed-swords", ink::kCinnabar, "Texture/card/sha", icons, out);
  Card("闪", "dodging", Hex(0x2c5a9e), "Texture/card/shan", icons, out);
  Card("桃", "peach", Hex(0xc24a6a), "Texture/card/tao", icons, out);
  for (int d = 0; d <= 9; ++d) Digit(d, out);
}
