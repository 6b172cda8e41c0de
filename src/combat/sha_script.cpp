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
  come_ = RefOf(&start);
  target_ = RefOf(&target);
}

// The target's handle holds exactly as long as `targetcube` does: both go with the object.
void ShaScript::Update() {
  if (flags_->gameisstop || !transforms_->Valid(targetPlace_)) return;
  const Vec3 from = transforms_->WorldPosition(slot_);
  Vec3 here = from;
  here.y = 0;
  Vec3 there = transforms_->WorldPosition(targetPlace_.index);
  there.y = 0;
  const Vec3 way = there - here;
  const float d = way.Length();
  if (d <= 0) return;
  const float step = shaspeed * time_->deltaTime;
  const Vec3 move = way * ((step > d ? d : step) / d);
  transforms_->SetLocalPosition(slot_, transforms_->LocalPositionAt(slot_, from + move));
}

bool ShaScript::EndsStand() const {
  const CombatUnit* come = come_.get();
  const CombatUnit* target = target_.get();
  return come && target && !come->gameObject().IsDestroyed() && !target->gameObject().IsDestroyed() &&
         come->IsFielded() && target->IsFielded();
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
