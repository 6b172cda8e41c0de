#include "engine/broad_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Leaves shape at its default, which these tests rely on being a circle. Positions are given on x
// and z, the axes of the ground plane.
ColliderVolume Circle(float x, float z, float r, bool trigger = true) {
  ColliderVolume v;
  v.center = {x, 0, z};
  v.radius = r;
  v.isTrigger = trigger;
  return v;
}

// hx and hz are half widths: Box(0, 0, 1, 1) covers -1 to 1 on both axes. The height y is there to
// show that it does not affect the result.
ColliderVolume Box(float x, float z, float hx, float hz, bool trigger = true, float y = 0) {
  ColliderVolume v;
  v.shape = ColliderShape::Box;
  v.center = {x, y, z};
  v.halfExtents = {hx, 0.5f, hz};
  v.isTrigger = trigger;
  return v;
}

ColliderVolume OnLayer(ColliderVolume v, int layer) {
  v.layer = layer;
  return v;
}

std::vector<uint64_t> BruteForce(const std::vector<ColliderVolume>& volumes, const LayerMatrix& layers = {}) {
  std::vector<uint64_t> pairs;
  FindAllPairs(volumes, pairs, layers);
  return pairs;
}

std::vector<uint64_t> Broad(const std::vector<ColliderVolume>& volumes, float cellSize = 1,
                            const LayerMatrix& layers = {}) {
  // A new BroadPhase for each call, so no state carries over between comparisons.
  BroadPhase broad(cellSize);
  std::vector<uint64_t> pairs{12345};  // replaced, not appended to
  broad.FindPairs(volumes, pairs, layers);
  return pairs;
}

// Puts each volume on a random layer and draws a matrix for them.
using LayerPlan = std::function<LayerMatrix(std::vector<ColliderVolume>&, std::mt19937&)>;

// Does not touch the volumes, so it covers layer 0 only while it runs before the plans that
// rewrite the layers.
LayerMatrix OneLayer(std::vector<ColliderVolume>&, std::mt19937&) { return {}; }

LayerMatrix ManyLayersAllMeet(std::vector<ColliderVolume>& volumes, std::mt19937& rng) {
  std::uniform_int_distribution<int> layer(0, 31);
  for (ColliderVolume& v : volumes) v.layer = layer(rng);
  return {};
}

// Layers 0..7 meet at random, and layer 7 is made a twin of layer 6 (the same row) so that
// layers sharing a class are covered too; a few volumes sit outside the 32 layers.
LayerMatrix RandomMatrix(std::vector<ColliderVolume>& volumes, std::mt19937& rng) {
  std::uniform_int_distribution<int> layer(-1, 8);
  for (ColliderVolume& v : volumes) {
    // Draws run from -1 to 8, and 8 becomes 32, so about one volume in five has a layer just
    // outside the valid 0 to 31.
    const int drawn = layer(rng);
    v.layer = drawn == 8 ? 32 : drawn;
  }
  std::bernoulli_distribution coin(0.5);
  LayerMatrix m;
  for (int a = 0; a < 7; ++a)
    for (int b = a; b < 7; ++b) m.Set(a, b, coin(rng));
  // Copies row 6 to row 7 except where the two layers meet each other or themselves, which the
  // next two calls settle.
  for (int x = 0; x < 32; ++x)
    if (x != 6 && x != 7) m.Set(7, x, m.Collide(6, x));
  // For the rows to match, 6 with 6, 6 with 7 and 7 with 7 must share one value: if layer 6 does
  // not meet itself, it must not meet 7, nor 7 itself.
  m.Set(6, 7, m.Collide(6, 6));
  m.Set(7, 7, m.Collide(6, 6));
  return m;
}

