// Shots aimed at their targets (Collider::SetAim) against the same shots searched among every
// pair: a behaviour that takes no notice of a shot's other contacts while its aim holds must get
// exactly the calls it would get if the shot had no aim, frame by frame and in the same order,
// however the aim ends (its upholder destroyed between frames, at the end of a frame or by a
// contact call in the middle of a delivery; the aim taken back between frames or by a call).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"

namespace {

using Lines = std::vector<std::string>;
constexpr int kUnitLayer = 1, kRangeLayer = 2, kShotLayer = 3;

// What a shot is aimed at and what it stands on, kept by the battle (not on the shot), so calls
// about a shot whose object is going can still ask it.
struct ShotState {
  uint32_t aimId = 0;
  Ref<GameObject> upholder;
  bool takenBack = false;
  bool landed = false;  // on its aim: a shot that is gone stands as it went
  bool Standing() const { return landed || (!takenBack && upholder && !upholder->IsDestroyed()); }
  // While it stands, only the contact with its aim counts.
  bool Heeds(const Collider& other) const { return !Standing() || other.id() == aimId; }
};

class Battle;

// A kill in flight: the first contact it heeds ends it.
struct Shot : Behaviour {
  Battle* battle = nullptr;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// On units and ranges: writes down every call the other side heeds. A range that a unit enters or
// leaves may, now and then, destroy a unit (whose shots then stand on nothing) or take a shot's
// aim back.
struct Journal : Behaviour {
  Battle* battle = nullptr;
  bool isRange = false;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

uint32_t Mix(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ h >> 12;
}

// One battle: units wandering, static ranges and tower boxes, shots flying at units and towers.
// Two battles made with the same seed make the same moves; only the search differs.
class Battle {
 public:
  // `units` wander at any time; `shots` fly off every frame.
  Battle(bool allPairs, uint32_t seed, int units, int shots) : unitCount_(units), shotsPerFrame_(shots), rng_(seed) {
    TriggerWorld& world = TriggerWorld::Of(scene_);
    world.SetAllPairsSearch(allPairs);
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) world.SetLayerCollision(a, b, false);
    world.SetLayerCollision(kUnitLayer, kUnitLayer, true);
    world.SetLayerCollision(kUnitLayer, kRangeLayer, true);
    world.SetLayerCollision(kUnitLayer, kShotLayer, true);
    for (int i = 0; i < 16; ++i) Static("r", true, 1.2f + Uniform());
    for (int i = 0; i < 10; ++i) Static("t", false, 0.4f);
    for (int i = 0; i < unitCount_; ++i) AddUnit();
  }

  // One frame: moves and the events between frames, then the scene's step. Returns its calls.
  Lines Frame() {
    ++frame_;
    for (GameObject* u : Alive(units_))
      u->SetLocalPosition(Clamp(u->localPosition() + Vec3{Uniform() - 0.5f, 0, Uniform() - 0.5f} * 0.3f));
    FlyShots();
    Between();
    log_.clear();
    scene_.Step(0.1f);
    return log_;
  }

  void Note(const std::string& line) { log_.push_back(line); }
  ShotState* ShotOf(const Collider& c) {
    auto it = shots_.find(c.id());
    return it == shots_.end() ? nullptr : &it->second;
  }
  // Inside a range's call: maybe destroy a unit, maybe take a shot's aim back.
  void Act(const Collider& range, const Collider& unit) {
    const uint32_t h = Mix(range.id(), unit.id(), static_cast<uint32_t>(frame_));
    if (h % 13 == 0) {
      std::vector<GameObject*> alive = Alive(units_);
      if (!alive.empty()) {
        scene_.Destroy(*alive[h / 13 % alive.size()]);
        ++killedInCalls;
      }
    }
    if (h % 17 == 1) TakeBackOne(h / 17);
  }

  int killedInCalls = 0, takenBackInCalls = 0, hits = 0, fizzles = 0;

 private:
  static constexpr float kSide = 11;

