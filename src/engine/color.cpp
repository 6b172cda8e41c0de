/*
 * Converts colours between bytes, float RGB and HSV. Both HSV directions split the hue circle into
 * six sectors, starting at red.
 */
#include "engine/color.h"

#include <algorithm>
#include <cmath>

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Color::FromHSV(float h, float s, float v, float a) {
  const float sector = (h - std::floor(h)) * 6;  // hue wraps round the colour wheel
  // A tiny negative hue can round to sector 6; kept in sector 5 with f = 1, it still gives red.
  const int i = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, a};
    case 1:
      return {q, v, p, a};
    case 2:
      return {p, v, t, a};
    case 3:
      return {p, q, v, a};
    case 4:
      return {t, p, v, a};
    default:
      return {v, p, q, a};
  }
}

Hsv Color::ToHSV() const {
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float delta = max - min;
  Hsv out{0, max > 0 ? delta / max : 0, max};
  // Greys have no hue, so they leave with 0 before the division by delta.
  if (delta <= 0) return out;
  float h;
  if (max == r)
    h = (g - b) / delta;
  else if (max == g)
    h = 2 + (b - r) / delta;
  else
    h = 4 + (r - g) / delta;
  h /= 6;
  // Reds leaning to blue come out negative and wrap to the top of the range.
  out.h = h < 0 ? h + 1 : h;
  return out;
}
