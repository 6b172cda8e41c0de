#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace {

using Lines = std::vector<std::string>;

// Writes every contact call into a journal as "<receiver>+<other>" (enter) or "<receiver>-<other>".
struct Recorder : Behaviour {
  Lines* out;
  explicit Recorder(Lines* o) : out(o) {}
  void OnTriggerEnter(Collider& other) override { out->push_back(gameObject().name + "+" + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { out->push_back(gameObject().name + "-" + other.gameObject().name); }
};

// Runs a function on enter, once.
struct OnEnter : Behaviour {
  std::function<void(Collider&)> act;
  explicit OnEnter(std::function<void(Collider&)> a) : act(std::move(a)) {}
  void OnTriggerEnter(Collider& other) override {
    if (act) std::exchange(act, nullptr)(other);
  }
};

struct PhysicsFixture : ::testing::Test {
  Lines log;  // outlives the scene: contacts still end while it tears down
  FrameTime time;
  // Members are destroyed in reverse order, so the scene goes first, while the log its Recorders
  // write to still exists.
  Scene scene{time};

  GameObject& Circle(const char* name, Vec3 at, float radius, bool trigger = true, GameObject* parent = nullptr) {
    GameObject& o = Make(name, at, parent);
    Collider& c = o.AddComponent<Collider>();
    c.SetCircle(radius);
    c.SetTrigger(trigger);
    return o;
  }
  GameObject& Box(const char* name, Vec3 at, Vec3 half, bool trigger = false, GameObject* parent = nullptr) {
    GameObject& o = Make(name, at, parent);
    Collider& c = o.AddComponent<Collider>();
    c.SetBox(half);
    c.SetTrigger(trigger);
    return o;
  }
  GameObject& Make(const char* name, Vec3 at, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.SetLocalPosition(at);
    o.AddComponent<Recorder>(&log);
    return o;
  }
  Lines Frame() {
    log.clear();
    scene.Step(0.1f);
    return log;
  }
};

}  // namespace

TEST_F(PhysicsFixture, EnterOnceStaySilentLeaveOnce) {
  Circle("range", {0, 0, 0}, 1);
  GameObject& box = Box("box", {3, 0, 0}, {0.25f, 0.25f, 0.25f});
  EXPECT_EQ(Frame(), Lines{});
  box.SetLocalPosition({1.2f, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"range+box", "box+range"}));
  for (float x : {1.0f, 0.0f, -1.1f}) {
    box.SetLocalPosition({x, 0, 0});
    EXPECT_EQ(Frame(), Lines{}) << x;
  }
  box.SetLocalPosition({-1.3f, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"range-box", "box-range"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsFixture, OnlyContactsWithATriggerAreReported) {
  Circle("a", {0, 0, 0}, 1, false);
  Circle("b", {0.5f, 0, 0}, 1, false);
  EXPECT_EQ(Frame(), Lines{});
  Circle("c", {1, 0, 0}, 0.1f, true);
  // The solid circles a and b overlap each other too, but one side of a pair must be a trigger, so
  // only c's pairs appear.
  EXPECT_EQ(Frame(), (Lines{"a+c", "c+a", "b+c", "c+b"}));
}

TEST_F(PhysicsFixture, RadiusSetAtRunTimeOpensAndClosesContacts) {
  GameObject& unit = Circle("unit", {0, 0, 0}, 0.5f);
  Box("hitbox", {0, 0, -2.5f}, {0.3f, 0.5f, 0.3f});
  EXPECT_EQ(Frame(), Lines{});
  auto* range = unit.GetComponent<Collider>();
  range->SetRadius(2.25f);
  EXPECT_EQ(Frame(), (Lines{"unit+hitbox", "hitbox+unit"}));
  range->SetRadius(3);
  EXPECT_EQ(Frame(), Lines{});
  // A range of 0 reaches nothing, not even a hit box right under it.
  range->SetRadius(0);
  EXPECT_EQ(Frame(), (Lines{"unit-hitbox", "hitbox-unit"}));
  unit.SetLocalPosition({0, 0, -2.5f});
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsFixture, ContactsEndWhenAColliderGoesAway) {
  // Each case removes the target one way and, where back is set, restores it, which must give a
  // fresh enter. A destroyed target cannot come back and hears no exit itself, so its case expects
  // one line.
  struct Case {
    const char* how;
    std::function<void(GameObject&)> leave, back;
    Lines left;  // what the frame it goes away reports
  };
  const Case cases[] = {
      {"collider disabled",
       [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(true); },
       {"unit-target", "target-unit"}},
      {"object deactivated",
       [](GameObject& o) { o.SetActive(false); },
       [](GameObject& o) { o.SetActive(true); },
       {"unit-target", "target-unit"}},
      {"parent deactivated",
       [](GameObject& o) { o.parent()->SetActive(false); },
       [](GameObject& o) { o.parent()->SetActive(true); },
       {"unit-target", "target-unit"}},
      {"object destroyed", [](GameObject& o) { o.scene().Destroy(o); }, nullptr, {"unit-target"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject& holder = scene.CreateObject("holder");
    GameObject& unit = Circle("unit", {0, 0, 0}, 2);
    GameObject& target = Box("target", {1, 0, 0}, {0.3f, 0.3f, 0.3f}, false, &holder);
    EXPECT_EQ(Frame(), (Lines{"unit+target", "target+unit"}));
    c.leave(target);
    EXPECT_EQ(Frame(), c.left);
    EXPECT_EQ(Frame(), Lines{});
    if (c.back) {
      c.back(target);
      EXPECT_EQ(Frame(), (Lines{"unit+target", "target+unit"}));
    }
    scene.Destroy(unit);
    scene.Destroy(holder);
    // Lets the destroyed objects and their contacts go before the next case builds objects with
    // the same names.
    Frame();
  }
}

// A delayed destroy comes due after the contact phase: the partner hears of it as the object is
// removed, while its collider can still be read.
TEST_F(PhysicsFixture, DelayedDestroyEndsContactsAtRemoval) {
  Circle("range", {0, 0, 0}, 2);
  GameObject& shot = Circle("shot", {0.5f, 0, 0}, 0.1f);
  Frame();
  // With steps of 0.1, the delay of 0.15 is still running after the first frame and runs out in
  // the second.
  scene.Destroy(shot, 0.15f);
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Frame(), Lines{"range-shot"});
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(TriggerWorld::Of(scene).ContactCount(), 0u);
}

// A shot that reaches two hit boxes in one frame hits the first and is gone: the second contact
// is dropped, and the first target hears the shot leave when it is removed.
TEST_F(PhysicsFixture, DestroyInsideAContactCallIsSafe) {
  GameObject& shot = Circle("shot", {0, 0, 0}, 0.2f);
  Box("first", {0.3f, 0, 0}, {0.2f, 0.2f, 0.2f});
  Box("second", {-0.3f, 0, 0}, {0.2f, 0.2f, 0.2f});
  // The shot's Recorder runs before this, so "shot+first" is logged; the first box is still told
  // of the contact already being reported.
  shot.AddComponent<OnEnter>([&](Collider&) { scene.Destroy(shot); });
  EXPECT_EQ(Frame(), (Lines{"shot+first", "first+shot", "first-shot"}));
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(TriggerWorld::Of(scene).ContactCount(), 0u);
}

TEST_F(PhysicsFixture, ContactCallsMayDestroyTheOtherSideResizeAndAddColliders) {
  GameObject& tower = Circle("tower", {0, 0, 0}, 1);
  Box("enemy", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
  tower.AddComponent<OnEnter>([&](Collider& other) {
    scene.Destroy(other.gameObject());
    // The contacts of this frame are already settled, so the larger radius and the new box meet
    // only in the next one: late's near face is at 3.8, within 5.
    tower.GetComponent<Collider>()->SetRadius(5);
    Box("late", {4, 0, 0}, {0.2f, 0.2f, 0.2f});
  });
  // The enemy is destroyed before its own side is told: it hears nothing more.
  EXPECT_EQ(Frame(), (Lines{"tower+enemy", "tower-enemy"}));
  EXPECT_EQ(Frame(), (Lines{"tower+late", "late+tower"}));
}

TEST_F(PhysicsFixture, BehavioursOnTheObjectHearItsOwnColliderOnlyEvenWhenDisabled) {
  GameObject& unit = Circle("unit", {0, 0, 0}, 1);
  unit.GetComponent<Recorder>()->SetEnabled(false);
  GameObject& child = Box("child", {5, 0, 0}, {0.2f, 0.2f, 0.2f}, false, &unit);
  Box("other", {5, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
  // Two volumes of one object never touch each other.
  unit.AddComponent<Collider>().SetBox({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(Frame(), (Lines{"child+other", "other+child"}));
  child.SetLocalPosition({0, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"child-other", "other-child", "unit+child", "child+unit"}));
}

TEST_F(PhysicsFixture, BigRadiusOverManyCellsFindsEveryUnitInside) {
  TriggerWorld::Of(scene).SetCellSize(1);
  GameObject& big = Circle("big", {0.25f, 0, 0.25f}, 1);
  std::vector<GameObject*> units;
  for (int x = -30; x <= 30; x += 3)
    for (int z = -30; z <= 30; z += 3) units.push_back(&Box("u", {float(x), 0, float(z)}, {0.1f, 0.1f, 0.1f}));
  for (float radius : {6.0f, 40.0f, 12.5f, 0.5f}) {
    big.GetComponent<Collider>()->SetRadius(radius);
    scene.Step(0.1f);
    size_t inside = 0;
    for (GameObject* u : units) {
      const float dx = std::max(std::abs(u->localPosition().x - 0.25f) - 0.1f, 0.0f);
      const float dz = std::max(std::abs(u->localPosition().z - 0.25f) - 0.1f, 0.0f);
      if (dx * dx + dz * dz <= radius * radius) ++inside;
    }
    EXPECT_EQ(TriggerWorld::Of(scene).ContactCount(), inside) << radius;
  }
}

TEST_F(PhysicsFixture, TheWorldGoesWithItsSceneAndNewScenesGetTheirOwn) {
  Circle("a", {0, 0, 0}, 1);
  Circle("b", {0.5f, 0, 0}, 1);
  Frame();
  TriggerWorld* first = &TriggerWorld::Of(scene);
  EXPECT_EQ(first->Colliders().size(), 2u);
  auto other = std::make_unique<Scene>(time);
  // Each scene has its own world, so destroying the second scene must leave the first one's world
  // in place.
  EXPECT_NE(&TriggerWorld::Of(*other), first);
  EXPECT_TRUE(TriggerWorld::Of(*other).Colliders().empty());
  other.reset();
  EXPECT_EQ(&TriggerWorld::Of(scene), first);
}

TEST_F(PhysicsFixture, ScaleAndCentreOffsetPlaceTheVolume) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 1, 3});
  GameObject& unit = Circle("unit", {1, 0, 0}, 0.5f, true, &parent);
  Collider& c = *unit.GetComponent<Collider>();
  c.SetCenter({0, 0, 1});
  const ColliderVolume v = c.WorldVolume();
  EXPECT_EQ(v.center, (Vec3{12, 0, 3}));
  EXPECT_FLOAT_EQ(v.radius, 1.5f);
  c.SetBox({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(c.WorldVolume().halfExtents, (Vec3{1, 0.5f, 1.5f}));
}

// Which side files a contact depends on which volumes move and on the search in use: the contact
// goes on through such changes, and still ends once.
TEST_F(PhysicsFixture, AContactGoesOnWhenTheSearchOrAStaticFlagChanges) {
  TriggerWorld& world = TriggerWorld::Of(scene);
  GameObject& tile = Box("tile", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  tile.GetComponent<Collider>()->SetStatic(true);
  GameObject& range = Circle("range", {1, 0, 0}, 1);
  GameObject& shot = Circle("shot", {0.5f, 0, 0}, 0.1f);
  EXPECT_EQ(Frame(), (Lines{"tile+range", "range+tile", "tile+shot", "shot+tile", "range+shot", "shot+range"}));
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"every pair searched", [&] { world.SetAllPairsSearch(true); }},
      {"the grid again", [&] { world.SetAllPairsSearch(false); }},
      {"range static too", [&] { range.GetComponent<Collider>()->SetStatic(true); }},
      {"tile moving", [&] { tile.GetComponent<Collider>()->SetStatic(false); }},
      {"range moving", [&] { range.GetComponent<Collider>()->SetStatic(false); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_EQ(Frame(), Lines{}) << what;
    EXPECT_EQ(world.ContactCount(), 3u) << what;
  }
  shot.SetLocalPosition({5, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"tile-shot", "shot-tile", "range-shot", "shot-range"}));
  EXPECT_EQ(world.ContactCount(), 1u);
}

// An enemy's range, a tower's hit box and an enemy's hit box, all overlapping.
TEST_F(PhysicsFixture, TheLayerMatrixDecidesWhichContactsAreMade) {
  TriggerWorld& world = TriggerWorld::Of(scene);
  Circle("range", {0, 0, 0}, 2).SetLayer(10);
  Box("tower", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, true).SetLayer(9);
  GameObject& enemy = Box("enemy", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  enemy.SetLayer(8);
  world.SetLayerCollision(10, 8, false);
  world.SetLayerCollision(9, 8, false);
  EXPECT_FALSE(world.GetLayerCollision(8, 10));
  EXPECT_TRUE(world.GetLayerCollision(8, 8));
  EXPECT_EQ(Frame(), (Lines{"range+tower", "tower+range"}));
  // A contact the matrix now rules out ends like any other.
  world.SetLayerCollision(9, 10, false);
  EXPECT_EQ(Frame(), (Lines{"range-tower", "tower-range"}));
  world.SetLayerCollision(8, 10, true);
  EXPECT_EQ(Frame(), (Lines{"range+enemy", "enemy+range"}));
  enemy.SetLayer(9);
  EXPECT_EQ(Frame(), (Lines{"range-enemy", "enemy-range"}));
  enemy.SetLayer(40);  // not one of the 32 layers: meets nothing, even with every pair allowed
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) world.SetLayerCollision(a, b, true);
  EXPECT_FALSE(world.GetLayerCollision(40, 10));
  EXPECT_EQ(Frame(), (Lines{"range+tower", "tower+range"}));
}

// Pick boxes meet no layer, yet taps still find them through the ray mask.
TEST_F(PhysicsFixture, RayPicksIgnoreTheLayerMatrix) {
  TriggerWorld& world = TriggerWorld::Of(scene);
  GameObject& pick = Box("pick", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Circle("range", {0.5f, 0, 0}, 2).SetLayer(3);
  for (int layer = 0; layer < 32; ++layer) world.SetLayerCollision(0, layer, false);
  EXPECT_EQ(Frame(), Lines{});
  const auto hit = Raycast(world, {0, 10, 0}, {0, -1, 0}, LayerBit(0), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, pick.GetComponent<Collider>());
}

// A hit box with no behaviour that takes contacts is not called again; once a behaviour that
// takes them joins its object, it hears every later contact, entering and leaving.
TEST_F(PhysicsFixture, ABehaviourJoiningADeafObjectHearsItsContacts) {
  Circle("range", {0, 0, 0}, 1);
  GameObject& box = scene.CreateObject("box");
  box.SetLocalPosition({0.5f, 0, 0});
  box.AddComponent<Collider>().SetBox({0.25f, 0.25f, 0.25f});
  EXPECT_EQ(Frame(), Lines{"range+box"});
  box.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(Frame(), Lines{"range-box"});
  box.AddComponent<Recorder>(&log);
  box.SetLocalPosition({0.5f, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"range+box", "box+range"}));
  box.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(Frame(), (Lines{"range-box", "box-range"}));
}

namespace {
// Takes only one kind of contact call, and writes it down as Recorder does.
struct EntersOnly : Behaviour {
  Lines* out;
  explicit EntersOnly(Lines* o) : out(o) {}
  void OnTriggerEnter(Collider& other) override { out->push_back(gameObject().name + "+" + other.gameObject().name); }
};
struct ExitsOnly : Behaviour {
  Lines* out;
  explicit ExitsOnly(Lines* o) : out(o) {}
  void OnTriggerExit(Collider& other) override { out->push_back(gameObject().name + "-" + other.gameObject().name); }
};
struct Silent : Behaviour {};
}  // namespace

// Behaviours that take no calls of a kind are passed by from then on, each kind on its own: one
// that takes only enters still hears every enter, one that takes only exits every exit, and so
// does one behind more behaviours than the calls keep track of.
TEST_F(PhysicsFixture, BehavioursThatTakeOneKindOfCallHearEveryCallOfThatKind) {
  Circle("range", {0, 0, 0}, 1);
  GameObject& box = scene.CreateObject("box");
  box.SetLocalPosition({0.5f, 0, 0});
  box.AddComponent<Collider>().SetBox({0.25f, 0.25f, 0.25f});
  box.AddComponent<EntersOnly>(&log);
  box.AddComponent<ExitsOnly>(&log);
  for (int i = 0; i < 36; ++i) box.AddComponent<Silent>();
  box.AddComponent<Recorder>(&log);
  for (int round = 0; round < 3; ++round) {
    box.SetLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"range+box", "box+range", "box+range"})) << round;
    box.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"range-box", "box-range", "box-range"})) << round;
  }
}
