/*
 * Checks an orthographic camera's mapping between screen pixels and world points against worked
 * numbers, the reverse mapping, the view's edges, a viewport inside the screen and the ray under a
 * pixel. Screen points hold pixels counted from the bottom left in x and y, and the depth along
 * forward() in z. Each test builds its own cameras, so nothing carries over between them.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTolerance = 2e-4f;

// A failure is reported at these lines and not at the caller's, so the tests that loop over cases
// add a SCOPED_TRACE.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angles stay at the default pitch of 80 degrees; a test that looks straight along z sets
// eulerAngles afterwards.
Camera Landscape(Vec3 position, float size) {
  Camera cam;
  cam.SetViewport(1920, 1080);
  cam.position = position;
  cam.orthographicSize = size;
  return cam;
}

}  // namespace

// At this pitch forward is about (0, -0.985, 0.174) and up about (0, 0.174, 0.985), so going up
// the screen mostly raises world z.
TEST(CameraTest, AxesAtEightyDegreesLookDownWithZTowardTheTop) {
  const Camera cam;
  const float s = std::sin(80 * kDegToRad), c = std::cos(80 * kDegToRad);
  ExpectNear(cam.right(), {1, 0, 0}, 1e-6f);
  ExpectNear(cam.up(), {0, c, s}, 1e-6f);
  ExpectNear(cam.forward(), {0, -s, c}, 1e-6f);
}

// Expected values worked out by hand (in double precision) from the formula in camera.h, on the
// battlefield framings of a 10 x 12 map at sizes 13 and 8 on a 1920 x 1080 screen.
TEST(CameraTest, ScreenToWorldPointAtEightyDegreesMatchesWorkedValues) {
  struct Case {
    Vec3 position;
    float size;
    Vec3 screen;
    Vec3 world;
  };
  // First row: 20 units along forward from y 20 gives 20 - 20 * 0.98481 = 0.30384. Fifth row: 540
  // pixels right of the centre is 540 * 26 / 1080 = 13 units, which takes x from 5.5 to 18.5.
  const Case cases[] = {
      {{5.5f, 20, -10.8427f}, 13, {960, 540, 20}, {5.5f, 0.30384f, -7.36974f}},
      {{5.5f, 20, -10.8427f}, 13, {0, 0, 20}, {-17.61111f, -1.95358f, -20.17224f}},
      {{5.5f, 20, -10.8427f}, 13, {1920, 1080, 20}, {28.61111f, 2.56127f, 5.43276f}},
      {{5.5f, 20, -10.8427f}, 13, {0, 1080, 0.3f}, {-17.61111f, 21.96198f, 2.01190f}},
      {{5.5f, 20, -10.8427f}, 13, {1500, 200, 35}, {18.5f, -15.88961f, -12.82585f}},
      {{3, 20, -11.9137f}, 8, {960, 540, 20}, {3, 0.30384f, -8.44074f}},
      {{3, 20, -11.9137f}, 8, {1920, 0, 20}, {17.22222f, -1.08534f, -16.31920f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "," << c.screen.y << " size " << c.size);
    ExpectNear(Landscape(c.position, c.size).ScreenToWorldPoint(c.screen), c.world);
  }
}

// A camera at (col, 20, -20 sin 10° - row) sees the tile (row, col) at the centre of the screen, 20
// units along its central ray, just above the ground.
TEST(CameraTest, CentreRayAtDepthTwentyLandsOverTheFramedTile) {
  const float row = 8, col = 5;
  // sin 10° equals cos 80°, so 20 units along forward add back the z taken off here and leave
  // -row.
  const Camera cam = Landscape({col, 20, -20 * std::sin(10 * kDegToRad) - row}, 13);
  const Vec3 p = cam.ScreenToWorldPoint({960, 540, 20});
  EXPECT_NEAR(p.x, col, 1e-5f);
  EXPECT_NEAR(p.z, -row, 1e-5f);
  EXPECT_NEAR(p.y, 20 - 20 * std::sin(80 * kDegToRad), 1e-5f);
}

// Size is half the view's height: 6 gives 12 units over 1080 pixels, about 0.0111 a pixel.
TEST(CameraTest, OnePixelIsTwiceTheSizeOverTheScreenHeightInBothDirections) {
  const Camera cam = Landscape({0, 20, 0}, 6);
  const Vec3 a = cam.ScreenToWorldPoint({100, 100, 10});
  const Vec3 right = cam.ScreenToWorldPoint({101, 100, 10});
  const Vec3 above = cam.ScreenToWorldPoint({100, 101, 10});
  EXPECT_NEAR(Vec3::Distance(a, right), 12.0f / 1080, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(a, above), 12.0f / 1080, 1e-5f);
  EXPECT_GT(right.x, a.x);
  EXPECT_GT(above.z, a.z);
}

TEST(CameraTest, WorldToScreenAndBackRoundTrips) {
  struct Case {
    Vec3 angles;
    Vec3 position;
    float size;
    int width, height;
  };
  const Case cases[] = {
      {{80, 0, 0}, {5.5f, 20, -10.84f}, 13, 1920, 1080},
      {{80, 0, 0}, {3, 20, -4}, 6, 1080, 1920},
      {{0, 0, 0}, {0, 0, -10}, 5, 800, 600},
      {{30, 45, 10}, {-2, 7, 3}, 9, 1280, 720},
  };
  const Vec3 points[] = {{0, 0, 0}, {5, 0, -8}, {11, 0.5f, -9}, {-3, 2, 4}, {2.5f, -1, -3.5f}};
  for (const Case& c : cases) {
    Camera cam;
    cam.eulerAngles = c.angles;
    cam.position = c.position;
    cam.orthographicSize = c.size;
    cam.SetViewport(c.width, c.height);
    for (Vec3 p : points) {
      SCOPED_TRACE(testing::Message() << "point " << p.x << "," << p.y << "," << p.z << " angles " << c.angles.x);
      const Vec3 screen = cam.WorldToScreenPoint(p);
      ExpectNear(cam.ScreenToWorldPoint(screen), p);
      // Depth is measured along forward, not straight to the camera, so shifting a point sideways
      // leaves it unchanged.
      EXPECT_NEAR(screen.z, Vec3::Dot(p - c.position, cam.forward()), kTolerance);
    }
  }
}

TEST(CameraTest, ScreenCornersAndCentreMapToTheViewEdges) {
  Camera cam = Landscape({1, 2, 3}, 4);
  cam.eulerAngles = {0, 0, 0};
  ExpectNear(cam.WorldToScreenPoint({1, 2, 13}), {960, 540, 10});
  // The view is 8 units high and 8 * 16 / 9 wide.
  ExpectNear(cam.WorldToScreenPoint({1 - 64.0f / 9, -2, 3}), {0, 0, 0}, 1e-3f);
  // One unit covers 1080 / 8 = 135 pixels, which magnifies float error, hence the looser
  // tolerance.
  ExpectNear(cam.WorldToScreenPoint({1 + 64.0f / 9, 6, 3}), {1920, 1080, 0}, 1e-3f);
}

TEST(CameraTest, AViewportOfPartOfTheScreenFramesTheViewInsideIt) {
  Camera cam = Landscape({1, 2, 3}, 4);
  cam.eulerAngles = {0, 0, 0};
  cam.SetViewport(100, 200, 960, 540);
  // The view's middle is the viewport's, its height the viewport's 540 pixels.
  ExpectNear(cam.WorldToScreenPoint({1, 2, 13}), {580, 470, 10});
  // 960 x 540 is 16:9 like the full screen, so the same world corners land on the viewport's
  // edges: 100 + 960 = 1060 and 200 + 540 = 740.
  ExpectNear(cam.WorldToScreenPoint({1 - 64.0f / 9, -2, 3}), {100, 200, 0}, 1e-3f);
  ExpectNear(cam.WorldToScreenPoint({1 + 64.0f / 9, 6, 3}), {1060, 740, 0}, 1e-3f);
  ExpectNear(cam.ScreenToWorldPoint({580, 470, 10}), {1, 2, 13});
  // Points exactly on the edges count as inside, at the right and top too.
  EXPECT_TRUE(cam.InViewport({100, 200}));
  EXPECT_TRUE(cam.InViewport({1060, 740}));
  EXPECT_FALSE(cam.InViewport({99, 400}));
  EXPECT_FALSE(cam.InViewport({500, 741}));
}

TEST(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndRunsForward) {
  const Camera cam = Landscape({4, 20, -12}, 10);
  const Ray ray = cam.ScreenPointToRay({300, 700});
  ExpectNear(ray.origin, cam.ScreenToWorldPoint({300, 700, cam.nearClipPlane}));
  ExpectNear(ray.direction, cam.forward(), 1e-6f);
  // Every point of the ray is under the same pixel.
  const Vec3 far = cam.WorldToScreenPoint(ray.GetPoint(25));
  EXPECT_NEAR(far.x, 300, 1e-2f);
  EXPECT_NEAR(far.y, 700, 1e-2f);
  // The direction has unit length, so 25 along the ray is 25 more depth.
  EXPECT_NEAR(far.z, cam.nearClipPlane + 25, kTolerance);
}

// Dividing by a zero height would give infinity or NaN, and isfinite rejects both.
TEST(CameraTest, AnEmptyViewportStaysFinite) {
  Camera cam;
  cam.SetViewport(0, 0);
  const Vec3 p = cam.ScreenToWorldPoint({0, 0, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
