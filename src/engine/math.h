#pragma once
#include <cmath>

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Compares components exactly: there is no tolerance, and a NaN is unequal even to itself.
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, 0.25 gives 2.5 and 1.5 overshoots to 15.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

// Row-major 3x3 rotation (no translation, no scale).
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  friend Mat3 operator*(const Mat3& a, const Mat3& b);
  friend Vec3 operator*(const Mat3& a, Vec3 v);
  // For a pure rotation the transpose is also the inverse.
  Mat3 Transposed() const;
  // Rotation from angles in degrees, applied about z first, then x, then y (the usual order of
  // a y-up, left-handed scene: yaw outermost).
  static Mat3 FromEulerDegrees(Vec3 degrees);
};

// std::fmod, with the same bits, for a positive x and a positive finite y whose quotient is
// below 2^28 (anything else is left to std::fmod). The quotient of two floats is a whole number
// or at least 2^-24 away from one, and below 2^28 double's x / y is off by less than 2^-25, so
// its floor is the true one; n * y and x - n * y are then exact in double. glibc's fmodf is a
// slow loop, and every walking enemy asks this every frame.
inline float ExactFmod(float x, float y) {
  if (!(x > 0) || !(y > 0) || !(x < y * 268435456.0f) || !std::isfinite(y)) return std::fmod(x, y);
  const double dx = x, dy = y;
  return static_cast<float>(dx - std::floor(dx / dy) * dy);
}

// Multiply degrees by this: 90 becomes about 1.5708.
inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
