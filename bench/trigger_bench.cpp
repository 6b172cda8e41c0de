// One contact phase of a battlefield-sized scene on a 13 x 30 map. ContactPhase: small moving
// volumes (hit boxes, shots) plus 200 range volumes of radius 2 to 3, all on one layer, spread over
// the map, packed along a winding road as enemies walk it, or all crowded into one spot.
// GameLayers: the game's own set of volumes on their own layers, with the full layer matrix or
// with only the pairs the game reads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/broad_phase.h"
#include "engine/contact_set.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "support/endless_battle.h"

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
      c.SetTrigger(true);
      if (i < kRanges)
        c.SetCircle(2 + unit(rng));
      else if (i % 3 == 0)
        c.SetCircle(0.1f);
      else
        c.SetBox({0.3f, 0.5f, 0.3f});
      if (layout == kSpread) o.SetLocalPosition({kWidth * unit(rng), 0, -kDepth * unit(rng)});
      if (layout == kRoad) o.SetLocalPosition(OnRoad(unit(rng), unit(rng) - 0.5f));
      if (layout == kCrowd) o.SetLocalPosition({5 + 3 * unit(rng), 0, -10 - 3 * unit(rng)});
      movers.push_back(&o);
    }
  }
  // A walking pace: about 1.8 units per second at 60 frames per second.
  void Walk() {
    std::uniform_real_distribution<float> step(-0.03f, 0.03f);
    for (GameObject* o : movers) o->SetLocalPosition(o->localPosition() + Vec3{step(rng), 0, step(rng)});
  }
};

// Times the contact phase alone: the units walk between phases, off the clock.
template <class Field>
TriggerWorld& TimeContactPhases(benchmark::State& state, Field& field) {
  TriggerWorld& world = TriggerWorld::Of(field.scene);
  world.Step();
  for (auto _ : state) {
    state.PauseTiming();
    field.Walk();
    state.ResumeTiming();
    world.Step();
  }
  return world;
}