  float Uniform() { return std::uniform_real_distribution<float>(0, 1)(rng_); }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  static Vec3 Clamp(Vec3 p) {
    p.x = std::min(std::max(p.x, 0.0f), kSide);
    p.z = std::min(std::max(p.z, -kSide), 0.0f);
    return p;
  }
  Vec3 Anywhere() { return {kSide * Uniform(), 0, -kSide * Uniform()}; }
  static std::vector<GameObject*> Alive(const std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& r : list)
      if (r && !r->IsDestroyed()) alive.push_back(r.get());
    return alive;
  }

  GameObject& Named(const char* kind, int layer) {
    GameObject& o = scene_.CreateObject(kind + std::to_string(names_++));
    o.SetLayer(layer);
    return o;
  }
  void Static(const char* kind, bool range, float size) {
    GameObject& o = Named(kind, range ? kRangeLayer : kUnitLayer);
    o.SetLocalPosition(Anywhere());
    auto& journal = o.AddComponent<Journal>();
    journal.battle = this;
    journal.isRange = range;
    Collider& c = o.AddComponent<Collider>();
    if (range)
      c.SetCircle(size);
    else
      c.SetBox({size, 0.5f, size});
    c.SetTrigger(true);
    c.SetStatic(true);
    if (!range) towers_.push_back(&c);
  }
  void AddUnit() {
    GameObject& o = Named("u", kUnitLayer);
    o.SetLocalPosition(Anywhere());
    o.AddComponent<Journal>().battle = this;
    Collider& c = o.AddComponent<Collider>();
    c.SetBox({0.3f, 0.5f, 0.3f});
    c.SetTrigger(Uniform() < 0.5f);
    units_.push_back(o.ref());
  }
  // From a unit (its upholder) at another unit or a tower.
  void AddShot() {
    std::vector<GameObject*> alive = Alive(units_);
    if (alive.size() < 2) return;
    GameObject& from = *alive[Pick(alive.size())];
    Collider* aim = Uniform() < 0.2f ? towers_[Pick(towers_.size())] : alive[Pick(alive.size())]->GetComponent<Collider>();
    if (&aim->gameObject() == &from) return;
    GameObject& o = Named("s", kShotLayer);
    o.SetLocalPosition(from.localPosition());
    o.AddComponent<Shot>().battle = this;
    Collider& c = o.AddComponent<Collider>();
    c.SetBox({0.1f, 0.1f, 0.1f});
    c.SetTrigger(true);
    c.SetAim(aim, &from);
    shots_[c.id()] = {aim->id(), from.ref(), false};
    flying_.push_back({o.ref(), aim->gameObject().ref(), Vec3{}});
  }
  void TakeBackOne(uint32_t which) {
    std::vector<Flight*> standing;
    for (Flight& f : flying_)
      if (f.shot && !f.shot->IsDestroyed() && shots_[f.shot->GetComponent<Collider>()->id()].Standing())
        standing.push_back(&f);
    if (standing.empty()) return;
    Collider& c = *standing[which % standing.size()]->shot->GetComponent<Collider>();
    c.SetAim(nullptr);
    shots_[c.id()].takenBack = true;
    ++takenBackInCalls;
  }

  struct Flight {
    Ref<GameObject> shot, aim;
    Vec3 heading;  // kept once the aim is gone
  };
  void FlyShots() {
    for (Flight& f : flying_) {
      if (!f.shot || f.shot->IsDestroyed()) continue;
      const Vec3 at = f.shot->localPosition();
      if (f.aim && !f.aim->IsDestroyed()) {
        const Vec3 way = f.aim->localPosition() - at;
        const float d = way.Length();
        f.heading = d > 0 ? way * (1 / d) : Vec3{};
      }
      f.shot->SetLocalPosition(at + f.heading * 0.45f);
    }
    std::erase_if(flying_, [](const Flight& f) { return !f.shot; });
  }
  // Units fall (at once or at the end of the frame), aims are taken back, new units and shots come.
  void Between() {
    for (GameObject* u : Alive(units_))
      if (Uniform() < 0.015f) scene_.Destroy(*u, Uniform() < 0.5f ? 0.0f : 0.05f);
    if (Uniform() < 0.5f) {
      const uint32_t which = static_cast<uint32_t>(Pick(1000));
      TakeBackOne(which);
    }
    while (Alive(units_).size() < static_cast<size_t>(unitCount_)) AddUnit();
    std::erase_if(units_, [](const Ref<GameObject>& r) { return !r; });
    for (int i = 0; i < shotsPerFrame_; ++i) AddShot();
  }

