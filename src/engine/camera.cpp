/*
 * Converts between screen pixels and world space through the camera's own axes: an offset from the
 * viewport's middle is scaled by the world size of one pixel and then rotated, and the way back
 * undoes these steps in reverse. Nothing is cached, so a change of position, angles or viewport
 * counts from the next call.
 */
#include "engine/camera.h"

#include <algorithm>

void Camera::SetViewport(int x, int y, int width, int height) {
  pixelX_ = x;
  pixelY_ = y;
  // A minimised window reports 0 x 0; one pixel keeps the maths finite until it comes back.
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

Vec2 Camera::Middle() const {
  return {static_cast<float>(pixelX_) + 0.5f * static_cast<float>(pixelWidth_),
          static_cast<float>(pixelY_) + 0.5f * static_cast<float>(pixelHeight_)};
}

bool Camera::InViewport(Vec2 screen) const {
  return screen.x >= static_cast<float>(pixelX_) && screen.y >= static_cast<float>(pixelY_) &&
         screen.x <= static_cast<float>(pixelX_ + pixelWidth_) && screen.y <= static_cast<float>(pixelY_ + pixelHeight_);
}

Vec3 Camera::right() const { return Rotation() * Vec3{1, 0, 0}; }
Vec3 Camera::up() const { return Rotation() * Vec3{0, 1, 0}; }
Vec3 Camera::forward() const { return Rotation() * Vec3{0, 0, 1}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Mat3 r = Rotation();
  const float k = WorldPerPixel();
  const Vec2 middle = Middle();
  const Vec3 local{(screen.x - middle.x) * k, (screen.y - middle.y) * k, screen.z};
  return position + r * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // The transpose of a rotation is its inverse, so this gives offsets along right, up and forward.
  // With size 5 and height 1920, k is 10 / 1920, and one unit right lands 192 pixels from the
  // middle.
  const Vec3 local = Rotation().Transposed() * (world - position);
  const float k = WorldPerPixel();
  const Vec2 middle = Middle();
  return {middle.x + local.x / k, middle.y + local.y / k, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), forward()};
}
