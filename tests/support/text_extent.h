#pragma once
#include <string>

#include "engine/ui.h"

// Text width in canvas units as a CJK font sets it: a full em for wide characters, a bit over
// half for ASCII.
inline float TextWidth(const Label& label) {
  float ems = 0;
  const std::string& t = label.text();
  for (size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) ems += 0.6f;
    if (c >= 0xC0) ems += 1.0f;
  }
  return ems * static_cast<float>(label.fontSize);
}

// Where a label's text lies in its box `r`: as wide as the text, placed by its alignment, one
// font size high around the box's middle line.
inline Rect TextExtent(const Label& label, const Rect& r) {
  const float w = TextWidth(label), h = static_cast<float>(label.fontSize);
  float x = r.x;
  if (label.alignment == TextAlign::Center) x = r.x + 0.5f * (r.w - w);
  if (label.alignment == TextAlign::Right) x = r.xMax() - w;
  return {x, r.y + 0.5f * (r.h - h), w, h};
}
