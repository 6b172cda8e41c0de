#pragma once
#include "engine/math.h"

// A half line in world space; `direction` is a unit vector.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
