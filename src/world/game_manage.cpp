/*
 * Prepares the save and the shared tables when the scene comes up, then launches, restarts or
 * clears a level. Both launch paths read the whole level with ReadLevel and hand the result to
 * MapScripts::initGrounds; StartMap also charges stamina, while initMap first clears the old
 * battlefield. Awake has to run before either, because ReadLevel checks enemy ids against the
 * character table loaded there.
 */
#include "world/game_manage.h"

#include <algorithm>

#include "data/card_data.h"
#include "engine/context.h"
#include "engine/event_hub.h"
#include "engine/ui_elements.h"
#include "progress/gener_data.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "progress/save_check.h"
#include "services/audio_manager.h"
#include "world/level_def.h"
#include "world/level_events.h"
#include "world/map_scripts.h"

void GameManage::Awake() {
  CheckSave();
  Context::Current().time().targetFrameRate = 160;
  mapsp->initmoster();
  PlayerData& player = PlayerData::GetInstance();
  // With every level cleared the highest unlocked level is one past the last.
  player.SetNowLevel(std::min(player.getLevelInfo(), PlayerData::kLevelCount));
  initUI();
  if (playBtn) playBtn->SetActive(true);
  CardData& cards = CardData::GetInstance();
  cards.ReadCombAttr();
  cards.ReadCombMessage();
  GenerData::GetInstance().InitAdd();
}

bool GameManage::StartMap() {
  MoneyData& money = MoneyData::GetInstance();
  // Stamina is refreshed before the comparison, so the launch is judged on the updated amount;
  // exactly 10 is enough.
  money.ReshPower();
  if (playBtn) playBtn->SetActive(false);
  if (money.GetPowerNum() < kLevelCost) {
    EventHub::Of(scene()).Publish(StaminaShort{});
    return false;
  }
  const LevelDef level = ReadLevel();  // a level that cannot be built costs nothing
  money.AddPowerNum(-kLevelCost);
  SetShown(menuinter, false);
  mapsp->initGrounds(level);
  return true;
}

void GameManage::initMap() {
  // Read ahead of cleanMap, so a DataError leaves the standing battlefield untouched.
  const LevelDef level = ReadLevel();
  cleanMap();
  initUI();
  SetShown(menuinter, false);
  mapsp->initGrounds(level);
}

void GameManage::cleanMap() {
  // Destroys what stands under Grounds but keeps Grounds itself; without a map or Grounds there is
  // nothing to do.
  GameObject* grounds = map ? map->Find("Grounds") : nullptr;
  if (!grounds) return;
  for (auto& child : grounds->children()) scene().Destroy(*child);
}

void GameManage::initUI() {
  for (auto* control : {&playBtn, &outmoseterbtn, &choosebtn, &gameoverinter})
    if (*control) (*control)->SetActive(false);
  if (levelText) levelText->SetText("关卡: " + std::to_string(PlayerData::GetInstance().GetNowLevel()));
}

void GameManage::GameOver() {
  if (audiosp) audiosp->StopBackgroundMusic();
  if (gameoverinter) gameoverinter->SetActive(true);
}
