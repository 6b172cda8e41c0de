#include "engine/transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <vector>

#include "engine/scene.h"

namespace {

struct TransformsFixture : ::testing::Test {
  FrameTime time;
  Scene scene{time};
  TransformStore& store = scene.transforms();
};

using Bits = std::array<uint32_t, 3>;
Bits BitsOf(Vec3 v) { return std::bit_cast<Bits>(v); }
std::array<Bits, 3> BitsOf(const Mat3& m) {
  return {BitsOf(m * Vec3{1, 0, 0}), BitsOf(m * Vec3{0, 1, 0}), BitsOf(m * Vec3{0, 0, 1})};
}

// Placement as it is written over the objects themselves: up the parent pointers, each level's
// scale, rotation and offset in turn. The store must give the same bits.
Vec3 WalkPlace(const GameObject* o, Vec3 p, Vec3& lossyScale) {
  Vec3 scale{1, 1, 1};
  for (; o; o = o->parent()) {
    if (o->localScale() != Vec3{1, 1, 1}) {
      p = Vec3::Scale(o->localScale(), p);
      scale = Vec3::Scale(scale, o->localScale());
    }
    if (o->localEulerAngles() != Vec3{}) p = Mat3::FromEulerDegrees(o->localEulerAngles()) * p;
    p += o->localPosition();
  }
  lossyScale = scale;
  return p;
}

Vec3 WalkInverse(const GameObject* o, Vec3 world) {
  Vec3 p = (o->parent() ? WalkInverse(o->parent(), world) : world) - o->localPosition();
  if (o->localEulerAngles() != Vec3{}) p = Mat3::FromEulerDegrees(o->localEulerAngles()).Transposed() * p;
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  const Vec3 s = o->localScale();
  return {p.x * inv(s.x), p.y * inv(s.y), p.z * inv(s.z)};
}

Mat3 WalkRotation(const GameObject* o) {
  const Mat3 local = Mat3::FromEulerDegrees(o->localEulerAngles());
  return o->parent() ? WalkRotation(o->parent()) * local : local;
}

void ExpectSamePlacement(const GameObject& o, Vec3 local) {
  Vec3 walkedScale, scale;
  const Vec3 walked = WalkPlace(&o, local, walkedScale);
  EXPECT_EQ(BitsOf(o.Place(local, scale)), BitsOf(walked)) << o.name;
  EXPECT_EQ(BitsOf(scale), BitsOf(walkedScale)) << o.name;
  EXPECT_EQ(BitsOf(o.LossyScale()), BitsOf(walkedScale)) << o.name;
  EXPECT_EQ(BitsOf(o.TransformPoint(local)), BitsOf(walked)) << o.name;
  Vec3 ignored;
  const Vec3 origin = o.parent() ? WalkPlace(o.parent(), o.localPosition(), ignored) : o.localPosition();
  EXPECT_EQ(BitsOf(o.position()), BitsOf(origin)) << o.name;
  EXPECT_EQ(BitsOf(o.InverseTransformPoint(local)), BitsOf(WalkInverse(&o, local))) << o.name;
  EXPECT_EQ(BitsOf(o.WorldRotation()), BitsOf(WalkRotation(&o))) << o.name;

  // A chain read once is refused unless it only moves and is short, and otherwise places alike.
  const TransformStore& store = o.scene().transforms();
  int depth = 0;
  bool shaped = false;
  for (const GameObject* up = &o; up; up = up->parent(), ++depth)
    shaped |= up->localScale() != Vec3{1, 1, 1} || up->localEulerAngles() != Vec3{};
  TransformStore::MovedChain chain;
  const bool read = store.ReadMovedChain(o.transformSlot(), chain);
  EXPECT_EQ(read, !shaped && depth <= TransformStore::MovedChain::kMaxDepth) << o.name;
  if (!read) return;
  EXPECT_EQ(BitsOf(chain.Place(local)), BitsOf(walked)) << o.name;
  EXPECT_EQ(BitsOf(chain.Place(chain.offset[0], 1)), BitsOf(origin)) << o.name;
  EXPECT_EQ(BitsOf(chain.Undo(local)), BitsOf(WalkInverse(&o, local))) << o.name;
}

}  // namespace

