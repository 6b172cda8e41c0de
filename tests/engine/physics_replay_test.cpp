#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"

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

// Which of the layers in play meet, kept here apart from the world's own table.
struct LayerModel {
  std::array<std::array<bool, 32>, 32> meet;
  LayerModel() {
    for (auto& row : meet) row.fill(true);
  }
  void Set(TriggerWorld& world, int a, int b, bool collide) {
    meet[a][b] = meet[b][a] = collide;
    world.SetLayerCollision(a, b, collide);
  }
};

// The contacts a plain all-pairs check finds among the live colliders.
std::vector<Pair> AllPairs(const std::map<uint32_t, Collider*>& colliders, const LayerModel& layers) {
  std::vector<Collider*> live;
  for (auto& [id, c] : colliders)
    if (c->IsLive()) live.push_back(c);
  std::vector<Pair> pairs;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j)
      if ((live[i]->isTrigger() || live[j]->isTrigger()) && layers.meet[live[i]->layer()][live[j]->layer()] &&
          GroundOverlap(live[i]->WorldVolume(), live[j]->WorldVolume()))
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

struct Mix {
  const char* what;
  int layers;        // objects sit on layers 0 .. layers - 1 and now and then move to another
  float startApart;  // share of layer pairs that do not meet at the start
  int flips;         // layer pairs switched each frame
  float statics;     // share of colliders that are static: they never move, all else may change
  float stride = 1;           // how far a unit may step along each axis in a frame
  bool staticsChange = true;  // whether static colliders are switched, resized and so on too
  int count = 500;            // colliders at any time; a few dozen are tested pair by pair
  float side = 1;             // the area they wander in, as a share of the usual 13 x 30
  float offset = 0;           // how far from the origin that area lies, along both axes
};

std::ostream& operator<<(std::ostream& os, const Mix& m) { return os << m.what; }

struct ReplayTest : ::testing::TestWithParam<Mix> {
  FrameTime time;
  Scene scene{time};
};

}  // namespace

// Colliders of every kind (500 unless the mix says) wander (unless static), resize, switch off and on, change layer,
// and die and are replaced, for 80 frames, while the layer matrix changes: the trigger world
// reports exactly what an all-pairs check predicts, in its order.
TEST_P(ReplayTest, BroadPhaseAgreesWithBruteForceOverManyFrames) {
  const Mix& mix = GetParam();
  TriggerWorld& world = TriggerWorld::Of(scene);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::uniform_int_distribution<int> layerOf(0, mix.layers - 1);
  LayerModel layers;
  for (int a = 0; a < mix.layers; ++a)
    for (int b = a; b < mix.layers; ++b)
      if (unit(rng) < mix.startApart) layers.Set(world, a, b, false);
  std::vector<Event> events;
  std::map<uint32_t, Collider*> colliders;
  GameObject& grounds = scene.CreateObject("grounds");
  grounds.SetLocalPosition({0.5f, 0, -0.5f});
  // Replacements join the statics only where statics change.
  auto spawn = [&](bool mayBeStatic) {
    GameObject& o = scene.CreateObject("u", unit(rng) < 0.5f ? &grounds : nullptr);
    o.SetLocalPosition({mix.offset + 13 * mix.side * unit(rng), 0, mix.offset - 30 * mix.side * unit(rng)});
    o.SetLayer(layerOf(rng));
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
    c.SetTrigger(unit(rng) < 0.5f);
    c.SetStatic(unit(rng) < mix.statics && mayBeStatic);
    colliders[c.id()] = &c;
  };
  for (int i = 0; i < mix.count; ++i) spawn(true);
  std::vector<Pair> contacts;
  std::vector<uint32_t> destroyed;  // removed at the end of the frame
  size_t totalEvents = 0;
  for (int frame = 0; frame < 80; ++frame) {
    for (auto& [id, c] : colliders) {
      GameObject& o = c->gameObject();
      const Vec3 step = Vec3{unit(rng) - 0.5f, 0, unit(rng) - 0.5f} * mix.stride;
      if (!c->isStatic()) o.SetLocalPosition(o.localPosition() + step);
      const float roll = unit(rng);
      if (c->isStatic() && !mix.staticsChange) continue;
      if (roll < 0.02f) {
        c->SetEnabled(!c->enabled());
      } else if (roll < 0.03f) {
        o.SetActive(!o.activeSelf());
      } else if (roll < 0.05f && c->shape() == ColliderShape::Circle) {
        c->SetRadius(c->radius() * (0.5f + unit(rng)));
      } else if (roll < 0.06f) {
        scene.Destroy(o);
        destroyed.push_back(id);
      } else if (roll < 0.07f) {
        o.SetLayer(layerOf(rng));
      }
    }
    for (int k = 0; k < mix.flips; ++k) {
      const int a = layerOf(rng), b = layerOf(rng);
      layers.Set(world, a, b, !layers.meet[a][b]);
    }
    const std::vector<Pair> after = AllPairs(colliders, layers);
    const std::vector<Event> expected = Expected(contacts, after, colliders);
    events.clear();
    scene.Step(0.1f);
    ASSERT_EQ(events, expected) << "frame " << frame;
    ASSERT_EQ(world.ContactCount(), after.size()) << "frame " << frame;
    totalEvents += events.size();
    contacts = after;
    for (uint32_t id : destroyed) colliders.erase(id);
    destroyed.clear();
    while (colliders.size() < static_cast<size_t>(mix.count)) spawn(mix.staticsChange);
  }
  EXPECT_GT(totalEvents, static_cast<size_t>(40 * mix.count));
}

INSTANTIATE_TEST_SUITE_P(Layers, ReplayTest,
                         ::testing::Values(Mix{"one layer, every pair meets", 1, 0, 0, 0},
                                           Mix{"eight layers, every pair meets", 8, 0, 0, 0},
                                           Mix{"eight layers, a changing matrix", 8, 0.5f, 2, 0},
                                           Mix{"half of them static, one layer", 1, 0, 0, 0.5f},
                                           Mix{"half of them static, a changing matrix", 8, 0.5f, 2, 0.5f},
                                           Mix{"half of them static and left alone, creeping", 8, 0.5f, 0, 0.5f, 0.1f, false},
                                           Mix{"a quiet round: a few dozen, a changing matrix", 4, 0.3f, 1, 0.3f, 1, true, 40, 0.3f},
                                           Mix{"far out, where floats are a quarter apart", 4, 0.3f, 1, 0.3f, 1, true, 200, 1, 3e6f},
                                           Mix{"farther out, where floats are two apart", 4, 0.3f, 1, 0.3f, 1, true, 200, 1, 2e7f}));