// Range, hit box and pick layers of enemies and towers, meeting only across kinds.
LayerMatrix GamePairs(std::vector<ColliderVolume>& volumes, std::mt19937& rng) {
  std::uniform_int_distribution<int> layer(8, 13);
  for (ColliderVolume& v : volumes) {
    // A draw of 13 becomes layer 0, which meets nothing in this matrix, so some volumes must never
    // appear in a pair.
    const int drawn = layer(rng);
    v.layer = drawn == 13 ? 0 : drawn;
  }
  LayerMatrix m;
  // Starting b at a is enough to clear the matrix, since Set works for both orders of a pair.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) m.Set(a, b, false);
  for (auto [a, b] : {std::pair{10, 9}, {11, 8}, {12, 8}, {12, 9}}) m.Set(a, b, true);
  return m;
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
      {"height not a number", Box(0, 0, 1, 1, true, nan), Circle(0, 0, 3), false},
      {"centre endlessly far", Box(INFINITY, 0, 1, 1), Circle(0, 0, 3), false},
      {"endless radius", Circle(0, 0, INFINITY), Circle(0, 0, 3), false},
      {"box width not a number", Box(0, 0, nan, 1), Circle(0, 0, 3), false},
      {"endless box depth", Box(0, 0, 1, INFINITY), Circle(0, 0, 3), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroundOverlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(GroundOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(LayerMatrixTest, EveryPairMeetsUntilSwitchedOffBothWays) {
  LayerMatrix m;
  EXPECT_TRUE(m.Collide(0, 0));
  EXPECT_TRUE(m.Collide(31, 5));
  m.Set(10, 8, false);
  m.Set(3, 3, false);
  // This call and the next address the same pair in opposite order; the later one wins, so 31 and
  // 0 meet again.
  m.Set(31, 0, false);
  m.Set(0, 31, true);
  m.Set(-1, 4, false);  // not a layer: ignored
  m.Set(4, 32, false);
  struct Case {
    int a, b;
    bool meet;
  };
  // Pairs with -1 or 32 report false although the matrix starts with everything on, as these are
  // not layers.
  const Case cases[] = {{10, 8, false}, {8, 10, false}, {8, 8, true},   {10, 10, true},
                        {3, 3, false},  {3, 4, true},   {31, 0, true},  {4, 4, true},
                        {-1, 4, false}, {4, -1, false}, {4, 32, false}, {32, 32, false}};
  for (const Case& c : cases) EXPECT_EQ(m.Collide(c.a, c.b), c.meet) << c.a << " with " << c.b;
  // A row is a bit mask of the layers that one layer meets: layer 8 has lost just bit 10. A number
  // that is not a layer has an empty row.
  EXPECT_EQ(m.Row(8), ~(1u << 10));
  EXPECT_EQ(m.Row(40), 0u);
}

TEST(BroadPhaseTest, PairsNeedLayersThatMeet) {
  LayerMatrix layers;
  // Parts layers 1 to 3 from each other and from themselves; the call after the loop lets 1 and 3
  // meet again. Volume 0 on layer 1 therefore pairs with volumes 2, 3 and 4, while 2 and 3, at the
  // same spot on layer 3, do not pair.
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) layers.Set(a, b, false);
  layers.Set(1, 3, true);
  const std::vector<ColliderVolume> volumes = {OnLayer(Circle(0, 0, 1), 1), OnLayer(Circle(0.5f, 0, 1), 2),
                                               OnLayer(Circle(1, 0, 1), 3), OnLayer(Circle(1, 0, 1), 3),
                                               OnLayer(Circle(0, 0, 30), 3)};
  EXPECT_EQ(Broad(volumes, 1, layers), (std::vector<uint64_t>{0ull << 32 | 2, 0ull << 32 | 3, 0ull << 32 | 4}));
}

namespace {

struct Layout {
  const char* what;
  int count;
  float width, depth;  // area the centres are spread over
  float bigShare;      // share of range-sized circles
  float hugeShare;     // share of circles spanning more than the span limit
  float cellSize;
};

// Random layouts that exercise every path: small volumes in a few cells, big ones over many,
// oversize ones checked by a pass, dense grids and hashed ones for scattered volumes.
const Layout kLayouts[] = {
    {"small, evenly spread", 600, 13, 30, 0, 0, 1},     {"with range volumes", 600, 13, 30, 0.1f, 0, 1},
    {"with huge volumes", 400, 13, 30, 0.1f, 0.02f, 1}, {"clustered on a line", 500, 1, 30, 0.05f, 0, 1},
    {"all in one cell", 200, 0.5f, 0.5f, 0.1f, 0, 1},   {"scattered far apart", 400, 200000, 200000, 0, 0, 1},
    {"coarse cells", 500, 13, 30, 0.1f, 0.01f, 4},      {"fine cells", 300, 13, 30, 0.1f, 0, 0.25f},
};

std::vector<ColliderVolume> RandomVolumes(const Layout& layout, std::mt19937& rng) {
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
  return volumes;
}

const struct {
  const char* what;
  LayerPlan plan;
} kPlans[] = {{"one layer", OneLayer},
              {"many layers, all meeting", ManyLayersAllMeet},
              {"random matrix", RandomMatrix},
              {"game pairs", GamePairs}};

}  // namespace

// Each layout with every volume on layer 0, on random layers that all meet, and with matrices
// that part them.
TEST(BroadPhaseTest, FindsExactlyTheBruteForcePairsInOrder) {
  std::mt19937 rng(20240611);
  for (const Layout& layout : kLayouts) {
    std::vector<ColliderVolume> volumes = RandomVolumes(layout, rng);
    for (const auto& plan : kPlans) {
      const LayerMatrix layers = plan.plan(volumes, rng);
      const auto expected = BruteForce(volumes, layers);
      EXPECT_EQ(Broad(volumes, layout.cellSize, layers), expected) << layout.what << ", " << plan.what;
      EXPECT_FALSE(expected.empty()) << layout.what << ", " << plan.what;
    }
  }
}

// The indexed volumes of each layout asked by volumes of another draw (the last layout's huge
// ones among them), each answer against the brute-force pairs of the asking volume.
TEST(BroadPhaseTest, IndexAnswersWithThePairsFindPairsWouldMake) {
  std::mt19937 rng(20270103);
  for (const Layout& layout : kLayouts) {
    std::vector<ColliderVolume> indexed = RandomVolumes(layout, rng);
    std::vector<ColliderVolume> asking = RandomVolumes({layout.what, 100, layout.width, layout.depth, 0.2f, 0.05f, 0}, rng);
    for (size_t i = 0; i < asking.size(); i += 2) asking[i].center = indexed[i].center;  // near something
    for (const auto& plan : kPlans) {
      const LayerMatrix layers = plan.plan(indexed, rng);
      plan.plan(asking, rng);
      BroadPhase broad(layout.cellSize);
      broad.Index(indexed, layers);
      std::vector<uint32_t> found{12345};  // replaced, not appended to
      size_t total = 0;
      for (size_t q = 0; q < asking.size(); ++q) {
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < indexed.size(); ++i)
          if ((asking[q].isTrigger || indexed[i].isTrigger) && layers.Collide(asking[q].layer, indexed[i].layer) &&
              GroundOverlap(asking[q], indexed[i]))
            expected.push_back(i);
        broad.Overlapping(asking[q], found);
        EXPECT_EQ(found, expected) << layout.what << ", " << plan.what << ", asking volume " << q;
        total += expected.size();
      }
      EXPECT_GT(total, 0u) << layout.what << ", " << plan.what;
    }
  }
}

// Many small volumes of one size and fewer larger ones that ask them, as shots and hit boxes
// are: the small ones' grid holds each once, in the cell of its centre. Spread evenly, scattered
// in pairs far apart (a hashed grid), far from the origin where rounding is coarse, and with the
// small ones also meeting each other.
TEST(BroadPhaseTest, GridsOfSmallVolumesFindTheBruteForcePairs) {
  const struct {
    const char* what;
    float spread, offset;
    bool smallMeetSmall;
    float askersAside;  // how far the larger ones are moved off the small ones' area
  } cases[] = {{"evenly spread", 20, 0, false, 0},
               {"scattered far apart", 200000, 0, false, 0},
               {"far from the origin", 20, 3e5f, false, 0},
               {"small ones meeting each other", 20, 0, true, 0},
               {"small ones meeting each other far out", 20, -1e6f, true, 0},
               {"larger ones partly beside the small ones", 20, 0, false, 15},
               {"larger ones partly beside, every one meeting", 20, 0, true, -15}};
  std::mt19937 rng(7031);
  for (const auto& c : cases) {
    std::uniform_real_distribution<float> at(c.offset, c.offset + c.spread), near(-0.4f, 0.4f);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<ColliderVolume> volumes;
    for (int i = 0; i < 1200; ++i) {
      const bool small = i % 5 != 0;
      // Scattered ones come near the one before, or there would be nothing to find.
      const bool follow = c.spread > 1000 && !volumes.empty() && unit(rng) < 0.8f;
      const float x = follow ? volumes.back().center.x + near(rng) : at(rng);
      const float z = follow ? volumes.back().center.z + near(rng) : -at(rng);
      if (small)
        volumes.push_back(OnLayer(Box(x, z, 0.1f, 0.1f, unit(rng) < 0.9f), 13));
      else
        volumes.push_back(OnLayer(Box(x + c.askersAside, z - c.askersAside, 0.3f, 0.3f, true), 8));
    }
    LayerMatrix layers;
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) layers.Set(a, b, false);
    layers.Set(13, 8, true);
    layers.Set(13, 13, c.smallMeetSmall);
    const auto expected = BruteForce(volumes, layers);
    EXPECT_EQ(Broad(volumes, 2, layers), expected) << c.what;
    EXPECT_EQ(Broad(volumes, 1, layers), expected) << c.what;
    EXPECT_FALSE(expected.empty()) << c.what;
  }
}