TEST(TransformStoreTest, AFreedSlotIsReusedUnderANewGenerationAndOldHandlesAreRefused) {
  TransformStore store;
  EXPECT_FALSE(store.Valid(TransformHandle{}));
  const uint32_t a = store.Add(), b = store.Add();
  store.SetLocalPosition(a, {1, 2, 3});
  store.SetLocalScale(a, {2, 2, 2});
  store.SetLocalEulerAngles(a, {0, 90, 0});
  store.SetLayer(a, 7);
  store.SetParent(a, b);
  store.SetDestroyed(a, true);
  const TransformHandle old = store.Handle(a);
  EXPECT_TRUE(store.Valid(old));
  store.Remove(a);
  EXPECT_FALSE(store.Valid(old));
  EXPECT_EQ(store.Count(), 1u);

  const uint32_t reused = store.Add();
  EXPECT_EQ(reused, a);
  EXPECT_NE(store.Handle(reused), old);
  EXPECT_FALSE(store.Valid(old));
  EXPECT_TRUE(store.Valid(store.Handle(reused)));
  EXPECT_TRUE(store.Valid(store.Handle(b)));
  EXPECT_FALSE(store.Valid({reused + 10, 0}));
  // The new holder starts from nothing the old one left behind.
  EXPECT_EQ(store.LocalPosition(reused), (Vec3{}));
  EXPECT_EQ(store.LocalScale(reused), (Vec3{1, 1, 1}));
  EXPECT_EQ(store.LocalEulerAngles(reused), (Vec3{}));
  EXPECT_EQ(store.Layer(reused), 0);
  EXPECT_EQ(store.Parent(reused), TransformStore::kNoParent);
  EXPECT_TRUE(store.Live(reused));
  EXPECT_EQ(BitsOf(store.TransformPoint(reused, {1, 1, 1})), BitsOf(Vec3{1, 1, 1}));
  EXPECT_EQ(store.Count(), 2u);
}

TEST_F(TransformsFixture, ObjectsGoneAtTheEndOfTheFrameGiveTheirSlotsToTheNextOnes) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) objects.push_back(&scene.CreateObject("o" + std::to_string(i)));
  const TransformHandle gone = objects[2]->transformHandle();
  scene.Destroy(*objects[2]);
  scene.Destroy(*objects[5]);
  EXPECT_TRUE(store.Valid(gone));  // still there until the frame's removal
  scene.Step(0.1f);
  EXPECT_FALSE(store.Valid(gone));
  EXPECT_EQ(store.Count(), 6u);
  // Churn at a steady number of objects stays within the slots already made.
  for (int round = 0; round < 5; ++round) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    EXPECT_LT(a.transformSlot(), 8u);
    EXPECT_LT(b.transformSlot(), 8u);
    EXPECT_TRUE(store.Valid(a.transformHandle()));
    EXPECT_NE(a.transformHandle(), gone);
    scene.Destroy(a);
    scene.Destroy(b);
    scene.Step(0.1f);
  }
}

TEST_F(TransformsFixture, TheStoreFollowsParentsActivationAndDestruction) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& child = scene.CreateObject("child", &a);
  const uint32_t slot = child.transformSlot();
  EXPECT_EQ(store.Parent(slot), a.transformSlot());
  child.SetParent(&b);
  EXPECT_EQ(store.Parent(slot), b.transformSlot());
  child.SetParent(nullptr);
  EXPECT_EQ(store.Parent(slot), TransformStore::kNoParent);
  child.SetParent(&a);

  child.SetLayer(9);
  EXPECT_EQ(store.Layer(slot), 9);
  a.SetActive(false);
  EXPECT_FALSE(store.ActiveInHierarchy(slot));
  EXPECT_FALSE(store.Live(slot));
  child.SetParent(&b);  // under an active parent again
  EXPECT_TRUE(store.Live(slot));
  // Created under an inactive parent: inactive from the start.
  EXPECT_FALSE(store.ActiveInHierarchy(scene.CreateObject("late", &a).transformSlot()));

  scene.Destroy(b);
  EXPECT_TRUE(store.Destroyed(slot));
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_FALSE(store.Live(slot));
  EXPECT_TRUE(store.Live(scene.CreateObject("fresh").transformSlot()));
}

