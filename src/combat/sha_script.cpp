#include "combat/sha_script.h"

#include "combat/combat_unit.h"
#include "core/game_data.h"
#include "engine/physics.h"
#include "engine/scene.h"

void ShaScript::Awake() {
  flags_ = &GameData::GetInstance();
  transforms_ = &scene().transforms();
  time_ = &scene().time();
  slot_ = gameObject().transformSlot();
}

void ShaScript::ComeMessage(CombatUnit& start, CombatUnit& target) {
  comecube = start.gameObject().ref();
  targetcube = target.gameObject().ref();
  targetPlace_ = target.gameObject().transformHandle();
  comePlace_ = start.gameObject().transformHandle();
  come_ = &start;
  target_ = &target;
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

// The target's handle holds exactly as long as `targetcube` does: both go with the object. A
// kill's parent is its target, and on the battlefield the target's chain only moves: then the
// three placements share one read of it.
void ShaScript::Update() {
  if (flags_->gameisstop || !transforms_->Valid(targetPlace_)) return;
  const uint32_t target = targetPlace_.index;
  TransformStore::MovedChain chain;
  const bool moved = transforms_->Parent(slot_) == target && transforms_->ReadMovedChain(target, chain);
  const Vec3 from = moved ? chain.Place(transforms_->LocalPosition(slot_)) : transforms_->WorldPosition(slot_);
  Vec3 here = from;
  here.y = 0;
  Vec3 there = moved ? chain.Place(chain.offset[0], 1) : transforms_->WorldPosition(target);
  there.y = 0;
  const Vec3 way = there - here;
  const float d = way.Length();
  if (d <= 0) return;
  const float step = shaspeed * time_->deltaTime;
  const Vec3 to = from + way * ((step > d ? d : step) / d);
  transforms_->SetLocalPosition(slot_, moved ? chain.Undo(to) : transforms_->LocalPositionAt(slot_, to));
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
  if (other.gameObject().parent() != &target.gameObject()) return;
  if (!other.CompareTag("Mosterdamage") && !other.CompareTag("Towerdamage")) return;
  target.SufferSha(*come_);
  scene().Destroy(gameObject());
}
