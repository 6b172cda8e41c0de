/*
 * Runs the rounds of a level from the first call to victory or defeat. NextRound raises the
 * counter and draws a route, StartOutMoster opens the spawning, and Update then releases enemies
 * one at a time until the round's list is used up. A round is over when spawning has closed and
 * mosterlist is empty, and RoundEnd is called from both sides to test that. Deaths, revivals and
 * removals arrive as events subscribed in Awake and are passed on to the living enemies or the
 * towers.
 */
#include "world/creat_moster.h"

#include "combat/combat_events.h"
#include "combat/moster_script.h"
#include "core/game_data.h"
#include "core/safe_math.h"
#include "data/card_data.h"
#include "data/level_data.h"
#include "data/people_data.h"
#include "engine/event_hub.h"
#include "engine/ui_elements.h"
#include "world/a_star.h"
#include "world/creat_tower.h"
#include "world/level_events.h"

// The per-round counts and maxround are derived from the table here and read by Update and
// RoundEnd, so a new table must come in through this method. Clearing mosterlist only forgets the
// enemies; it does not destroy them.
void CreatMoster::SetLevelMoster(const std::vector<std::vector<int32_t>>& waves) {
  outmoster = waves;
  roundmosternum.clear();
  for (const auto& round : outmoster) roundmosternum.push_back(static_cast<int32_t>(round.size()));
  maxround = static_cast<int32_t>(outmoster.size());
  mosterlist.clear();
}

void CreatMoster::Awake() {
  flags_ = &GameData::GetInstance();
  EventHub& events = EventHub::Of(scene());
  events.Subscribe<TowerDied>(*this, [this](const TowerDied& e) { TowerDeathRemove(*e.tower); });
  events.Subscribe<TowerRemoved>(*this, [this](const TowerRemoved& e) { TowerDeathRemove(*e.tower); });
  events.Subscribe<TowerRevived>(*this, [this](const TowerRevived&) { ReshTowerTarget(); });
  events.Subscribe<LeaderFell>(*this, [this](const LeaderFell&) { GameLose(); });
  events.Subscribe<EnemyGone>(*this, [this](const EnemyGone& e) { DelectMoster(*e.enemy); });
}

void CreatMoster::StartRound() {
  GameData& flags = GameData::GetInstance();
  flags.gameisprepare = true;
  flags.gamechoosecard = true;
  isoutmoster = false;
  addtime = 0;
  nowonetimenum = 0;
  nowroundnum = 0;
  outcome = 0;
  EventHub::Of(scene()).Publish(LevelStarted{});
  // The label already names round 1 while nowroundnum stays 0 until NextRound.
  SetRoundText("波次：1");
  if (choosecardbtn) choosecardbtn->SetActive(true);
  if (fightbtn) fightbtn->SetActive(false);
}

void CreatMoster::NextRound() {
  // Raised first, since the scaling, the label and the event below all use the new number.
  ++nowroundnum;
  roundattr = LevelData::GetInstance().GetNowleverAttr(nowroundnum);
  SetRoundText("波次" + std::to_string(nowroundnum));
  // With 0 the route is drawn again whenever the level has at least one.
  AStar::GetInstance().ResetOutPoint(0);
  EventHub::Of(scene()).Publish(RoundCalled{nowroundnum});
}

void CreatMoster::StartOutMoster() {
  if (auto* towers = gameObject().GetComponent<CreatTower>()) towers->ReshAllTowerRound();
  taoqian();
  // Spawning opens last, after the towers are reset and the opening bonus is decided.
  isoutmoster = true;
}

// Faction combo 109 (combo row 8) opens each fight with +100 final damage for every tower, for its
// effect value in hundredths of a second of fight time.
void CreatMoster::taoqian() {
  constexpr size_t kRow = 8;
  constexpr int32_t kCombo = 109;
  hastaoqian = false;
  taoqiantime = 0;
  const CardData& cards = CardData::GetInstance();
  const std::vector<int32_t>& levels = cards.GetComboLevel();
  if (levels.size() <= kRow || levels[kRow] < 1) return;
  // The effect sits three places past the level: level 2 reads entry 5, and a value of 500 there
  // gives 5 seconds.
  const int32_t effect = cards.GetComboList(kCombo).at(static_cast<size_t>(levels[kRow]) + 3);
  taoqiantime = static_cast<float>(effect) / 100.0f;
  // Set before the towers recompute, so TaoQianBuff already answers true while they do. The end of
  // the bonus in Update follows the same order.
  hastaoqian = true;
  if (auto* towers = gameObject().GetComponent<CreatTower>()) towers->ReshAllTowerCombo();
}