// Random trees of turned, scaled (also by zero and mirrored) and moved objects, placed through the
// store and by a walk over the objects, agree to the bit; also after objects are moved to other
// parents with their world positions kept and after some are removed and their slots reused.
TEST_F(TransformsFixture, PlacementsMatchAWalkOverTheObjectsBitForBit) {
  std::mt19937 rng(20270103);
  auto pick = [&](std::vector<float> values) { return values[rng() % values.size()]; };
  auto number = [&] { return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 97.0f; };
  auto angle = [&] { return pick({0, 0, 90, -45, 180, 33.3f, number()}); };
  auto scale = [&] { return pick({1, 1, 2, 0.5f, -1, 0, 1.7f}); };
  std::vector<GameObject*> objects;
  auto make = [&] {
    GameObject* parent = objects.empty() || rng() % 4 == 0 ? nullptr : objects[rng() % objects.size()];
    GameObject& o = scene.CreateObject("o" + std::to_string(objects.size()), parent);
    o.SetLocalPosition({number(), number(), number()});
    if (rng() % 2) o.SetLocalEulerAngles({angle(), angle(), angle()});
    if (rng() % 2) o.SetLocalScale({scale(), scale(), scale()});
    objects.push_back(&o);
  };
  auto check = [&] {
    for (GameObject* o : objects) ExpectSamePlacement(*o, {number(), number(), number()});
  };
  for (int i = 0; i < 60; ++i) make();
  check();
  for (int i = 0; i < 20; ++i) {
    GameObject* o = objects[rng() % objects.size()];
    GameObject* to = objects[rng() % objects.size()];
    bool cycle = false;
    for (GameObject* up = to; up; up = up->parent()) cycle |= up == o;
    if (!cycle) o->SetParent(to, true);
  }
  check();
  std::vector<GameObject*> doomed;
  for (const auto& root : scene.roots())
    if (root->childCount() > 0 && rng() % 2) doomed.push_back(root.get());
  ASSERT_FALSE(doomed.empty());
  std::erase_if(objects, [&](GameObject* o) {
    while (o->parent()) o = o->parent();
    return std::find(doomed.begin(), doomed.end(), o) != doomed.end();
  });
  for (GameObject* root : doomed) scene.Destroy(*root);
  scene.Step(0.1f);
  for (int i = 0; i < 30; ++i) make();
  check();
}

// Chains that only move, one after another, take the walk's shortcuts; deeper ones than the
// inverse reads at once are undone in parts. Both give the walk's bits: with offsets of -0 (which
// an added +0 turns into +0), with a shaped level at the top or in the middle, and 40 levels deep.
TEST_F(TransformsFixture, LongChainsAndChainsThatOnlyMoveMatchAWalkBitForBit) {
  std::mt19937 rng(20270104);
  auto number = [&] { return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 97.0f; };
  struct Case {
    const char* name;
    int depth;
    int shapedEvery;  // 0: no level is scaled or turned
    bool shapedTop;
  };
  const Case cases[] = {
      {"moved only", 5, 0, false},        {"moved under a shaped top", 5, 0, true},
      {"deep, moved only", 40, 0, false}, {"deep, shaped now and then", 40, 7, false},
      {"deep, shaped top", 40, 0, true},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> chain;
    for (int level = 0; level < c.depth; ++level) {
      GameObject& o = scene.CreateObject(c.name, chain.empty() ? nullptr : chain.back());
      const bool shaped = (level == 0 && c.shapedTop) || (c.shapedEvery > 0 && level % c.shapedEvery == 3);
      o.SetLocalPosition(level % 3 == 1 ? Vec3{-0.0f, number(), -0.0f} : Vec3{number(), -0.0f, number()});
      if (shaped) {
        o.SetLocalEulerAngles({0, 33.3f, 0});
        o.SetLocalScale({2, 0.5f, -1});
      }
      chain.push_back(&o);
    }
    for (GameObject* o : chain) {
      ExpectSamePlacement(*o, {number(), number(), number()});
      ExpectSamePlacement(*o, {-0.0f, -0.0f, -0.0f});
    }
  }
}
