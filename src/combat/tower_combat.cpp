// A tower's part in the fight: its timers, the damage it takes, its death and its revival.
#include <stdexcept>
#include <string>

#include "combat/combat_events.h"
#include "combat/combo_effects.h"
#include "combat/damage_data.h"
#include "combat/tower_script.h"
#include "combat/tower_skill.h"
#include "core/game_data.h"
#include "core/safe_math.h"
#include "engine/context.h"
#include "engine/event_hub.h"

void TowerScript::Update() {
  // An empty tile or a fallen tower has no timers to run until a general stands there again.
  if (isdeath || nowpeopletower == 0) {
    SetUpdating(false);
    return;
  }
  const GameData& f = flags();
  if (!f.gameisstart || f.gameisstop || f.gameisprepare) return;
  RunTimers(scene().time().deltaTime);
}

void TowerScript::SufferDamage(int32_t num, int32_t damtype) {
  if (isdeath || nowpeopletower == 0) return;
  if (num < 0) throw std::invalid_argument("a tower refuses negative damage: " + std::to_string(num));
  finalattr[Attr::Health] = SaturatingAdd(finalattr[Attr::Health], -int64_t{num});
  stats.Count(Feat::Taken, num);
  DamageShow(num, damtype);
  ReshHpPercent();
  if (finalattr[Attr::Health] <= 0) {
    Death();
    return;
  }
  if (CombatComboLevel(CombatCombo::PeachOnHit) >= 1 && PercentRoll(CombatComboEffect(CombatCombo::PeachOnHit))) {
    EatTao();
    if (PercentRoll(finalattr[Attr::DoubleChance])) {
      DoubleShow("桃");
      EatTao();
    }
  }
}

// Any heal of a tower may bring one of the dead back, chosen at random.
void TowerScript::AfterTreat() {
  // Reached through SufferTreat. Revive writes the health directly instead, so a revival does not
  // set off another roll.
  if (CombatComboLevel(CombatCombo::Revive) < 1 || !PercentRoll(CombatComboEffect(CombatCombo::Revive))) return;
  if (!creattowersp_ || creattowersp_->GetDeathList().empty()) return;
  const auto& dead = creattowersp_->GetDeathList();
  const int k = Context::Current().random().Range(0, static_cast<int>(dead.size()));
  if (GameObject* tile = dead[static_cast<size_t>(k)].get())
    if (auto* tower = tile->GetComponent<TowerScript>()) tower->Revive(20);
}

void TowerScript::IsDeath(bool onoff) {
  isdeath = onoff;
  if (!onoff) SetUpdating(true);  // built or revived: its timers run again (Update takes it out otherwise)
  if (deathmessage) deathmessage->SetActive(onoff);
  tilelook = onoff ? 1 : 0;
}

void TowerScript::Death() {
  IsDeath(true);
  stats.Count(Feat::Deaths, 1);
  EventHub& events = EventHub::Of(scene());
  events.Publish(TowerDied{&gameObject()});
  DamageData::GetInstance().DelTowerList(gameObject());
  if (isleader) {
    // The leader's fall ends the level at once: every unit and the spawning stop with the flag.
    GameData::GetInstance().gameisstart = false;
    events.Publish(LeaderFell{});
  }
  if (TowerSkill* skill = Skill()) skill->Death(true);
}

void TowerScript::Revive(int32_t num) {
  IsDeath(false);
  finalattr[Attr::Health] = SaturateInt32(int64_t{num} * finalattr[Attr::MaxHealth] / 100);
  ReshHpPercent();
  DamageData::GetInstance().AddTowerList(gameObject());
  EventHub::Of(scene()).Publish(TowerRevived{&gameObject()});
  if (TowerSkill* skill = Skill()) skill->Death(false);
}

void TowerScript::AddKill() {
  stats.Count(Feat::Kills, 1);
  if (TowerSkill* skill = Skill()) skill->AddKill();
}
