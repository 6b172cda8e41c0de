#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/tower_tally.h"
#include "core/attr_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"

class Collider;
class GameData;

// The kills a unit with a target in reach fires a second: one a volley of its kill timer, and a
// second volley on each successful double roll.
float KillsPerSecond(const AttrList& attr);

// What a tower and an enemy have in common in a fight: the kill, dodge and peach timers, taking a
// kill, healing, and the popups shown over the unit. The two kinds differ only in the list they
// fight with, in when they count as fallen and in what a kill of theirs carries.
class CombatUnit : public Behaviour {
 public:
  // Unit templates, set up with the unit: 0 kill projectile, 1 dodge card, 2 peach card,
  // 3 damage number, 4 text popup.
  Template outcard[5];
  Ref<GameObject> hpshow;  // health bar fill: its x scale is the health fraction
  RefList targetlist;
  float shatime = 0, shantime = 0, taotime = 0;
  int32_t ShanNum = 0;
  float addhigh = 0;  // stacking counter: newer popups sit above older ones

  // The list the unit fights with: a tower's final list, an enemy's own list.
  virtual AttrList& FightAttr() = 0;
  // A dead tower, or an enemy whose death has been processed: kills and damage pass it by.
  virtual bool IsDown() const = 0;
  // False for a build tile without a general: no unit stands there.
  virtual bool IsFielded() const { return true; }
  // The attacker's list as one of its kills lands; valid until its next kill lands.
  virtual const AttrList& LandingAttr() = 0;
  // Damage from a hit dealt by `cometr`: the attacker, or the unit that reflected it back.
  virtual void TakeHit(int32_t num, int32_t damtype, CombatUnit& cometr) = 0;
  // This unit's hit killed an enemy.
  virtual void AddKill() {}
  // The rules report what the unit did; towers keep the numbers, enemies ignore them.
  virtual void Count(Feat, int64_t) {}

  // A kill fired by `atttr` reaches this unit: a dodge charge may cancel it, otherwise it deals
  // the damage formula's result, and the defender's reflection goes back to the attacker.
  void SufferSha(CombatUnit& atttr);
  // Heals num, up to the maximum health. The treat type is not used.
  void SufferTreat(int32_t num, int32_t treattype = 0);
  // Eats a peach, and a second one on a successful double roll.
  void TaoTarget();

  // Popups over the unit, each a routine of the unit.
  void DamageShow(int32_t damagenum, int32_t damagetype);
  void DoubleShow(const std::string& str);
  void Breach();
  void EatShan();
  // Heals 20 at once, then shows the peach card.
  void EatTao();
  void ReshHpPercent();
  // The hit box a kill aimed at this unit lands on: the one collider on a child tagged
  // "Mosterdamage" or "Towerdamage"; null when there is none, or more than one.
  Collider* HitBox();

 protected:
  // Cached once: the per-frame step of thousands of units must not look singletons up.
  void Awake() override;
  const GameData& flags() const { return *flags_; }
  // Adds the frame time to the three timers and runs the actions that are due, at most one of
  // each kind.
  void RunTimers(float dt);
  // A kill volley at the target list, repeated once on a successful double roll. Returns whether
  // the first volley chose any target.
  bool KillVolley(int32_t num, int32_t targettype);
  // The kill of the kill timer.
  virtual void TimedKill() = 0;
  // Remembers the list of the attacker whose kill is landing (towers keep it).
  virtual void NoteAttacker(const AttrList&) {}
  // After every heal, capped or not.
  virtual void AfterTreat() {}
  // As a defender: 1 for an enemy hit by a tower, 2 for a tower hit by an enemy.
  virtual int32_t ComeType() const = 0;

 private:
  // Spends one dodge charge against a kill; returns whether the kill was dodged.
  bool UseShan(const AttrList& attacker);
  void ShowText(const char* name, const std::string& text);
  Routine ShanRoutine(Ref<GameObject> card);
  // A damage number that has shown its number, shown again at the end of the unit's children,
  // or a new one; null when the unit has no such template.
  GameObject* NextDamageNumber();
  Routine TaoRoutine();
  // Spawns unit template k under the unit; null when the unit has no such template.
  GameObject* SpawnPopup(int k, const char* name);
  // The next popup's height, raising the stacking counter.
  float NextHeight();

  const GameData* flags_ = nullptr;
  Ref<GameObject> hitBox_;  // the hit box's object, once sought
  bool hitBoxSought_ = false;
  // Damage numbers come by the dozen a second over a unit under fire: one that has shown its
  // number stays, hidden, among the unit's children for the next, so a hit builds no new tree.
  RefList spareNumbers_;
  // A timer's interval, worked out again only when its rate changes: the timers of every unit
  // run each frame, and rates change only with levels, combos and skills.
  struct Interval {
    int32_t rate = 0;
    float seconds = std::numeric_limits<float>::infinity();  // the interval of rate 0
    float Of(int32_t rateX100) {
      if (rateX100 != rate) {
        rate = rateX100;
        seconds = Attr::RateInterval(rateX100);
      }
      return seconds;
    }
  };
  Interval killEvery_, dodgeEvery_, peachEvery_;
};
