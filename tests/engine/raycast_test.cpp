/*
 * Fires rays into small scenes and checks which collider they report and how far away it lies. The
 * fixture builds each scene from named boxes and upright cylinders. One test runs a table of
 * hand-placed rays against it, and the other sends a point through the camera to the screen and
 * back out as a ray. No test steps the scene, so the queries must work on colliders as they were
 * just placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/scene.h"

namespace {

struct RaycastFixture : ::testing::Test {
  // Declared before the scene, which is built from it, so it is constructed first and destroyed
  // last.
  FrameTime time;
  Scene scene{time};

  GameObject& Box(const char* name, Vec3 at, Vec3 half, bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.SetLocalPosition(at);
    Collider& c = o.AddComponent<Collider>();
    c.SetBox(half);
    c.SetTrigger(trigger);
    return o;
  }
  GameObject& Circle(const char* name, Vec3 at, float radius) {
    GameObject& o = scene.CreateObject(name);
    o.SetLocalPosition(at);
    o.AddComponent<Collider>().SetCircle(radius);
    return o;
  }
};

}  // namespace

TEST_F(RaycastFixture, RaycastHitsTheNearestColliderOnTheMask) {
  GameObject& near = Box("near", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
  GameObject& onTwo = Box("onTwo", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, true);
  onTwo.SetLayer(2);
  Circle("pillar", {0, 0, 3}, 0.5f);  // an upright cylinder 2 high around y = 0
  TriggerWorld& world = TriggerWorld::Of(scene);
  const Vec3 down{0, -1, 0};
  struct Case {
    const char* what;
    Vec3 origin, direction;
    uint32_t mask;
    float maxDistance;
    const char* hit;  // nullptr: nothing
    float distance;
  };
  // Distances run to the surface: onTwo's top is at 3 + 0.5, so a ray from y = 10 travels 6.5;
  // near's top at 1.5 gives 8.5, beyond the limit of 8. The direction {0, -2, 0} still expects 4,
  // from y = 5 to the cylinder's top at 1, so distance is in world units, not multiples of the
  // direction's length.
  const Case cases[] = {
      {"top box first", {0, 10, 0}, down, kAllLayers, 100, "onTwo", 6.5f},
      {"mask skips layer 2", {0, 10, 0}, down, LayerBit(0), 100, "near", 8.5f},
      {"too short", {0, 10, 0}, down, LayerBit(0), 8, nullptr, 0},
      {"empty mask", {0, 10, 0}, down, 0, 100, nullptr, 0},
      {"starting inside is not a hit", {0, 1, 0}, down, LayerBit(0), 100, nullptr, 0},
      {"cylinder from the side", {-5, 0.5f, 3}, {1, 0, 0}, kAllLayers, 100, "pillar", 4.5f},
      {"cylinder from above", {0.2f, 5, 3}, {0, -2, 0}, kAllLayers, 100, "pillar", 4},
      {"over the cylinder", {-5, 1.5f, 3}, {1, 0, 0}, kAllLayers, 100, nullptr, 0},
      {"no direction", {0, 10, 0}, {0, 0, 0}, kAllLayers, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    const auto hit = Raycast(world, c.origin, c.direction, c.mask, c.maxDistance);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    // Stops the test on a miss, since the lines below dereference the hit.
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider->gameObject().name, c.hit) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f) << c.what;
  }
  // With onTwo on layer 2 and the pillar off to the side, near was the only box this masked ray
  // could meet.
  near.SetActive(false);
  EXPECT_FALSE(Raycast(world, {0, 10, 0}, down, LayerBit(0), 100)) << "inactive objects are not hit";
}

// A tap through the tilted camera picks the box under the pointer, not its neighbour.
TEST_F(RaycastFixture, CameraRayPicksTheTileUnderThePointer) {
  for (int col = 0; col < 5; ++col) {
    GameObject& tile = Box("tile", {float(col), 0, -2}, {0.5f, 0.5f, 0.5f});
    // The tiles share one name, so the tag tells the columns apart.
    tile.tag = std::to_string(col);
  }
  Camera cam;
  cam.SetViewport(1080, 1920);
  cam.position = {2, 20, -2 - 20 * std::sin(10 * kDegToRad)};
  cam.orthographicSize = 6;
  for (int col = 0; col < 5; ++col) {
    // Tiles touch at col + 0.5, so aiming at col + 0.3 on the top face leaves 0.2 before the
    // neighbour: a larger sideways error picks the wrong tag.
    const Vec3 screen = cam.WorldToScreenPoint({float(col) + 0.3f, 0.5f, -2});
    const auto hit = Raycast(TriggerWorld::Of(scene), cam.ScreenPointToRay({screen.x, screen.y}), LayerBit(0), 1000);
    ASSERT_TRUE(hit) << col;
    EXPECT_TRUE(hit->collider->CompareTag(std::to_string(col)));
    // A height of 0.5 shows that the ray came in through the top face, at the point projected
    // above.
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  }
}
