/*
 * Stores a tower's kills as charge and spends a full charge on its general's skill. TowerScript
 * passes in builds, levels, kills, death and revival; ReleaseSkill starts Fire, which halts the
 * battle through the shared gameisstop flag and then has UseSkill act through the TowerScript on
 * the same tile.
 */
#include "combat/tower_skill.h"

#include "combat/combat_events.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "engine/event_hub.h"

namespace {
// Position 3 of a general's record is its skill number.
constexpr size_t kSkillField = 3;
// The banner and the stop of the battle last this long from the tap.
constexpr float kShowSeconds = 1.2f;
constexpr float kAfterSeconds = 0.05f;
constexpr int kHealsOfPeaches = 3;
constexpr int32_t kShanOfFormation = 3;
constexpr int32_t kSweepCount = 99;
constexpr int32_t kDuelCount = 2;
// Targeting rules of the kill volley: 1 random distinct enemies, 2 the healthiest one.
constexpr int32_t kRandomTargets = 1;
constexpr int32_t kHealthiestTarget = 2;

}  // namespace

// A build leaves the charge and isdeath alone, relying on the InitKill of the last removal to have
// cleared them.
void TowerSkill::SetTower(int32_t genid) {
  if (genid == 0) {
    InitKill();
    return;
  }
  nowtowerid = genid;
  nowlevel = 1;
  // Without a general table (none read) no general has a skill.
  const CardData& cards = CardData::GetInstance();
  skillnum = cards.generalcomb.empty() ? 0 : cards.GetGenerCombo(genid).at(kSkillField);
}

// The bar's fill is not redrawn here: the bar is hidden, and the AddKill that shows it again also
// calls ReshNum.
void TowerSkill::InitKill() {
  nowlevel = 0;
  nowtowerid = 0;
  skillnum = 0;
  nowkillnum = 0;
  isdeath = false;
  SetShown(effectinter, false);
  SetShown(jinduinter, false);
}

void TowerSkill::AddKill() {
  if (nowlevel < 2 || isdeath) return;
  SetShown(jinduinter, true);
  ++nowkillnum;
  if (nowkillnum >= kFullCharge) {
    // Charge does not pile up: a sixth kill leaves it at five.
    nowkillnum = kFullCharge;
    SetShown(effectinter, true);
  }
  ReshNum();
}

void TowerSkill::ReleaseSkill() {
  if (nowkillnum < kFullCharge) return;
  // Spent before the banner starts, so another tap during it finds no charge and does nothing.
  nowkillnum = 0;
  SetShown(effectinter, false);
  StartCoroutine(Fire());
  ReshNum();
}

Routine TowerSkill::Fire() {
  GameData::GetInstance().gameisstop = true;
  EventHub::Of(scene()).Publish(SkillFired{nowtowerid, skillnum});
  co_await WaitSeconds(kShowSeconds);
  GameData::GetInstance().gameisstop = false;
  UseSkill();
  co_await WaitSeconds(kAfterSeconds);
}

void TowerSkill::UseSkill() {
  auto* tower = gameObject().GetComponent<TowerScript>();
  if (!tower) return;
  // skillnum is read after the banner's wait, so a tower taken back meanwhile has 0 here and
  // nothing happens.
  switch (skillnum) {
    case kSweep:
      tower->ShaTarget(kSweepCount, kRandomTargets);
      break;
    case kPeaches:
      for (int i = 0; i < kHealsOfPeaches; ++i) tower->TaoTarget();
      break;
    case kFormation:
      tower->AddShan(kShanOfFormation);
      break;
    case kDuel:
      tower->ShaTarget(kDuelCount, kHealthiestTarget);
      break;
    default:
      break;
  }
}

// Only the marker changes, the charge is kept: a tower that falls with five charges shows it again
// when revived.
void TowerSkill::Death(bool onoff) {
  isdeath = onoff;
  if (onoff)
    SetShown(effectinter, false);
  else if (nowlevel >= 2 && nowkillnum >= kFullCharge)
    SetShown(effectinter, true);
}

void TowerSkill::ReshNum() {
  // Divided as floats, since whole numbers would give 0 until the bar is full; two charges give
  // 0.4.
  if (jindunum) jindunum->SetLocalScale({static_cast<float>(nowkillnum) / static_cast<float>(kFullCharge), 1, 1});
}
