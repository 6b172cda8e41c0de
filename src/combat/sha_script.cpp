#include "combat/sha_script.h"

#include <memory>

#include "combat/combat_unit.h"
#include "core/game_data.h"
#include "engine/physics.h"
#include "engine/scene.h"

void ShaScript::Awake() {
  transforms_ = &scene().transforms();
  flights_ = &KillFlights::Of(scene());
  flight_ = flights_->Add(*this, gameObject().transformSlot());
}

void ShaScript::OnEnable() { flights_->At(flight_).flying = true; }

void ShaScript::OnDisable() { flights_->At(flight_).flying = false; }

void ShaScript::OnDestroy() {
  if (flights_) flights_->Remove(flight_);
}

void ShaScript::ComeMessage(CombatUnit& start, CombatUnit& target) {
  comecube = start.gameObject().ref();
  targetcube = target.gameObject().ref();
  targetPlace_ = target.gameObject().transformHandle();
  comePlace_ = start.gameObject().transformHandle();
  come_ = &start;
  target_ = &target;
  if (flights_) {
    KillFlights::Flight& flight = flights_->At(flight_);
    flight.target = targetPlace_;
    flight.speed = shaspeed;
  }
  // While both ends stand, only the target's hit box can end the flight: the kill is aimed at it,
  // so the contact search does not test it against every unit it passes. When the attacker is
  // destroyed (or a tower taken back, EndFalls) the aim lifts, and the next hit box it enters
  // ends it, as it would have without the aim.
  Collider* own = gameObject().GetComponent<Collider>();
  if (Collider* box = target.HitBox(); own && box) own->SetAim(box, &start.gameObject());
}

void ShaScript::EndFalls(const CombatUnit& unit) {
  if (come_ != &unit && target_ != &unit) return;
  if (Collider* own = gameObject().GetComponent<Collider>()) own->SetAim(nullptr);
}

KillFlights& KillFlights::Of(Scene& scene) {
  if (auto* flights = scene.FindService<KillFlights>()) return *flights;
  KillFlights& flights = scene.AddService(std::unique_ptr<KillFlights>(new KillFlights(scene)));
  scene.AddPhase(
      "flights", [&flights] { flights.Fly(); }, "routines");
  return flights;
}

KillFlights::KillFlights(Scene& scene)
    : scene_(scene), flags_(GameData::GetInstance()), transforms_(scene.transforms()), time_(scene.time()) {}

uint32_t KillFlights::Add(ShaScript& kill, uint32_t slot) {
  flights_.push_back({&kill, slot, kill.targetPlace_, kill.shaspeed, kill.creationNumber(), false});
  return static_cast<uint32_t>(flights_.size() - 1);
}

void KillFlights::Remove(uint32_t flight) {
  if (flight + 1 != flights_.size()) {
    flights_[flight] = flights_.back();
    flights_[flight].kill->flight_ = flight;
  }
  flights_.pop_back();
}

void KillFlights::Fly() {
  if (flags_.gameisstop) return;
  const uint64_t newcomers = scene_.UpdatePassBegan();
  // The kills' places lie all over the transforms: ask for one a few flights ahead.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < flights_.size(); ++i) {
    if (i + kAhead < flights_.size()) transforms_.PrefetchSlot(flights_[i + kAhead].slot);
    const Flight& flight = flights_[i];
    if (flight.flying && flight.made < newcomers) Step(flight, flight.speed * time_.deltaTime);
  }
}

// A kill's parent is its target, and on the battlefield the target's chain only moves: then the
// three placements share one read of it.
void KillFlights::Step(const Flight& flight, float step) {
  if (!transforms_.Valid(flight.target)) return;
  const uint32_t slot = flight.slot, target = flight.target.index;
  TransformStore::MovedChain chain;
  const bool moved = transforms_.Parent(slot) == target && transforms_.ReadMovedChain(target, chain);
  const Vec3 from = moved ? chain.Place(transforms_.LocalPosition(slot)) : transforms_.WorldPosition(slot);
  Vec3 here = from;
  here.y = 0;
  Vec3 there = moved ? chain.Place(chain.offset[0], 1) : transforms_.WorldPosition(target);
  there.y = 0;
  const Vec3 way = there - here;
  const float d = way.Length();
  if (d <= 0) return;
  const Vec3 to = from + way * ((step > d ? d : step) / d);
  transforms_.SetLocalPosition(slot, moved ? chain.Undo(to) : transforms_.LocalPositionAt(slot, to));
}

bool ShaScript::EndsStand() const {
  return transforms_->Valid(comePlace_) && transforms_->Valid(targetPlace_) &&
         !transforms_->Destroyed(comePlace_.index) && !transforms_->Destroyed(targetPlace_.index) &&
         come_->IsFielded() && target_->IsFielded();
}

void ShaScript::OnTriggerEnter(Collider& other) {
  if (!EndsStand()) {
    scene().Destroy(gameObject());
    return;
  }
  CombatUnit& target = *target_;
  // Hit boxes of other units are flown through.
  if (other.gameObject().parent() != &target.gameObject()) return;
  if (!other.CompareTag("Mosterdamage") && !other.CompareTag("Towerdamage")) return;
  target.SufferSha(*come_);
  scene().Destroy(gameObject());
}
