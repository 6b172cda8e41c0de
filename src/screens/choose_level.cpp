#include "screens/choose_level.h"

#include <string>

#include "core/game_data.h"
#include "data/local_data.h"
#include "engine/context.h"
#include "engine/ui_elements.h"
#include "progress/money_data.h"
#include "progress/power_resh.h"
#include "screens/entry_lists.h"
#include "world/game_manage.h"

namespace {
std::string LevelName(int32_t level) { return "第" + std::to_string(level) + "关"; }

// The three figures of the detail view, the same for every level.
constexpr std::array<int32_t, 3> kLevelFigures = {30, 200, 400};
}  // namespace

GameObject* ChooseLevel::Item(int32_t num) const {
  return levellist ? LiveChild(*levellist, std::to_string(num)) : nullptr;
}

void ChooseLevel::ComeChoose(int32_t num) {
  // Zero returns to the list view; with another number the two views stay as they were.
  if (num == 0) {
    SetShown(levelchooseinter, true);
    SetShown(levelinterface, false);
  }
  SetList();
  SetShown(powerinter, true);
  if (auto* power = powerinter ? powerinter->GetComponent<PowerResh>() : nullptr) power->ComePower();
  SetShown(adinter, false);
}

void ChooseLevel::SetList() {
  if (!levellist) return;
  DestroyChildren(*levellist);
  const int32_t highest = PlayerData::GetInstance().getLevelInfo();
  for (int32_t i = 1; i <= maxlevel; ++i) {
    GameObject& item = scene().Spawn(levelitem, levellist.get(), std::to_string(i));
    item.SetLocalPosition({0, 0, 0});
    if (i > highest) item.GetComponent<Button>()->interactable = false;
    item.Find("lockmark")->SetActive(i > highest);
    item.Find("Text1")->GetComponent<Label>()->SetText(std::to_string(i));
    item.Find("Text2")->GetComponent<Label>()->SetText(LevelName(i));
    item.Find("passmark")->SetActive(i < highest);
  }
  SetShown(allclear, highest > maxlevel);
}

void ChooseLevel::ItemChoose(int32_t num) {
  nowlevelnum = num;
  SetShown(levelchooseinter, false);
  SetShown(levelinterface, true);
  SetText(title, LevelName(num));
  // Hides a refusal left over from a level tried earlier.
  SetShown(nomaptext, false);
  ComShowTowerMes();
}

void ChooseLevel::ComShowTowerMes() {
  if (headicon) headicon->SetSprite("Texture/map/map" + std::to_string(nowlevelnum));
  for (size_t i = 0; i < CobmeMessage.size(); ++i) SetText(CobmeMessage[i], std::to_string(kLevelFigures[i]));
}

void ChooseLevel::StartLevel() {
  // The map is checked before the stamina, so a level that cannot start does not send the player
  // to the reward panel.
  if (!Context::Current().data().Exists(MapFilePath(nowlevelnum))) {
    SetText(nomaptext, LevelName(nowlevelnum) + "没有地图，不能出征");
    SetShown(nomaptext, true);
    return;
  }
  MoneyData& money = MoneyData::GetInstance();
  // Exactly 10 is enough and leaves 0; with 9 the reward panel opens and the screen stays.
  if (money.GetPowerNum() < kLevelCost) {
    SetShown(adinter, true);
    return;
  }
  // Built before it is paid for: a level whose data will not build costs nothing.
  PlayerData::GetInstance().SetNowLevel(nowlevelnum);
  if (auto* manage = scene().FindObjectOfType<GameManage>()) manage->initMap();
  money.AddPowerNum(-kLevelCost);
  Close();
}

void ChooseLevel::ADMessage() {
  // One reward pays for two starts, 20 against 10 each; ComePower is then called as it is when the
  // screen opens.
  MoneyData::GetInstance().AddPowerNum(kRewardPower);
  if (auto* power = powerinter ? powerinter->GetComponent<PowerResh>() : nullptr) power->ComePower();
}

// Goes back to the list, whereas Close leaves the whole screen and clears the stop flag.
void ChooseLevel::CloseLevel() {
  SetShown(levelchooseinter, true);
  SetShown(levelinterface, false);
}

void ChooseLevel::Close() {
  GameData::GetInstance().gameisstop = false;
  SetShown(powerinter, false);
  gameObject().SetActive(false);
}

void LevelItem::CheckThis() {
  GameObject* screen = Ancestor(gameObject(), 3);
  if (auto* choose = screen ? screen->GetComponent<ChooseLevel>() : nullptr)
    choose->ItemChoose(std::stoi(gameObject().name));
}
