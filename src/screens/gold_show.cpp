/*
 * Writes the player's current gold into the counter, and refreshes it whenever the counter is
 * shown.
 */
#include "screens/gold_show.h"

#include <string>

#include "engine/ui_elements.h"
#include "progress/money_data.h"

void GoldShow::ReshGold() { SetText(goldnum, std::to_string(MoneyData::GetInstance().GetGoldNum())); }

void GoldShow::ShowInter(bool onoff) {
  SetShown(goldinter, onoff);
  if (onoff) ReshGold();
}