void ContactPhase(benchmark::State& state) {
  const int small = static_cast<int>(state.range(0));
  Battlefield field(small, static_cast<Layout>(state.range(1)), static_cast<float>(state.range(2)));
  TriggerWorld& world = TimeContactPhases(state, field);
  const double colliders = small + kRanges;
  state.counters["colliders"] = colliders;
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["per_collider"] =
      benchmark::Counter(colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each enemy brings a range, a hit box and a pick box (for taps only), each tower a range and a hit
// box; add the two road ends and the shots in flight.
enum GameLayer {
  kPick = 0,
  kEnemyHit = 8,
  kTowerHit = 9,
  kEnemyRange = 10,
  kTowerRange = 11,
  kRoadEnd = 12,
  kShot = 13
};

constexpr int kTowers = 200, kShots = 200;

void ReadOnlyWhatTheGameReads(TriggerWorld& world) {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) world.SetLayerCollision(a, b, false);
  const int meets[][2] = {{kEnemyRange, kTowerHit},
                          {kTowerRange, kEnemyHit},
                          {kRoadEnd, kEnemyHit},
                          {kShot, kEnemyHit},
                          {kShot, kTowerHit}};
  for (const auto& pair : meets) world.SetLayerCollision(pair[0], pair[1], true);
}

struct GameField {
  FrameTime time;
  Scene scene{time};
  std::vector<GameObject*> movers;  // enemies and shots
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> unit{0, 1};

  GameField(int enemies, Layout layout, bool onlyGamePairs) {
    TriggerWorld& world = TriggerWorld::Of(scene);
    if (onlyGamePairs) ReadOnlyWhatTheGameReads(world);
    GameObject& grounds = scene.CreateObject("Grounds");
    for (int i = 0; i < enemies; ++i) {
      GameObject& enemy = scene.CreateObject("enemy", &grounds);
      enemy.SetLocalPosition(layout == kRoad ? OnRoad(unit(rng), unit(rng) - 0.5f) : InCrowd());
      Part(enemy, kEnemyRange, true).SetCircle(1 + 2 * unit(rng));
      Part(enemy, kEnemyHit, true).SetBox({0.3f, 0.5f, 0.3f});
      Part(enemy, kPick, false).SetBox({0.4f, 0.8f, 0.4f});
      movers.push_back(&enemy);
    }
    for (int i = 0; i < kTowers; ++i) {
      GameObject& tower = scene.CreateObject("tower", &grounds);
      tower.SetLocalPosition({std::floor(kWidth * unit(rng)) + 0.5f, 0, -std::floor(kDepth * unit(rng)) - 0.5f});
      Part(tower, kTowerRange, true).SetCircle(2 + unit(rng));
      Part(tower, kTowerHit, true).SetBox({0.5f, 0.5f, 0.5f});
    }
    for (float t : {0.0f, 1.0f}) {
      GameObject& end = scene.CreateObject("end", &grounds);
      end.SetLocalPosition(OnRoad(t, 0));
      Part(end, kRoadEnd, true).SetBox({0.5f, 0.5f, 0.5f});
    }
    for (int i = 0; i < kShots; ++i) {
      GameObject& shot = scene.CreateObject("shot", &grounds);
      shot.SetLocalPosition(movers[static_cast<size_t>(i) % movers.size()]->localPosition() + Vec3{0.5f, 1, 0});
      Part(shot, kShot, true).SetBox({0.1f, 0.1f, 0.1f});
      movers.push_back(&shot);
    }
  }
  Vec3 InCrowd() { return {5 + 3 * unit(rng), 0, -10 - 3 * unit(rng)}; }
  // A child object holding one volume, as the game's prefabs do; it hears its own contacts.
  Collider& Part(GameObject& owner, int layer, bool trigger) {
    GameObject& part = scene.CreateObject("part", &owner);
    part.SetLayer(layer);
    part.AddComponent<Listener>();
    Collider& c = part.AddComponent<Collider>();
    c.SetTrigger(trigger);
    return c;
  }
  void Walk() {
    std::uniform_real_distribution<float> step(-0.03f, 0.03f);
    for (GameObject* o : movers) o->SetLocalPosition(o->localPosition() + Vec3{step(rng), 0, step(rng)});
  }
};

void GameLayers(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  GameField field(enemies, static_cast<Layout>(state.range(1)), state.range(2) != 0);
  TriggerWorld& world = TimeContactPhases(state, field);
  const double colliders = static_cast<double>(world.Colliders().size());
  state.counters["colliders"] = colliders;
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["per_collider"] =
      benchmark::Counter(colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Consecutive frames of the settled battle of the battle benchmark (5,000 enemies, 200 towers), as
// the contact phase sees them: the moving volumes that can meet moving ones, which the moving grid
// files every frame, and every frame's contacts, static ones included, filed by owner. The battle
// is gone once they are taken, so the colliders in the contact sets are only names, never read.
struct BattleFrames {
  static constexpr int kFrames = 8;
  LayerMatrix layers;
  std::vector<std::vector<ColliderVolume>> meeting;
  std::vector<ContactSet> contacts;
  std::vector<size_t> contactCounts;

  static const BattleFrames& Get() {
    static const BattleFrames frames;
    return frames;
  }

 private:
  BattleFrames() {
    EndlessBattle battle(5000, 200);
    GameFixture& fx = battle.fixture();
    fx.Frames(600);
    TriggerWorld& world = TriggerWorld::Of(fx.scene());
    for (int a = 0; a < LayerMatrix::kLayers; ++a)
      for (int b = a; b < LayerMatrix::kLayers; ++b) layers.Set(a, b, world.GetLayerCollision(a, b));
    for (int f = 0; f < kFrames; ++f) {
      fx.Frames(1);
      Take(world);
    }
  }

  // Ids in the world's order, which is the order colliders joined; a collider met again keeps its
  // id unless it has since joined anew (a pooled object back in play).
  void Take(TriggerWorld& world) {
    std::vector<Collider*> colliders;
    std::vector<uint32_t> ids;
    std::vector<ColliderVolume> volumes;
    uint32_t movingLayers = 0;
    for (Collider* c : world.Colliders()) {
      if (!c->IsLive() || layers.Row(c->layer()) == 0 || (c->shape() == ColliderShape::Circle && c->radius() == 0))
        continue;
      auto [known, added] = ids_.try_emplace(c, nextId_);
      if (!added && !ids.empty() && known->second <= ids.back()) known->second = nextId_;
      if (known->second == nextId_) ++nextId_;
      colliders.push_back(c);
      ids.push_back(known->second);
      volumes.push_back(c->WorldVolume());
      if (!c->isStatic()) movingLayers |= LayerBit(c->layer());
    }
    std::vector<ColliderVolume>& frame = meeting.emplace_back();
    for (size_t k = 0; k < volumes.size(); ++k)
      if (!colliders[k]->isStatic() && (layers.Row(volumes[k].layer) & movingLayers) != 0) frame.push_back(volumes[k]);
    std::vector<uint64_t> pairs;
    BroadPhase(2).FindPairs(volumes, pairs, layers);
    ContactSet& set = contacts.emplace_back();
    uint32_t owner = ~0u;
    for (uint64_t pair : pairs) {
      const auto i = static_cast<uint32_t>(pair >> 32), j = static_cast<uint32_t>(pair);
      if (i != owner) set.AddOwner(ids[i], colliders[owner = i]);
      set.AddPartner(ids[j], colliders[j]);
    }
    contactCounts.push_back(set.OpenCount());
  }

  std::unordered_map<Collider*, uint32_t> ids_;
  uint32_t nextId_ = 1;
};

// The moving grid of one battle frame after another, in the cell size the game uses.
void BattleFindPairs(benchmark::State& state) {
  const BattleFrames& frames = BattleFrames::Get();
  BroadPhase broad(2);
  std::vector<uint64_t> pairs;
  size_t frame = 0, volumes = 0, found = 0;
  for (auto _ : state) {
    const auto& meeting = frames.meeting[frame++ % frames.meeting.size()];
    broad.FindPairs(meeting, pairs, frames.layers);
    volumes += meeting.size();
    found += pairs.size();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["volumes"] = static_cast<double>(volumes) / n;
  state.counters["pairs"] = static_cast<double>(found) / n;
}

// Each frame's contacts against the last frame's.
void BattleContactDiff(benchmark::State& state) {
  const BattleFrames& frames = BattleFrames::Get();
  ContactChanges changes;
  size_t frame = 0, contacts = 0, enters = 0, exits = 0;
  for (auto _ : state) {
    const size_t f = frame++ % (frames.contacts.size() - 1);
    DiffContacts(frames.contacts[f], frames.contacts[f + 1], changes);
    contacts += frames.contactCounts[f + 1];
    enters += changes.enters.size();
    exits += changes.exits.size();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(contacts) / n;
  state.counters["enters"] = static_cast<double>(enters) / n;
  state.counters["exits"] = static_cast<double>(exits) / n;
}

}  // namespace

BENCHMARK(BattleFindPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleContactDiff)->Unit(benchmark::kMicrosecond);

BENCHMARK(ContactPhase)
    ->ArgNames({"small", "layout", "cell"})
    ->ArgsProduct({{1000, 5000}, {kSpread, kRoad, kCrowd}, {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// matrix 0: every pair of layers meets, as before there was a matrix; matrix 1: only the pairs the
// game reads. With every pair meeting, 5,000 crowded enemies make tens of millions of contacts and
// take gigabytes, so that case is left out.
BENCHMARK(GameLayers)
    ->ArgNames({"enemies", "layout", "matrix"})
    ->ArgsProduct({{1000}, {kRoad, kCrowd}, {0, 1}})
    ->ArgsProduct({{5000}, {kRoad}, {0, 1}})
    ->Args({5000, kCrowd, 1})
    ->Unit(benchmark::kMicrosecond);
