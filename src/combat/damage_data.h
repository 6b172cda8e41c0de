#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/attr_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"

class AudioManager;
class CombatUnit;

// The outcome of one hit: [0] damage dealt, [1] damage reflected to the attacker, [2] 1 for a
// critical hit.
using DamageResult = std::array<int32_t, 3>;

// The rules towers and enemies share: which towers can be attacked, the choice of targets, the
// kill volley and the damage formula.
class DamageData {
 public:
  static DamageData& GetInstance();

  // The sound player; the AudioManager registers itself here.
  Ref<AudioManager> audiosp;
  // Built, living towers: the ones enemies may attack.
  std::vector<Ref<GameObject>> towerlist;
  // The targets of the last choice.
  std::vector<Ref<GameObject>> nowtarget;

  void AddTowerList(GameObject& tr);
  void DelTowerList(GameObject& tr);
  void RetTowerList() { towerlist.clear(); }
  bool HasTower(const GameObject& tr) const;
  const std::vector<Ref<GameObject>>& GetTowerList() const { return towerlist; }

  // Rule 1: up to num distinct targets at random. Rule 2: the healthiest target (the earliest of
  // equals, none without health) num times. Any other rule chooses nothing. The caller's list is
  // left as it is.
  const std::vector<Ref<GameObject>>& GetAtkTarget(int32_t ctype, std::span<const Ref<GameObject>> targetlist,
                                                   int32_t num);
  // One kill projectile from `start` at each chosen target, parented to the target so that it
  // follows it and goes with it. Returns whether any target was chosen.
  bool ShaTarget(CombatUnit& start, std::span<const Ref<GameObject>> targetlist, const Template& shacube, int32_t num,
                 int32_t targettype);
  // The damage formula. cometype (1 tower hits enemy, 2 enemy hits tower) does not change it.
  DamageResult GetDamage(const AttrList& atkattr, const AttrList& defattr, int32_t cometype);
  // What entry 0 of GetDamage comes to on average over its critical roll. Rolls and plays nothing.
  static float MeanDamage(const AttrList& atkattr, const AttrList& defattr);

 private:
  std::vector<Ref<GameObject>> pool_;  // rule 1's working copy, kept to save allocations
};
