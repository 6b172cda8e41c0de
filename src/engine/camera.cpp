/*
 * Moves points between viewport pixels and the world through the camera's own axes. Going out, a
 * pixel offset from the viewport centre is scaled, turned and then shifted; coming back, the same
 * steps are undone in reverse order.
 */
#include "engine/camera.h"

#include <algorithm>

void Camera::SetViewport(int width, int height) {
  // A minimised window reports 0 x 0; one pixel keeps the maths finite until it comes back.
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

Vec3 Camera::right() const { return Rotation() * Vec3{1, 0, 0}; }
Vec3 Camera::up() const { return Rotation() * Vec3{0, 1, 0}; }
Vec3 Camera::forward() const { return Rotation() * Vec3{0, 0, 1}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Mat3 r = Rotation();
  const float k = WorldPerPixel();
  const Vec3 local{(screen.x - 0.5f * static_cast<float>(pixelWidth_)) * k,
                   (screen.y - 0.5f * static_cast<float>(pixelHeight_)) * k, screen.z};
  return position + r * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // A rotation's transpose is its inverse, so no matrix inversion is needed. orthographicSize must
  // not be 0, as k divides below.
  const Vec3 local = Rotation().Transposed() * (world - position);
  const float k = WorldPerPixel();
  return {0.5f * static_cast<float>(pixelWidth_) + local.x / k, 0.5f * static_cast<float>(pixelHeight_) + local.y / k,
          local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), forward()};
}