// Sets of up to a few dozen volumes crowded together, now and then with one that has no ground
// area or lies nowhere, on every layer plan: the pair-by-pair search and the grids find the
// brute-force pairs.
TEST(BroadPhaseTest, AFewTestedPairByPairGiveTheBruteForcePairs) {
  std::mt19937 rng(20270104);
  std::uniform_int_distribution<int> count(0, 32);
  const float nan = std::nanf("");
  const ColliderVolume odd[] = {Circle(0, 0, 0), Box(0, 0, 0, 1), Circle(nan, 0, 1), Circle(0, 0, INFINITY),
                                Box(1e30f, 0, 1, 1), Circle(0, 0, 50)};
  BroadPhase broad(2);
  for (const auto& plan : kPlans) {
    size_t total = 0;
    for (int round = 0; round < 40; ++round) {
      std::vector<ColliderVolume> volumes = RandomVolumes({"a quiet round", count(rng), 4, 4, 0.2f, 0, 2}, rng);
      if (round % 3 == 0) volumes.insert(volumes.begin() + count(rng) % (volumes.size() + 1), odd[round / 3 % 6]);
      const LayerMatrix layers = plan.plan(volumes, rng);
      std::vector<uint64_t> pairs{12345};  // replaced, not appended to
      broad.FindPairsAmongFew(volumes, pairs, layers);
      const auto expected = BruteForce(volumes, layers);
      EXPECT_EQ(pairs, expected) << plan.what << ", round " << round;
      EXPECT_EQ(Broad(volumes, 2, layers), expected) << plan.what << ", round " << round;
      total += expected.size();
    }
    EXPECT_GT(total, 0u) << plan.what;
  }
}

