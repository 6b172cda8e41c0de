#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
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
  Scene scene{time};

  GameObject& Circle(const char* name, Vec3 at, float radius, bool trigger = true, GameObject* parent = nullptr) {
    GameObject& o = Make(name, at, parent);
    Collider& c = o.AddComponent<Collider>();
    c.SetCircle(radius);
    c.isTrigger = trigger;
    return o;
  }
  GameObject& Box(const char* name, Vec3 at, Vec3 half, bool trigger = false, GameObject* parent = nullptr) {
    GameObject& o = Make(name, at, parent);
    Collider& c = o.AddComponent<Collider>();
    c.SetBox(half);
    c.isTrigger = trigger;
    return o;
  }
  GameObject& Make(const char* name, Vec3 at, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.localPosition = at;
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
  box.localPosition.x = 1.2f;
  EXPECT_EQ(Frame(), (Lines{"range+box", "box+range"}));
  for (float x : {1.0f, 0.0f, -1.1f}) {
    box.localPosition.x = x;
    EXPECT_EQ(Frame(), Lines{}) << x;
  }
  box.localPosition.x = -1.3f;
  EXPECT_EQ(Frame(), (Lines{"range-box", "box-range"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsFixture, OnlyContactsWithATriggerAreReported) {
  Circle("a", {0, 0, 0}, 1, false);
  Circle("b", {0.5f, 0, 0}, 1, false);
  EXPECT_EQ(Frame(), Lines{});
  Circle("c", {1, 0, 0}, 0.1f, true);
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
  unit.localPosition.z = -2.5f;
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsFixture, ContactsEndWhenAColliderGoesAway) {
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
    Frame();
  }
}

// A delayed destroy comes due after the contact phase: the partner hears of it as the object is
// removed, while its collider can still be read.
TEST_F(PhysicsFixture, DelayedDestroyEndsContactsAtRemoval) {
  Circle("range", {0, 0, 0}, 2);
  GameObject& shot = Circle("shot", {0.5f, 0, 0}, 0.1f);
  Frame();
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
  child.localPosition = {0, 0, 0};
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
      const float dx = std::max(std::abs(u->localPosition.x - 0.25f) - 0.1f, 0.0f);
      const float dz = std::max(std::abs(u->localPosition.z - 0.25f) - 0.1f, 0.0f);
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
  EXPECT_NE(&TriggerWorld::Of(*other), first);
  EXPECT_TRUE(TriggerWorld::Of(*other).Colliders().empty());
  other.reset();
  EXPECT_EQ(&TriggerWorld::Of(scene), first);
}

TEST_F(PhysicsFixture, ScaleAndCentreOffsetPlaceTheVolume) {
  GameObject& parent = scene.CreateObject("parent");
  parent.localPosition = {10, 0, 0};
  parent.localScale = {2, 1, 3};
  GameObject& unit = Circle("unit", {1, 0, 0}, 0.5f, true, &parent);
  Collider& c = *unit.GetComponent<Collider>();
  c.center = {0, 0, 1};
  const ColliderVolume v = c.WorldVolume();
  EXPECT_EQ(v.center, (Vec3{12, 0, 3}));
  EXPECT_FLOAT_EQ(v.radius, 1.5f);
  c.SetBox({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(c.WorldVolume().halfExtents, (Vec3{1, 0.5f, 1.5f}));
}

namespace {

struct Event {
  uint32_t receiver, other;
  bool enter;
  friend bool operator==(const Event&, const Event&) = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << e.receiver << (e.enter ? "+" : "-") << e.other;
}

// Logs contacts by collider id; every object of the replay has one collider.
struct IdRecorder : Behaviour {
  std::vector<Event>* out;
  explicit IdRecorder(std::vector<Event>* o) : out(o) {}
  void OnTriggerEnter(Collider& other) override { out->push_back({Own(), other.id(), true}); }
  void OnTriggerExit(Collider& other) override { out->push_back({Own(), other.id(), false}); }
  uint32_t Own() const { return gameObject().GetComponent<Collider>()->id(); }
};

using Pair = std::pair<uint32_t, uint32_t>;

// The contacts a plain all-pairs check finds among the live colliders.
std::vector<Pair> AllPairs(const std::map<uint32_t, Collider*>& colliders) {
  std::vector<Collider*> live;
  for (auto& [id, c] : colliders)
    if (c->IsLive()) live.push_back(c);
  std::vector<Pair> pairs;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j)
      if ((live[i]->isTrigger || live[j]->isTrigger) && GroundOverlap(live[i]->WorldVolume(), live[j]->WorldVolume()))
        pairs.push_back({live[i]->id(), live[j]->id()});
  return pairs;
}

// Exits, then enters, in pair order, first side then second; a destroyed object hears nothing.
std::vector<Event> Expected(const std::vector<Pair>& before, const std::vector<Pair>& after,
                            const std::map<uint32_t, Collider*>& colliders) {
  std::vector<Pair> exits, enters;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(exits));
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(enters));
  std::vector<Event> events;
  auto tell = [&](uint32_t receiver, uint32_t other, bool enter) {
    if (!colliders.at(receiver)->gameObject().IsDestroyed()) events.push_back({receiver, other, enter});
  };
  for (auto [a, b] : exits) {
    tell(a, b, false);
    tell(b, a, false);
  }
  for (auto [a, b] : enters) {
    tell(a, b, true);
    tell(b, a, true);
  }
  return events;
}

}  // namespace

// 500 colliders of every kind wander, resize, switch off and on, and die and are replaced, for
// 80 frames: the trigger world reports exactly what an all-pairs check predicts, in its order.
TEST_F(PhysicsFixture, BroadPhaseAgreesWithBruteForceOverManyFrames) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Event> events;
  std::map<uint32_t, Collider*> colliders;
  GameObject& grounds = scene.CreateObject("grounds");
  grounds.localPosition = {0.5f, 0, -0.5f};
  auto spawn = [&] {
    GameObject& o = scene.CreateObject("u", unit(rng) < 0.5f ? &grounds : nullptr);
    o.localPosition = {13 * unit(rng), 0, -30 * unit(rng)};
    o.AddComponent<IdRecorder>(&events);
    Collider& c = o.AddComponent<Collider>();
    const float kind = unit(rng);
    if (kind < 0.02f)
      c.SetCircle(15 + 10 * unit(rng));
    else if (kind < 0.22f)
      c.SetCircle(2 + unit(rng));
    else if (kind < 0.6f)
      c.SetCircle(0.1f + 0.3f * unit(rng));
    else
      c.SetBox({0.1f + 0.3f * unit(rng), 0.5f, 0.1f + 0.3f * unit(rng)});
    c.isTrigger = unit(rng) < 0.5f;
    colliders[c.id()] = &c;
  };
  for (int i = 0; i < 500; ++i) spawn();
  std::vector<Pair> contacts;
  std::vector<uint32_t> destroyed;  // removed at the end of the frame
  size_t totalEvents = 0;
  for (int frame = 0; frame < 80; ++frame) {
    for (auto& [id, c] : colliders) {
      GameObject& o = c->gameObject();
      o.localPosition += Vec3{unit(rng) - 0.5f, 0, unit(rng) - 0.5f};
      const float roll = unit(rng);
      if (roll < 0.02f) {
        c->SetEnabled(!c->enabled());
      } else if (roll < 0.03f) {
        o.SetActive(!o.activeSelf());
      } else if (roll < 0.05f && c->shape() == ColliderShape::Circle) {
        c->SetRadius(c->radius() * (0.5f + unit(rng)));
      } else if (roll < 0.06f) {
        scene.Destroy(o);
        destroyed.push_back(id);
      }
    }
    const std::vector<Pair> after = AllPairs(colliders);
    const std::vector<Event> expected = Expected(contacts, after, colliders);
    events.clear();
    scene.Step(0.1f);
    ASSERT_EQ(events, expected) << "frame " << frame;
    ASSERT_EQ(TriggerWorld::Of(scene).ContactCount(), after.size()) << "frame " << frame;
    totalEvents += events.size();
    contacts = after;
    for (uint32_t id : destroyed) colliders.erase(id);
    destroyed.clear();
    while (colliders.size() < 500) spawn();
  }
  EXPECT_GT(totalEvents, 10000u);
}
