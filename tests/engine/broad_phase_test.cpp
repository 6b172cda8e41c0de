#include "engine/broad_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

ColliderVolume Circle(float x, float z, float r, bool trigger = true) {
  ColliderVolume v;
  v.center = {x, 0, z};
  v.radius = r;
  v.isTrigger = trigger;
  return v;
}

ColliderVolume Box(float x, float z, float hx, float hz, bool trigger = true, float y = 0) {
  ColliderVolume v;
  v.shape = ColliderShape::Box;
  v.center = {x, y, z};
  v.halfExtents = {hx, 0.5f, hz};
  v.isTrigger = trigger;
  return v;
}

std::vector<uint64_t> BruteForce(const std::vector<ColliderVolume>& volumes) {
  std::vector<uint64_t> pairs;
  for (uint32_t i = 0; i < volumes.size(); ++i)
    for (uint32_t j = i + 1; j < volumes.size(); ++j)
      if ((volumes[i].isTrigger || volumes[j].isTrigger) && GroundOverlap(volumes[i], volumes[j]))
        pairs.push_back(static_cast<uint64_t>(i) << 32 | j);
  return pairs;
}

std::vector<uint64_t> Broad(const std::vector<ColliderVolume>& volumes, float cellSize = 1) {
  BroadPhase broad(cellSize);
  std::vector<uint64_t> pairs{12345};  // replaced, not appended to
  broad.FindPairs(volumes, pairs);
  return pairs;
}

}  // namespace

TEST(GroundOverlapTest, ShapesMeetOnTheGroundPlane) {
  struct Case {
    const char* what;
    ColliderVolume a, b;
    bool overlap;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"circles touching", Circle(0, 0, 1), Circle(3, 0, 2), true},
      {"circles apart", Circle(0, 0, 1), Circle(3.01f, 0, 2), false},
      {"circle inside circle", Circle(0, 0, 5), Circle(1, 1, 0.1f), true},
      {"circle past a box corner", Circle(1.5f, 1.5f, 0.7f), Box(0, 0, 1, 1), false},
      {"circle over a box corner", Circle(1.5f, 1.5f, 0.71f), Box(0, 0, 1, 1), true},
      {"circle beside a box edge", Circle(0, 1.5f, 0.5f), Box(0, 0, 1, 1), true},
      {"circle centred in a box", Box(0, 0, 1, 1), Circle(0.2f, 0.1f, 0.01f), true},
      {"boxes touching", Box(0, 0, 1, 1), Box(2, 0.5f, 1, 1), true},
      {"boxes apart along z", Box(0, 0, 1, 1), Box(0, 2.5f, 1, 1), false},
      {"boxes at different heights", Box(0, 0, 0.3f, 0.3f, true, 0), Box(0.1f, 0, 0.3f, 0.3f, true, 9), true},
      {"circle of radius 0", Circle(0, 0, 0), Box(0, 0, 1, 1), false},
      {"box of no width", Box(0, 0, 0, 1), Box(0, 0, 1, 1), false},
      {"negative radius", Circle(0, 0, -1), Circle(0, 0, 3), false},
      {"centre not a number", Circle(nan, 0, 1), Circle(0, 0, 3), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroundOverlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(GroundOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

// Random layouts that exercise every path: small volumes in a few cells, big ones over many,
// oversize ones checked by a pass, dense grids and hashed ones for scattered volumes.
TEST(BroadPhaseTest, FindsExactlyTheBruteForcePairsInOrder) {
  struct Layout {
    const char* what;
    int count;
    float width, depth;  // area the centres are spread over
    float bigShare;      // share of range-sized circles
    float hugeShare;     // share of circles spanning more than the span limit
    float cellSize;
  };
  const Layout layouts[] = {
      {"small, evenly spread", 600, 13, 30, 0, 0, 1},     {"with range volumes", 600, 13, 30, 0.1f, 0, 1},
      {"with huge volumes", 400, 13, 30, 0.1f, 0.02f, 1}, {"clustered on a line", 500, 1, 30, 0.05f, 0, 1},
      {"all in one cell", 200, 0.5f, 0.5f, 0.1f, 0, 1},   {"scattered far apart", 400, 200000, 200000, 0, 0, 1},
      {"coarse cells", 500, 13, 30, 0.1f, 0.01f, 4},      {"fine cells", 300, 13, 30, 0.1f, 0, 0.25f},
  };
  std::mt19937 rng(20240611);
  for (const Layout& layout : layouts) {
    std::uniform_real_distribution<float> x(-layout.width / 2, layout.width / 2), z(-layout.depth, 0);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<ColliderVolume> volumes;
    for (int i = 0; i < layout.count; ++i) {
      const float kind = unit(rng);
      const bool trigger = unit(rng) < 0.6f;
      if (kind < layout.hugeShare)
        volumes.push_back(Circle(x(rng), z(rng), 20 + 20 * unit(rng), trigger));
      else if (kind < layout.hugeShare + layout.bigShare)
        volumes.push_back(Circle(x(rng), z(rng), 2 + unit(rng), trigger));
      else if (unit(rng) < 0.5f)
        volumes.push_back(Circle(x(rng), z(rng), 0.1f + 0.3f * unit(rng), trigger));
      else
        volumes.push_back(Box(x(rng), z(rng), 0.1f + 0.4f * unit(rng), 0.1f + 0.4f * unit(rng), trigger));
    }
    // Scattered volumes still come in touching pairs, or there would be nothing to find.
    if (layout.width > 1000)
      for (int i = 0; i + 1 < layout.count; i += 2) volumes[i + 1].center = volumes[i].center + Vec3{0.2f, 0, 0};
    const auto expected = BruteForce(volumes);
    EXPECT_EQ(Broad(volumes, layout.cellSize), expected) << layout.what;
    EXPECT_FALSE(expected.empty()) << layout.what;
  }
}

TEST(BroadPhaseTest, FarOffAndEndlessVolumesAreHandled) {
  const std::vector<ColliderVolume> volumes = {Circle(1e30f, 0, 1),          Circle(1e30f, 0, 1),
                                               Circle(0, 0, 1e30f, false),   Box(-1e30f, 1e30f, 1, 1),
                                               Circle(0, 0, INFINITY),       Box(0.5f, 0.5f, 0.1f, 0.1f, false),
                                               Circle(-3e38f, -3e38f, 1e38f)};
  EXPECT_EQ(Broad(volumes), BruteForce(volumes));
}

TEST(BroadPhaseTest, PairsNeedATrigger) {
  const std::vector<ColliderVolume> volumes = {Circle(0, 0, 1, false), Circle(0.5f, 0, 1, false),
                                               Circle(1, 0, 1, true)};
  EXPECT_EQ(Broad(volumes), (std::vector<uint64_t>{0ull << 32 | 2, 1ull << 32 | 2}));
}