TEST(BroadPhaseTest, FarOffAndEndlessVolumesAreHandled) {
  // Positions near 1e30 are too large for integer cell numbers, and one radius is infinite. The
  // result is compared with the plain search instead of a written list.
  const std::vector<ColliderVolume> volumes = {Circle(1e30f, 0, 1),          Circle(1e30f, 0, 1),
                                               Circle(0, 0, 1e30f, false),   Box(-1e30f, 1e30f, 1, 1),
                                               Circle(0, 0, INFINITY),       Box(0.5f, 0.5f, 0.1f, 0.1f, false),
                                               Circle(-3e38f, -3e38f, 1e38f)};
  EXPECT_EQ(Broad(volumes), BruteForce(volumes));
}

TEST(BroadPhaseTest, PairsNeedATrigger) {
  const std::vector<ColliderVolume> volumes = {Circle(0, 0, 1, false), Circle(0.5f, 0, 1, false),
                                               Circle(1, 0, 1, true)};
  // One trigger in a pair is enough. Volumes 0 and 1 overlap but neither is a trigger, so only
  // their pairs with volume 2 remain; the second is 1 shifted up by 32 bits plus 2.
  EXPECT_EQ(Broad(volumes), (std::vector<uint64_t>{0ull << 32 | 2, 1ull << 32 | 2}));
}
