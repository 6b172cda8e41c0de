/*
 * Runs a build tile's life around the fight: a general is placed, raised to level 3 at most and
 * taken back, with the attributes, range and looks that follow. Attributes flow from the general's
 * record into towerattribute, then through the equipment and combo bonuses into finalattr, which
 * the fight works on. As finalattr also holds the current health, a rebuild has to carry that over
 * from the old list. ResetRang refills targetlist and the trigger callbacks keep it current, while
 * the TowerSkill on the tile is told of builds, levels and removals.
 */
#include "combat/tower_script.h"

#include <string>

#include "combat/combat_events.h"
#include "combat/combo_effects.h"
#include "combat/sha_script.h"
#include "combat/tower_skill.h"
#include "core/safe_math.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/event_hub.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "progress/buff_data.h"

namespace {
// A handle to what answers an interface of the battle: the behaviour that implements it.
template <class T>
Ref<T> FindAnswer(const Scene& scene) {
  T* found = scene.FindObjectOfType<T>();
  // T is a bare interface, so a cross-cast finds the behaviour whose object the handle is tied to.
  // If nothing answers, the handle is empty, and callers test for that.
  auto* behaviour = dynamic_cast<Behaviour*>(found);
  return behaviour ? Ref<T>(behaviour->gameObject().ref().owner(), found) : Ref<T>();
}
}  // namespace

void TowerScript::Awake() {
  CombatUnit::Awake();
  creatmostersp = FindAnswer<EnemyWaves>(scene());
  creattowersp_ = FindAnswer<FallenTowers>(scene());
  SetShown(hpinter, false);
  SetShown(headicon, false);
  SetShown(towernameinter, true);
}

void TowerScript::SetLeader() {
  isleader = true;
  tilelook = 2;
}

void TowerScript::BuildTower(int32_t num, int32_t towertype) {
  const PeopleData& people = PeopleData::GetInstance();
  nowpeopletower = num;
  towerattribute = people.GetPeopleAttr(num);
  nowlevel = 1;
  stats = {};
  const std::string id = std::to_string(num);
  if (headicon) headicon->SetSprite("Texture/genericon/" + id);
  SetShown(headicon, true);
  SetShown(towernameinter, false);
  if (isleader) SetShown(leadertitle, true);
  // Must come before ReshFinalattr: isdeath may still be set from a fallen predecessor, and the
  // new general would then start with 0 health. It also sets tilelook to 0, so the leader look is
  // set after it.
  IsDeath(false);
  if (towertype == 2) {
    isleader = true;
    SetShown(leadertitle, true);
    tilelook = 2;
  }
  if (towernameinter) towernameinter->SetSprite("Texture/genername/" + id);
  towername = people.GetPeopleName(num);
  SetShown(hpinter, true);
  // Both bonus sets have to be in place before ReshFinalattr folds them into finalattr.
  GetEquipAttr();
  ReshAllCombo();
  ReshFinalattr();
  ReshHpPercent();
  if (TowerSkill* skill = Skill()) skill->SetTower(nowpeopletower);
}

void TowerScript::DelTower() {
  EventHub::Of(scene()).Publish(TowerRemoved{&gameObject()});
  // Kills from or at this tower lose their aim here; once nowpeopletower is 0, IsFielded is false
  // and the next hit box they enter destroys them without a hit.
  for (ShaScript* sha : scene().FindObjectsOfType<ShaScript>()) sha->EndFalls(*this);
  nowpeopletower = 0;
  towerattribute.clear();
  towername.clear();
  SetShown(headicon, false);
  SetShown(towernameinter, true);
  if (towernameinter) towernameinter->SetSprite("Texture/genername/0");
  SetShown(deathmessage, false);
  tilelook = 1;
  ResetRang(0);
  SetShown(hpinter, false);
  // An empty list tells the next ReshFinalattr that there is no old health to carry over, so the
  // next general starts full.
  finalattr.clear();
  if (TowerSkill* skill = Skill()) skill->SetTower(0);
}

void TowerScript::LevelUp() {
  if (nowlevel >= 3) return;
  ++nowlevel;
  EventHub::Of(scene()).Publish(TowerLevelledUp{&gameObject()});
  ChangeBaseAttr();
  ReshFinalattr();
  ResetRang(finalattr[Attr::Range]);
  ReshHpPercent();
  if (TowerSkill* skill = Skill()) skill->LevelUp();
}

TowerSkill* TowerScript::Skill() const { return gameObject().GetComponent<TowerSkill>(); }

// Starts again from the general's record, so level factors never compound: an attack of 100
// becomes 150 at level 2 and 200 at level 3. Range grows by a flat 50 a level, half a unit once
// ResetRang has divided it.
void TowerScript::ChangeBaseAttr() {
  towerattribute = PeopleData::GetInstance().GetPeopleAttr(nowpeopletower);
  const float factor = 1.0f + 0.5f * static_cast<float>(nowlevel - 1);
  for (int i : {Attr::MaxHealth, Attr::Attack, Attr::Armour, Attr::ArmourBreak, Attr::Health})
    towerattribute[i] = TruncateToInt32(static_cast<float>(towerattribute[i]) * factor);
  towerattribute[Attr::Range] = SaturatingAdd(towerattribute[Attr::Range], 50 * int64_t{nowlevel - 1});
}