  int unitCount_, shotsPerFrame_;
  FrameTime time_;
  Scene scene_{time_};
  std::mt19937 rng_;
  int frame_ = 0, names_ = 0;
  Lines log_;
  std::vector<Ref<GameObject>> units_;
  std::vector<Collider*> towers_;
  std::vector<Flight> flying_;
  std::map<uint32_t, ShotState> shots_;
};

void Shot::OnTriggerEnter(Collider& other) {
  ShotState* state = battle->ShotOf(*gameObject().GetComponent<Collider>());
  if (!state->Heeds(other)) return;
  const bool hit = state->Standing();
  state->landed = hit;
  battle->Note(gameObject().name + (hit ? " hits " : " fizzles on ") + other.gameObject().name);
  ++(hit ? battle->hits : battle->fizzles);
  scene().Destroy(gameObject());
}

void Shot::OnTriggerExit(Collider& other) {
  if (battle->ShotOf(*gameObject().GetComponent<Collider>())->Heeds(other))
    battle->Note(gameObject().name + "-" + other.gameObject().name);
}

void Journal::OnTriggerEnter(Collider& other) {
  const Collider& own = *gameObject().GetComponent<Collider>();
  if (const ShotState* shot = battle->ShotOf(other); shot && !shot->Heeds(own)) return;
  battle->Note(gameObject().name + "+" + other.gameObject().name);
  if (isRange) battle->Act(own, other);
}

void Journal::OnTriggerExit(Collider& other) {
  const Collider& own = *gameObject().GetComponent<Collider>();
  if (const ShotState* shot = battle->ShotOf(other); shot && !shot->Heeds(own)) return;
  battle->Note(gameObject().name + "-" + other.gameObject().name);
  if (isRange) battle->Act(own, other);
}

// Where two frames' calls part, with a few calls either side.
std::string FirstDifference(const Lines& want, const Lines& got) {
  size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  auto around = [at](const Lines& lines) {
    std::string out;
    for (size_t i = at < 3 ? 0 : at - 3; i < lines.size() && i < at + 4; ++i)
      out += (i == at ? " [" : " ") + lines[i] + (i == at ? "]" : "");
    return out;
  };
  return "call " + std::to_string(at) + "\n  unaimed:" + around(want) + "\n  aimed:  " + around(got);
}

}  // namespace

struct Crowd {
  const char* what;
  int units, shots;  // units at any time, shots fired a frame
  int least;         // of each way a shot or an aim ends, over a battle
};

void PrintTo(const Crowd& c, std::ostream* os) { *os << c.what; }

class AimedShots : public ::testing::TestWithParam<Crowd> {};

TEST_P(AimedShots, GiveTheCallsOfAnUnaimedSearchFrameByFrame) {
  const Crowd& crowd = GetParam();
  for (uint32_t seed : {1u, 2u, 3u}) {
    Battle aimed(false, seed, crowd.units, crowd.shots), plain(true, seed, crowd.units, crowd.shots);
    for (int frame = 0; frame < 90; ++frame) {
      const Lines want = plain.Frame();
      const Lines got = aimed.Frame();
      ASSERT_TRUE(got == want) << "seed " << seed << ", frame " << frame << ", " << FirstDifference(want, got);
    }
    // The battle went through every way an aim ends.
    EXPECT_GT(aimed.hits, crowd.least) << seed;
    EXPECT_GT(aimed.fizzles, crowd.least) << seed;
    EXPECT_GT(aimed.killedInCalls, crowd.least / 10) << seed;
    EXPECT_GT(aimed.takenBackInCalls, crowd.least / 10) << seed;
  }
}

// A crowd fills the grids; a few dozen volumes are tested pair by pair.
INSTANTIATE_TEST_SUITE_P(Crowds, AimedShots,
                         ::testing::Values(Crowd{"a crowd", 140, 14, 200}, Crowd{"a few", 24, 3, 40}),
                         [](const ::testing::TestParamInfo<Crowd>& info) { return info.index == 0 ? "Crowd" : "Few"; });