void CreatMoster::Update() {
  if (!flags_->gameisstart) return;
  const float dt = scene().time().deltaTime;
  if (hastaoqian) {
    fighttime += dt;
    if (fighttime > taoqiantime) {
      hastaoqian = false;
      if (auto* towers = gameObject().GetComponent<CreatTower>()) towers->ReshAllTowerCombo();
    }
  }
  if (!isoutmoster) return;
  addtime += dt;
  // nowroundnum counts from 1, so a value outside the table spawns nothing and the indexing below
  // stays in range.
  if (static_cast<int32_t>(outmoster.size()) < nowroundnum || nowroundnum < 1) return;
  // For a round of three enemies the counter reaches 3 with the last spawn, and the following
  // Update closes the spawning.
  if (nowonetimenum >= roundmosternum[static_cast<size_t>(nowroundnum - 1)]) {
    CloseSpawning();
  } else if (addtime > onetime) {
    CreatSoilde(outmoster[static_cast<size_t>(nowroundnum - 1)][static_cast<size_t>(nowonetimenum)]);
    // Subtracting the interval keeps the overshoot: 0.83 against 0.8 carries 0.03 over, so spawns
    // do not drift. A long frame is caught up one enemy per Update.
    addtime -= onetime;
    ++nowonetimenum;
  }
}

void CreatMoster::CloseSpawning() {
  fighttime = 0;
  // Must be false before RoundEnd runs, which returns at once while spawning is open.
  isoutmoster = false;
  addtime = 0;
  nowonetimenum = 0;
  // The last enemy may have left before the spawning closed: nothing else would end the round.
  RoundEnd();
}

void CreatMoster::CreatSoilde(int32_t num) {
  GameData::GetInstance().gameisprepare = false;
  if (fightbtn) fightbtn->SetActive(false);
  GameObject& enemy = scene().Spawn(mostercube, grounds.get(), "moster");
  auto* moster = enemy.GetComponent<MosterScript>();
  moster->SetRoad(AStar::GetInstance().GetPath());
  moster->SetAttr(num, PeopleData::GetInstance().GetPeopleName(num), ScaledAttr(num, roundattr));
  enemy.SetLocalPosition(AStar::GetInstance().GetStartVec());
  mosterlist.push_back(enemy.ref());
}

AttrList CreatMoster::ScaledAttr(int32_t num, const std::vector<int32_t>& scaling) {
  AttrList attr = PeopleData::GetInstance().GetPeopleAttr(num);
  // Percentages apply to the first four attributes at most, and the result is truncated: 333 at
  // 150 gives 499. The product is taken in 64 bits so that large values do not overflow.
  for (size_t k = 0; k < 4 && k < scaling.size(); ++k)
    attr[k] = TruncateToInt32(static_cast<float>(static_cast<int64_t>(attr[k]) * scaling[k]) / 100.0f);
  // Health is set after the scaling, so an enemy enters with its full scaled maximum.
  attr[Attr::Health] = attr[Attr::MaxHealth];
  return attr;
}

void CreatMoster::DelectMoster(GameObject& go) {
  // Removed before RoundEnd, which otherwise would still count this enemy as alive.
  EraseRef(mosterlist, &go);
  if (auto* towers = gameObject().GetComponent<CreatTower>()) towers->MosterDeathRemove(go);
  RoundEnd();
}

void CreatMoster::RoundEnd() {
  // Called after each lost enemy and when spawning closes; whichever comes last passes this test.
  // Ending round 3 of 5 leads back to preparation, ending round 5 wins the level.
  if (isoutmoster || !mosterlist.empty()) return;
  if (nowroundnum < maxround) {
    GameData::GetInstance().gameisprepare = true;
    if (choosecardbtn) choosecardbtn->SetActive(true);
    if (fightbtn) fightbtn->SetActive(false);
    EventHub::Of(scene()).Publish(RoundEnded{nowroundnum});
    return;
  }
  outcome = 1;
  const auto* towers = gameObject().GetComponent<CreatTower>();
  EventHub::Of(scene()).Publish(LevelWon{towers ? towers->nowleadernum : 0, maxround});
}

void CreatMoster::GameLose() {
  // Set before publishing, so subscribers already read the final outcome.
  outcome = 2;
  EventHub::Of(scene()).Publish(LevelLost{nowroundnum});
}

void CreatMoster::TowerDeathRemove(GameObject& tr) {
  for (auto& m : mosterlist)
    if (m) m->GetComponent<MosterScript>()->RemoveTarget(tr);
}

void CreatMoster::ReshTowerTarget() {
  for (auto& m : mosterlist)
    if (m) m->GetComponent<MosterScript>()->ResetRang();
}

void CreatMoster::SetRoundText(const std::string& text) {
  if (roundtext) roundtext->SetText(text);
}