// Without a combo state (no combo table read) no combo is active, so there is no bonus to fetch.
void TowerScript::ReshAllCombo() {
  comboattr = CardData::GetInstance().GetComboLevel().empty() ? BonusPair{}
                                                              : BuffData::GetInstance().GetPeopleBuff(nowpeopletower);
}

// Equipment and combo bonuses over the base list. A change of maximum health moves the current
// health by the same amount, so a level or a combo neither heals nor wounds in proportion.
void TowerScript::ReshFinalattr() {
  // The old values are read before the clear below; a new tower has none and gets zeros.
  const int32_t oldMax = finalattr.empty() ? 0 : finalattr[Attr::MaxHealth];
  const int32_t oldHealth = finalattr.empty() ? 0 : finalattr[Attr::Health];
  const int32_t oldRange = finalattr.empty() ? 0 : finalattr[Attr::Range];
  const bool openingBonus = creatmostersp && creatmostersp->TaoQianBuff();
  finalattr.clear();
  int64_t gain = 0;
  for (int i = 0; i < Attr::kCount; ++i) {
    const float base = static_cast<float>(towerattribute.at(static_cast<size_t>(i)));
    const float pe = static_cast<float>(equipattr[1][i]), fe = static_cast<float>(equipattr[0][i]);
    const float pc = static_cast<float>(comboattr[1][i]), fc = static_cast<float>(comboattr[0][i]);
    // Row 1 holds percentages and row 0 flat amounts, with equipment applied before combos. Base
    // 100 with equipment 50% and 10, then combo 50% and 5, gives (150 + 10) * 1.5 + 5 = 245.
    int32_t e = TruncateToInt32(((1 + pe / 100) * base + fe) * (1 + pc / 100) + fc);
    if (i == Attr::Range && e != oldRange) ResetRang(e);
    if (i == Attr::FinalDamage && openingBonus) {
      e = SaturatingAdd(e, 100);
    } else if (i == Attr::MaxHealth && oldMax > 0) {
      // Health relies on MaxHealth coming earlier in the loop. If the maximum goes from 100 to
      // 150, a health of 40 becomes 90. An old health of 0 means full for a standing tower and 0
      // for a fallen one.
      gain = int64_t{e} - oldMax;
    } else if (i == Attr::Health) {
      e = oldHealth != 0 ? SaturatingAdd(oldHealth, gain) : (isdeath ? 0 : finalattr[Attr::MaxHealth]);
    }
    finalattr.push_back(e);
  }
}

AttrList TowerScript::GetAttr(int32_t gettype) { return gettype == 2 ? LandingAttr() : finalattr; }

// The bonus goes into the copy, so finalattr stays as it was. The returned reference is to
// landing_, which the next landing overwrites.
const AttrList& TowerScript::LandingAttr() {
  landing_ = finalattr;
  if (attnum == 1 && CombatComboLevel(CombatCombo::FirstStrike) >= 1)
    landing_[Attr::BreakDodge] = SaturatingAdd(landing_[Attr::BreakDodge], CombatComboEffect(CombatCombo::FirstStrike));
  ++attnum;
  return landing_;
}

void TowerScript::SetChoose(bool onoff) {
  SetShown(ischooseinter, onoff);
  SetShown(rangshow, onoff && nowpeopletower != 0);
}

// num is in hundredths of a unit, so 250 reaches 2.5; 0 empties the target list and shrinks the
// volume to nothing.
void TowerScript::ResetRang(int32_t num) {
  targetlist.clear();
  nowactrange = static_cast<float>(num) / 100.0f;
  if (num != 0 && creatmostersp) {
    // Enemies already inside are gathered by distance; OnTriggerEnter checks the list first, so an
    // enemy the volume reports as well is not listed twice.
    for (auto& m : creatmostersp->GetMosterList())
      if (m && Vec3::Distance(m->localPosition(), gameObject().localPosition()) <= nowactrange) targetlist.push_back(m);
  }
  const float r = num != 0 ? nowactrange : 0.0f;
  if (!range_) range_ = gameObject().GetComponent<Collider>();
  if (range_) range_->SetRadius(r);
  if (rangshow) rangshow->SetLocalScale({r, r, r});
}

void TowerScript::RemoveTarget(GameObject& tr) { EraseRef(targetlist, &tr); }

void TowerScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Mosterdamage")) return;
  // The tagged collider is a child of the enemy, and the list holds the enemy itself.
  GameObject* enemy = other.gameObject().parent();
  if (enemy && !ContainsRef(targetlist, enemy)) targetlist.push_back(enemy->ref());
}

void TowerScript::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Mosterdamage")) return;
  if (GameObject* enemy = other.gameObject().parent()) RemoveTarget(*enemy);
}
