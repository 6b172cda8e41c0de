#pragma once
#include "engine/math.h"
#include "engine/ray.h"

// An orthographic camera, placed by its position and its rotation in degrees (applied like an
// object's: about z, then x, then y). Axes are y up and left-handed: unrotated, the camera looks
// along +z with +x to the right of the screen and +y up. It starts turned by (80, 0, 0): looking
// steeply down at the ground plane, +x still to the right and +z toward the top of the screen.
//
// With R the rotation, the camera's axes are right r = R(1,0,0), up u = R(0,1,0) and forward
// f = R(0,0,1); at (80, 0, 0) that is r = (1, 0, 0), u = (0, cos 80°, sin 80°),
// f = (0, -sin 80°, cos 80°). The view is 2 s world units high (s = orthographicSize) and
// 2 s W / H wide on a W x H pixel viewport, so one pixel is k = 2 s / H world units either way.
// The viewport is the camera's rectangle of the screen (by default all of it), W x H pixels with
// its lower-left corner at (X, Y). Screen points are pixels from the bottom-left corner of the
// screen, y up; a screen point's z is the distance from the camera's plane along f. With P the
// camera's position and (cx, cy) = (X + W/2, Y + H/2) the viewport's middle:
//
//   ScreenToWorldPoint(x, y, z) = P + r (x - cx) k + u (y - cy) k + f z
//   WorldToScreenPoint(p)       = (cx + r.(p - P) / k,  cy + u.(p - P) / k,  f.(p - P))
//
// At (80, 0, 0) the first reads, per component:
//   x: Px + (x - cx) k
//   y: Py + (y - cy) k cos 80° - z sin 80°
//   z: Pz + (y - cy) k sin 80° + z cos 80°
class Camera {
 public:
  Vec3 position;
  Vec3 eulerAngles{80, 0, 0};
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;

  // The whole screen, or the rectangle of it whose lower-left corner is at (x, y).
  void SetViewport(int width, int height) { SetViewport(0, 0, width, height); }
  void SetViewport(int x, int y, int width, int height);
  int pixelX() const { return pixelX_; }
  int pixelY() const { return pixelY_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Whether a screen point lies in the viewport (its edges included).
  bool InViewport(Vec2 screen) const;
  float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

  Mat3 Rotation() const { return Mat3::FromEulerDegrees(eulerAngles); }
  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // For an orthographic camera every ray runs along `forward`, from the near plane under the point.
  Ray ScreenPointToRay(Vec2 screen) const;

 private:
  float WorldPerPixel() const { return 2 * orthographicSize / static_cast<float>(pixelHeight_); }
  Vec2 Middle() const;
  int pixelX_ = 0;
  int pixelY_ = 0;
  int pixelWidth_ = 1080;
  int pixelHeight_ = 1920;
};
