/*
 * Does the matrix arithmetic for rotations. Vectors are columns, so the right-hand factor of a
 * product acts first.
 */
#include "engine/math.h"

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}

Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z, a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
          a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// For a pure rotation this is also the inverse.
Mat3 Mat3::Transposed() const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
  return r;
}

Mat3 Mat3::FromEulerDegrees(Vec3 d) {
  const float x = d.x * kDegToRad, y = d.y * kDegToRad, z = d.z * kDegToRad;
  // All three start as the identity, so only the four cells of each turning plane are written.
  Mat3 rx, ry, rz;
  rx.m[1][1] = std::cos(x); rx.m[1][2] = -std::sin(x); rx.m[2][1] = std::sin(x); rx.m[2][2] = std::cos(x);
  ry.m[0][0] = std::cos(y); ry.m[0][2] = std::sin(y); ry.m[2][0] = -std::sin(y); ry.m[2][2] = std::cos(y);
  rz.m[0][0] = std::cos(z); rz.m[0][1] = -std::sin(z); rz.m[1][0] = std::sin(z); rz.m[1][1] = std::cos(z);
  // With y and z both 90, (1, 0, 0) goes to about (0, 1, 0) by rz, and ry leaves it there.
  return ry * rx * rz;
}
