/*
 * Moves an enemy along its road, keeps the list of towers within its reach and takes it through
 * damage to death. Each frame of a running fight Update advances the walk and then the inherited
 * action timers. ResetRang builds targetlist from distances, and the trigger callbacks keep it
 * current as towers enter or leave the range. SetRoad must come before the walk can move the unit,
 * and Start must have set oneTime, by which Walk divides.
 */
#include "combat/moster_script.h"

#include <algorithm>
#include <cmath>

#include "combat/combat_events.h"
#include "combat/damage_data.h"
#include "core/game_data.h"
#include "core/safe_math.h"
#include "engine/event_hub.h"
#include "engine/physics.h"
#include "engine/renderer.h"

void MosterScript::SetRoad(const std::vector<int>& path) {
  std::vector<int32_t> cells = Road;
  // The path arrives last cell first and goes behind the cells already in Road: Road {5} with path
  // {8, 7, 6} becomes 5, 6, 7, 8.
  cells.insert(cells.end(), path.rbegin(), path.rend());
  road_ = WalkedRoads::GetInstance().Share(cells);
  way_ = 0;
  Road = RoadCells(road_, way_);
  roadCenter = RoadCentres(road_, way_);
}

void MosterScript::SetAttr(int32_t _id, const std::string& _name, AttrList attr) {
  mosterid = _id;
  mostername = _name;
  mosterattribute = std::move(attr);
  if (nameshow) nameshow->SetText(mostername);
  // Comes last because it reads the range from the list just stored.
  ResetRang();
}

// The other way of the same shared road: reversing it is only a switch.
void MosterScript::ReSetRoad() {
  if (!road_) return;
  way_ = 1 - way_;
  Road = RoadCells(road_, way_);
  roadCenter = RoadCentres(road_, way_);
}

void MosterScript::ResetRang() {
  // Range is kept in hundredths, so 250 reaches 2.5 units.
  const float r = static_cast<float>(mosterattribute[Attr::Range]) / 100.0f;
  targetlist.clear();
  for (auto& tower : DamageData::GetInstance().towerlist)
    if (tower && Vec3::Distance(tower->localPosition(), gameObject().localPosition()) <= r) targetlist.push_back(tower);
  if (auto* range = gameObject().GetComponent<Collider>()) range->SetRadius(r);
  if (rangshow) rangshow->SetLocalScale({r, r, r});
}

void MosterScript::RemoveTarget(GameObject& tr) { EraseRef(targetlist, &tr); }

void MosterScript::SetChoose(bool onoff) {
  if (ischooseinter) ischooseinter->SetActive(onoff);
  if (rangshow) rangshow->SetActive(onoff);
}

void MosterScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "Towerdamage") return;
  GameObject* tower = other.gameObject().parent();
  // ResetRang may already have listed this tower, so the check against targetlist prevents a
  // second entry, which would double its chance in a random choice.
  if (!tower || !DamageData::GetInstance().HasTower(*tower) || ContainsRef(targetlist, tower)) return;
  targetlist.push_back(tower->ref());
}

void MosterScript::OnTriggerExit(Collider& other) {
  if (other.gameObject().tag != "Towerdamage") return;
  // HasTower is not asked here, so a tower that has already left the shared list is still dropped
  // from this one.
  if (GameObject* tower = other.gameObject().parent()) RemoveTarget(*tower);
}

// Seconds from one cell centre to the next: a movespeed of 2 gives 0.5.
void MosterScript::Start() { oneTime = 1.0f / movespeed; }

void MosterScript::Update() {
  const GameData& f = flags();
  // Returning before any clock advances means that a pause builds up no walking or overdue
  // actions.
  if (!f.gameisstart || f.gameisstop || isdead_) return;
  const float dt = scene().time().deltaTime;
  Walk(dt);
  RunTimers(dt);
}

// The position comes from the movement clock, not from summed steps: a long frame jumps over
// centres without leaving the road, and a pause resumes at the same point.
void MosterScript::Walk(float dt) {
  m_timer += dt;
  const auto step = static_cast<size_t>(std::floor(m_timer / oneTime));
  // The size test comes first because size() - 1 on an empty road would wrap round to a huge
  // number.
  if (Road.size() >= 1 && step < Road.size() - 1) {
    const Vec3 a = roadCenter[step], b = roadCenter[step + 1];
    // With movespeed 2 and m_timer 1.25, step is 2 and the remainder 25, so 0.02 * 25 puts the
    // unit halfway between centres 2 and 3.
    const Vec3 offset = (b - a) * (movespeed / 100.0f) * ExactFmod(m_timer * 100.0f, oneTime * 100.0f);
    gameObject().SetLocalPosition(Vec3{a.x, gameObject().localPosition().y, a.z} + offset);
  } else {
    // Past the last step the enemy turns round and the clock restarts, so the old end becomes
    // centre 0 of the way back.
    ReSetRoad();
    m_timer = 0;
  }
}

void MosterScript::SufferDamage(int32_t num, int32_t damtype, CombatUnit* cometr) {
  if (isdead_) return;
  // Widened before negation, as the lowest int32_t has no positive counterpart.
  mosterattribute[Attr::Health] = SaturatingAdd(mosterattribute[Attr::Health], -int64_t{num});
  DamageShow(num, damtype);
  ReshHpPercent();
  // A negative hit (reduction past 100) heals the enemy; it is no damage dealt.
  if (cometr && num > 0) cometr->Count(Feat::Dealt, num);
  if (mosterattribute[Attr::Health] > 0) return;
  MosterDeath();
  // Reached only by the hit that takes health to 0 or below; later hits stop at isdead_, so one
  // enemy gives one kill.
  if (cometr) cometr->AddKill();
}

void MosterScript::MosterDeath() {
  if (isdead_) return;
  // Set before publishing, so a subscriber that calls back into this unit cannot start a second
  // death.
  isdead_ = true;
  EventHub::Of(scene()).Publish(EnemyGone{&gameObject()});
  scene().Destroy(gameObject());
}
