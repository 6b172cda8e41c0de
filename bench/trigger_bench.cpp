// One contact phase of a battlefield-sized scene: small moving volumes (hit boxes, shots) plus
// 200 range volumes of radius 2 to 3, spread over a 13 x 30 map, packed along a winding road
// as enemies walk it, or all crowded into one spot.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"

namespace {

enum Layout { kSpread, kRoad, kCrowd };

constexpr int kRanges = 200;
constexpr float kWidth = 13, kDepth = 30;

// The road: across the map and back, five times, each leg one sixth of the depth further down.
Vec3 OnRoad(float t, float side) {
  const float legs = 5 * t, leg = std::floor(legs), along = legs - leg;
  const float x = static_cast<int>(leg) % 2 == 0 ? along * kWidth : (1 - along) * kWidth;
  return {x + side, 0, -(leg + 0.5f) * kDepth / 6 + side};
}

struct Listener : Behaviour {
  int contacts = 0;
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnTriggerExit(Collider&) override { --contacts; }
};

struct Battlefield {
  FrameTime time;
  Scene scene{time};
  std::vector<GameObject*> movers;
  std::mt19937 rng{42};

  Battlefield(int small, Layout layout, float cellSize) {
    TriggerWorld::Of(scene).SetCellSize(cellSize);
    GameObject& grounds = scene.CreateObject("Grounds");
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < small + kRanges; ++i) {
      GameObject& o = scene.CreateObject("unit", &grounds);
      o.AddComponent<Listener>();
      Collider& c = o.AddComponent<Collider>();
      c.isTrigger = true;
      if (i < kRanges)
        c.SetCircle(2 + unit(rng));
      else if (i % 3 == 0)
        c.SetCircle(0.1f);
      else
        c.SetBox({0.3f, 0.5f, 0.3f});
      if (layout == kSpread) o.localPosition = {kWidth * unit(rng), 0, -kDepth * unit(rng)};
      if (layout == kRoad) o.localPosition = OnRoad(unit(rng), unit(rng) - 0.5f);
      if (layout == kCrowd) o.localPosition = {5 + 3 * unit(rng), 0, -10 - 3 * unit(rng)};
      movers.push_back(&o);
    }
  }
  // A walking pace: about 1.8 units per second at 60 frames per second.
  void Walk() {
    std::uniform_real_distribution<float> step(-0.03f, 0.03f);
    for (GameObject* o : movers) o->localPosition += Vec3{step(rng), 0, step(rng)};
  }
};

void ContactPhase(benchmark::State& state) {
  const int small = static_cast<int>(state.range(0));
  Battlefield field(small, static_cast<Layout>(state.range(1)), static_cast<float>(state.range(2)));
  TriggerWorld& world = TriggerWorld::Of(field.scene);
  world.Step();
  for (auto _ : state) {
    state.PauseTiming();
    field.Walk();
    state.ResumeTiming();
    world.Step();
  }
  const double colliders = small + kRanges;
  state.counters["colliders"] = colliders;
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["per_collider"] =
      benchmark::Counter(colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ContactPhase)
    ->ArgNames({"small", "layout", "cell"})
    ->ArgsProduct({{1000, 5000}, {kSpread, kRoad, kCrowd}, {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);
