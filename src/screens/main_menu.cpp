#include "screens/main_menu.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "progress/money_data.h"
#include "progress/player_data.h"

namespace {
// Gold changes on the screens over the menu (an unlock) and stamina comes back with time; a few
// looks a second keep the numbers true without reading the save every frame.
constexpr float kRefreshSeconds = 0.25f;
}  // namespace

void MainMenu::OnEnable() { Refresh(); }

void MainMenu::Update() {
  sinceRefresh_ += scene().time().deltaTime;
  if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void MainMenu::Refresh() {
  sinceRefresh_ = 0;
  const MoneyData& money = MoneyData::GetInstance();
  Write(goldnum, money.GetGoldNum(), shownGold_, "", "");
  // What the stamina has come back to by now; a reward may have lifted it over the cap.
  const int32_t stored = money.GetPowerNum();
  const int32_t power = stored >= MoneyData::kPowerCap ? stored : money.Regenerate(stored).power;
  Write(powernum, power, shownPower_, "", "/" + std::to_string(MoneyData::kPowerCap));
  Write(levelnum, PlayerData::GetInstance().GetNowLevel(), shownLevel_, "第 ", " 关");
}

void MainMenu::Write(const Ref<Label>& label, int32_t value, int32_t& shown, const std::string& before,
                     const std::string& after) {
  if (value == shown || !label) return;
  shown = value;
  label->SetText(before + std::to_string(value) + after);
}
