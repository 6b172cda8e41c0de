#pragma once
#include <cstdint>

// Hue, saturation and value, each in [0, 1] (a hue of 1 is red again).
struct Hsv {
  float h = 0, s = 0, v = 0;
};

// An RGBA colour with float channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  static Color FromHSV(float h, float s, float v, float a = 1);
  static Color FromHSV(Hsv hsv, float a = 1) { return FromHSV(hsv.h, hsv.s, hsv.v, a); }
  Hsv ToHSV() const;

  friend bool operator==(const Color&, const Color&) = default;
};
