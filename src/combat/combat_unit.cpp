#include "combat/combat_unit.h"

#include <algorithm>

#include "combat/damage_data.h"
#include "core/game_data.h"
#include "core/safe_math.h"
#include "engine/context.h"
#include "engine/physics.h"

namespace {
// A timer fires once it is strictly past its interval; the remainder carries over.
bool Due(float& timer, float interval) {
  if (!(timer > interval)) return false;
  timer -= interval;
  return true;
}
}  // namespace

float KillsPerSecond(const AttrList& attr) {
  return (1 / Attr::RateInterval(attr[Attr::KillRate])) * (1 + PercentChance(attr[Attr::DoubleChance]));
}

void CombatUnit::Awake() {
  flags_ = &GameData::GetInstance();
  // Units of one wave start out of step, so they do not all act in the same frames.
  Random& random = Context::Current().random();
  shatime = static_cast<float>(random.Range(0, 50)) / 100.0f;
  shantime = static_cast<float>(random.Range(0, 50)) / 100.0f;
  taotime = static_cast<float>(random.Range(0, 50)) / 100.0f;
}

// Sought when the first kill flies at the unit: its children are then still the template's.
Collider* CombatUnit::HitBox() {
  if (!hitBoxSought_) {
    hitBoxSought_ = true;
    GameObject* found = nullptr;
    for (const auto& child : gameObject().children()) {
      if (child->tag != "Mosterdamage" && child->tag != "Towerdamage") continue;
      if (!child->GetComponent<Collider>()) continue;
      if (found) return nullptr;  // two: a kill could land on either
      found = child.get();
    }
    if (found) hitBox_ = found->ref();
  }
  GameObject* box = hitBox_.get();
  return box && !box->IsDestroyed() ? box->GetComponent<Collider>() : nullptr;
}

void CombatUnit::RunTimers(float dt) {
  shatime += dt;
  shantime += dt;
  taotime += dt;
  const AttrList& a = FightAttr();  // the same list every time: a kill may change what it holds
  if (Due(shatime, killEvery_.Of(a[Attr::KillRate]))) TimedKill();
  // The timer only refills an empty hand; skills and the double chance can hold more.
  if (Due(shantime, dodgeEvery_.Of(a[Attr::DodgeRate])) && ShanNum <= 0) ++ShanNum;
  if (Due(taotime, peachEvery_.Of(a[Attr::PeachRate])) && a[Attr::Health] < a[Attr::MaxHealth]) TaoTarget();
}

bool CombatUnit::KillVolley(int32_t num, int32_t targettype) {
  DamageData& rules = DamageData::GetInstance();
  if (!rules.ShaTarget(*this, targetlist, outcard[0], num, targettype)) return false;
  if (PercentRoll(FightAttr()[Attr::DoubleChance])) {
    DoubleShow("杀");
    rules.ShaTarget(*this, targetlist, outcard[0], num, targettype);
  }
  return true;
}

void CombatUnit::TaoTarget() {
  EatTao();
  if (PercentRoll(FightAttr()[Attr::DoubleChance])) {
    DoubleShow("桃");
    EatTao();
  }
}

bool CombatUnit::UseShan(const AttrList& attacker) {
  if (ShanNum <= 0) return false;
  --ShanNum;
  const bool broken = PercentRoll(attacker[Attr::BreakDodge]);
  if (broken) {
    Breach();
  } else {
    EatShan();
    Count(Feat::Dodges, 1);
  }
  if (PercentRoll(FightAttr()[Attr::DoubleChance])) ++ShanNum;
  return !broken;
}

void CombatUnit::SufferSha(CombatUnit& atttr) {
  if (IsDown()) return;
  // Taken before the dodge: a tower's first kill of a wave spends its bonus even when dodged.
  const AttrList& attacker = atttr.LandingAttr();
  NoteAttacker(attacker);
  if (UseShan(attacker)) return;
  const DamageResult hit = DamageData::GetInstance().GetDamage(attacker, FightAttr(), ComeType());
  TakeHit(hit[0], hit[2], atttr);
  if (hit[1] > 0) atttr.TakeHit(hit[1], 0, *this);
}

void CombatUnit::SufferTreat(int32_t num, int32_t) {
  AttrList& a = FightAttr();
  if (a.size() < Attr::kCount) return;
  a[Attr::Health] = std::min(SaturatingAdd(a[Attr::Health], num), a[Attr::MaxHealth]);
  ReshHpPercent();
  AfterTreat();
}

void CombatUnit::ReshHpPercent() {
  const AttrList& a = FightAttr();
  if (!hpshow || a.size() < Attr::kCount) return;
  const float max = static_cast<float>(a[Attr::MaxHealth]);
  const float f = max > 0 ? static_cast<float>(a[Attr::Health]) / max : 0.0f;
  hpshow->SetLocalScale({std::max(f, 0.0f), 1, 1});
}
