#include "combat/sha_script.h"

#include "combat/combat_unit.h"
#include "core/game_data.h"
#include "engine/physics.h"
#include "engine/scene.h"

void ShaScript::Awake() { flags_ = &GameData::GetInstance(); }

void ShaScript::ComeMessage(CombatUnit& start, CombatUnit& target) {
  comecube = start.gameObject().ref();
  targetcube = target.gameObject().ref();
  come_ = RefOf(&start);
  target_ = RefOf(&target);
}

void ShaScript::Update() {
  if (flags_->gameisstop || !targetcube) return;
  const Vec3 from = gameObject().position();
  Vec3 here = from;
  here.y = 0;
  Vec3 there = targetcube->position();
  there.y = 0;
  const Vec3 way = there - here;
  const float d = way.Length();
  if (d <= 0) return;
  const float step = shaspeed * scene().time().deltaTime;
  const Vec3 move = way * ((step > d ? d : step) / d);
  gameObject().SetPosition(from + move);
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
