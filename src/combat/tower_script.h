#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/battle_state.h"
#include "combat/combat_unit.h"
#include "core/attr_list.h"
#include "core/bonus_pair.h"
#include "engine/game_object.h"

class Collider;
class SpriteRenderer;
class TowerSkill;

// A build tile, and the tower of the general built on it.
class TowerScript : public CombatUnit {
 public:
  // Set up with the tile.
  Ref<GameObject> ischooseinter;
  Ref<GameObject> deathmessage;
  Ref<GameObject> hpinter;
  Ref<GameObject> rangshow;
  Ref<SpriteRenderer> towernameinter;
  Ref<GameObject> leadertitle;
  Ref<SpriteRenderer> headicon;

  int32_t nowpeopletower = 0;
  bool isleader = false;
  float nowactrange = 0;
  int32_t nowlevel = 1;
  std::string towername;
  bool isdeath = false;
  AttrList towerattribute;
  AttrList mosterattribute;
  BonusPair equipattr{};
  BonusPair comboattr{};
  AttrList finalattr;
  Ref<EnemyWaves> creatmostersp;
  int32_t attnum = 1;
  AttrList landing_;  // the list of the kill landing now, kept so a landing copies into old storage
  // The tile look: 0 alive, 1 dead or empty, 2 leader.
  int tilelook = 1;
  // What the general built here did in the fight.
  TowerStats stats;

  // Building, levelling and taking back.
  void BuildTower(int32_t num, int32_t towertype);
  void DelTower();
  void SetLeader();
  void LevelUp();
  void ChangeBaseAttr();
  void GetEquipAttr() { equipattr = BonusPair{}; }
  void ReshAllCombo();
  void ReshFinalattr();
  // A round's fight begins.
  void ResetRound() {
    attnum = 1;
    stats.round = {};
  }
  // A copy of the final list. gettype 2 is a kill of this tower landing: the first of the wave
  // carries the first-strike combo's break-dodge bonus, and the count moves on.
  AttrList GetAttr(int32_t gettype);

  bool GetIsleader() const { return isleader; }
  int32_t GetLevel() const { return nowlevel; }
  const std::string& GetTowerName() const { return towername; }
  int32_t GetTowerId() const { return nowpeopletower; }
  void SetChoose(bool onoff);
  void ResetRang(int32_t num);
  void RemoveTarget(GameObject& tr);

  // The fight.
  bool ShaTarget(int32_t num, int32_t targettype) { return KillVolley(num, targettype); }
  void AddShan(int32_t num) { ShanNum += num; }
  // Takes num damage (damtype 1: critical). Negative damage is a caller's error: it throws
  // std::invalid_argument and changes nothing.
  void SufferDamage(int32_t num, int32_t damtype);
  void Death();
  // Comes back with num percent of the maximum health.
  void Revive(int32_t num);
  void IsDeath(bool onoff);

  AttrList& FightAttr() override { return finalattr; }
  bool IsDown() const override { return isdeath || nowpeopletower == 0; }
  bool IsFielded() const override { return nowpeopletower != 0; }
  const AttrList& LandingAttr() override;
  void TakeHit(int32_t num, int32_t damtype, CombatUnit&) override { SufferDamage(num, damtype); }
  // Counts the kill, and charges the tile's skill with it.
  void AddKill() override;
  void Count(Feat f, int64_t amount) override { stats.Count(f, amount); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Awake() override;
  void Update() override;
  void TimedKill() override { ShaTarget(1, 1); }
  void NoteAttacker(const AttrList& attacker) override { mosterattribute = attacker; }
  int32_t ComeType() const override { return 2; }
  void AfterTreat() override;

 private:
  // The skill that lives on the same tile.
  TowerSkill* Skill() const;

  Ref<FallenTowers> creattowersp_;
  Collider* range_ = nullptr;  // the range volume on the tile itself
};
