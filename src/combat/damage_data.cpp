/*
 * Picks the targets of a kill, launches a projectile at each and works out what a landed hit does.
 * CombatUnit::KillVolley enters through ShaTarget, which has GetAtkTarget fill nowtarget and then
 * walks it; when a kill lands, CombatUnit::SufferSha asks GetDamage for the numbers and applies
 * them itself. nowtarget and pool_ are shared by all callers of an instance, so a choice lasts
 * only until the next one is made.
 */
#include "combat/damage_data.h"

#include <cstdlib>

#include "combat/combat_unit.h"
#include "combat/sha_script.h"
#include "core/safe_math.h"
#include "engine/context.h"
#include "services/audio_manager.h"

DamageData& DamageData::GetInstance() { return Context::Current().Instance<DamageData>(); }

void DamageData::AddTowerList(GameObject& tr) { towerlist.push_back(tr.ref()); }

void DamageData::DelTowerList(GameObject& tr) { EraseRef(towerlist, &tr); }

bool DamageData::HasTower(const GameObject& tr) const { return ContainsRef(towerlist, &tr); }

namespace {
// Gives 0 for an object without a CombatUnit or with a list too short to hold health, which keeps
// it out of rule 2's choice.
int32_t CurrentHealth(GameObject& target) {
  auto* unit = target.GetComponent<CombatUnit>();
  if (!unit) return 0;
  const AttrList& a = unit->FightAttr();
  return a.size() > Attr::Health ? a[Attr::Health] : 0;
}
}  // namespace

const std::vector<Ref<GameObject>>& DamageData::GetAtkTarget(int32_t ctype, std::span<const Ref<GameObject>> targetlist,
                                                             int32_t num) {
  // Emptied before targetlist is read, so a caller must not pass nowtarget itself as the list.
  nowtarget.clear();
  if (ctype == 1) {
    pool_.assign(targetlist.begin(), targetlist.end());
    Random& random = Context::Current().random();
    for (int32_t i = 0; i < num && !pool_.empty(); ++i) {
      const int k = random.Range(0, static_cast<int>(pool_.size()));
      nowtarget.push_back(pool_[static_cast<size_t>(k)]);
      // A drawn entry leaves the pool, so it cannot be drawn again; a num above the list's size
      // ends up taking every entry.
      pool_.erase(pool_.begin() + k);
    }
    pool_.clear();
  } else if (ctype == 2) {
    const Ref<GameObject>* best = nullptr;
    int32_t most = 0;
    for (const Ref<GameObject>& t : targetlist) {
      const int32_t health = t ? CurrentHealth(*t) : 0;
      if (health > most) {
        most = health;
        best = &t;
      }
    }
    // A negative num is raised to 0 first, since cast straight to size_t it would ask for an
    // enormous list.
    if (best) nowtarget.assign(static_cast<size_t>(num > 0 ? num : 0), *best);
  }
  return nowtarget;
}

bool DamageData::ShaTarget(CombatUnit& start, std::span<const Ref<GameObject>> targetlist, const Template& shacube,
                           int32_t num, int32_t targettype) {
  GetAtkTarget(targettype, targetlist, num);
  if (nowtarget.empty()) return false;
  Scene& scene = start.scene();
  Random& random = Context::Current().random();
  const Vec3 from = start.gameObject().position();
  // Spawning a projectile fires no kills, so the choice stays put while it is walked.
  for (size_t i = 0; i < nowtarget.size(); ++i) {
    GameObject* target = nowtarget[i].get();
    auto* unit = target ? target->GetComponent<CombatUnit>() : nullptr;
    // A target that is gone is passed over, yet the volley still returns true: the result tells
    // that targets were chosen, not that projectiles flew.
    if (!unit || target->IsDestroyed()) continue;
    GameObject& sha = scene.Spawn(shacube, target, "sha");
    if (audiosp) audiosp->PlayOtherSoundByName("shaSound");
    // Side by side, so the projectiles of one volley can be told apart.
    const int r = random.Range(-20, 20);
    // Set in world space after the spawn, because the projectile's parent is the target while its
    // flight begins at the shooter.
    sha.SetPosition(from + Vec3{static_cast<float>(r) / 100.0f, 0, 0});
    if (auto* flight = sha.GetComponent<ShaScript>()) flight->ComeMessage(start, *unit);
  }
  return true;
}

namespace {
// The attack as armour and armour break leave it, before the critical roll.
int32_t ArmouredHit(const AttrList& atkattr, const AttrList& defattr) {
  // Armour 30 against break 0 gives 1 - 30/60, half the attack; break 30 against armour 0 gives
  // one and a half times. The added 30 also keeps the divisor above zero when the two are equal.
  const int64_t diff = int64_t{defattr[Attr::Armour]} - atkattr[Attr::ArmourBreak];
  const float factor = 1.0f - static_cast<float>(diff) / static_cast<float>(std::abs(diff) + 30);
  return TruncateToInt32(factor * static_cast<float>(atkattr[Attr::Attack]));
}

int32_t CriticalHit(const AttrList& atkattr, int32_t base) {
  return TruncateToInt32((static_cast<float>(atkattr[Attr::CritDamage]) / 100.0f) * static_cast<float>(base));
}

// Final damage adds and damage reduction takes away percentage points of the multiplier. A
// reduction beyond the attacker's whole multiplier stops the hit; it never heals.
int32_t DealtHit(const AttrList& atkattr, const AttrList& defattr, int32_t base) {
  // Final damage 25 against reduction 50 gives 1.25 - 0.5 = 0.75, so a base of 100 deals 75.
  const float multiplier = (static_cast<float>(atkattr[Attr::FinalDamage]) / 100.0f + 1.0f) -
                           static_cast<float>(defattr[Attr::DamageReduction]) / 100.0f;
  const auto dealt = TruncateToInt32(multiplier * static_cast<float>(base));
  return dealt > 0 ? dealt : 0;
}
}  // namespace

DamageResult DamageData::GetDamage(const AttrList& atkattr, const AttrList& defattr, int32_t) {
  DamageResult result{};
  auto base = ArmouredHit(atkattr, defattr);
  if (PercentRoll(atkattr[Attr::CritChance])) {
    result[2] = 1;
    base = CriticalHit(atkattr, base);
  }
  result[0] = DealtHit(atkattr, defattr, base);
  // Reflection is a share of the hit after the critical roll but before final damage and
  // reduction: reflect 25 on a base of 80 returns 20, even if the defender's reduction brought the
  // dealt damage to 0.
  if (defattr[Attr::Reflect] >= 1)
    result[1] = TruncateToInt32((static_cast<float>(defattr[Attr::Reflect]) / 100.0f) * static_cast<float>(base));
  if (audiosp) audiosp->PlayOtherSoundByName("hitSound");
  return result;
}

// Weighs the plain and the critical outcome, each truncated as in GetDamage; a 25 percent chance
// between 100 and 200 gives 125. A change to the formula belongs in the shared helpers, so that
// both stay in agreement.
float DamageData::MeanDamage(const AttrList& atkattr, const AttrList& defattr) {
  const int32_t base = ArmouredHit(atkattr, defattr);
  const float crit = PercentChance(atkattr[Attr::CritChance]);
  return (1 - crit) * static_cast<float>(DealtHit(atkattr, defattr, base)) +
         crit * static_cast<float>(DealtHit(atkattr, defattr, CriticalHit(atkattr, base)));
}
