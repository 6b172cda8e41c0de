/*
 * Builds a small map, has the route search fill in a road, and hands that road to one enemy, which
 * then moves only when a test steps the scene. The tests compare the enemy's position with the
 * road's cell centres after long frames, a pause and a turn at the end. The map must be set before
 * the path, and the path before the enemy takes its road.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/moster_script.h"
#include "core/game_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "world/a_star.h"
#include "world/node_manager.h"

namespace {
// An L-shaped road: (0,0) -> (0,3) along row 0, then down to (2,3).
struct WalkFixture : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the context outlives the scope
  // and scene that refer to it.
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  MosterScript* moster = nullptr;

  WalkFixture() {
    NodeManager::GetInstance().SetMap(4, 5);  // 3 x 4 cells
    AStar::GetInstance().SetPath({0}, {203});
    GameData::GetInstance().gameisstart = true;
    GameObject& enemy = scene.CreateObject("moster");
    moster = &enemy.AddComponent<MosterScript>();
    moster->SetRoad(AStar::GetInstance().GetPath());
    moster->mosterattribute.assign(16, 0);
  }
  Vec3 Position() const { return moster->gameObject().localPosition(); }
};

// Projects p onto the line through a and b; t is the fraction of the way along. The points a and b
// must differ, or the division is by zero.
bool OnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a, ap = p - a;
  const float t = Vec3::Dot(ap, ab) / Vec3::Dot(ab, ab);
  return t >= -1e-4f && t <= 1 + 1e-4f && (a + ab * t - p).Length() < 1e-4f;
}
}  // namespace

TEST_F(WalkFixture, RoadRunsFromStartToEndThroughCellCentres) {
  ASSERT_EQ(moster->Road.front(), 0);
  ASSERT_EQ(moster->Road.back(), 203);
  for (size_t i = 0; i < moster->Road.size(); ++i) {
    const int n = moster->Road[i];
    // A cell id is row * 100 + column, and rows run toward negative z: 203 lies at (3, 0, -2).
    EXPECT_EQ(moster->roadCenter[i], (Vec3{static_cast<float>(n % 100), 0, -static_cast<float>(n / 100)}));
  }
}

TEST_F(WalkFixture, LongFramesJumpOverCentresAndStayOnTheRoad) {
  scene.Step(1.0f / 60);
  const auto& c = moster->roadCenter;
  for (float dt : {0.9f, 0.35f, 1.3f}) {
    scene.Step(dt);
    // Whole steps walked, which index the segment's first centre: 2.57 s at 1.8 steps per second
    // is 4.6, so segment 4.
    const auto step = static_cast<size_t>(std::floor(moster->m_timer / moster->oneTime));
    ASSERT_LT(step + 1, c.size());
    EXPECT_TRUE(OnSegment(Position(), c[step], c[step + 1])) << dt;
  }
}

TEST_F(WalkFixture, PausedEnemyStaysAndResumesFromTheSamePoint) {
  scene.Step(0.7f);
  const Vec3 before = Position();
  GameData::GetInstance().gameisstop = true;
  scene.Step(0.5f);
  EXPECT_EQ(Position(), before);
  GameData::GetInstance().gameisstop = false;
  scene.Step(0.1f);
  EXPECT_GT((Position() - before).Length(), 0.1f);
}

TEST_F(WalkFixture, TurnsAtTheLastCentreAndWalksBack) {
  // Copied, because the turn reverses Road itself.
  const std::vector<int> forward = moster->Road;
  // Five steps at 1.8 steps per second: past the last centre.
  for (int i = 0; i < 60 * 4; ++i) scene.Step(1.0f / 60);
  std::vector<int> back(forward.rbegin(), forward.rend());
  EXPECT_EQ(moster->Road, back);
  // The turn reset the clock: 4 s less the time of the way out.
  const float wayOut = moster->oneTime * static_cast<float>(forward.size() - 1);
  // The way out takes 5 / 1.8 = 2.78 s, leaving about 1.22 s.
  EXPECT_NEAR(moster->m_timer, 4.0f - wayOut, 2.0f / 60);
  const auto step = static_cast<size_t>(std::floor(moster->m_timer / moster->oneTime));
  EXPECT_EQ(moster->roadCenter[0], (Vec3{3, 0, -2}));
  EXPECT_TRUE(OnSegment(Position(), moster->roadCenter[step], moster->roadCenter[step + 1]));
}
