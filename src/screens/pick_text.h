#pragma once
#include <string>
#include <vector>

#include "progress/pick_preview.h"

// What taking a dealt card would do to the combos, as the card shows it under its faction and
// troop lines, and a third line for the combos 阵兵 lifts besides them.
struct PickText {
  static constexpr const char* kNoChange = "无变化";
  std::string faction;  // "2级 攻击+20%", or "无变化"
  std::string troop;
  std::string others;  // "另：刀兵升2级", "另3项组合升级", or empty
};

// The first two characters of a combo's name, as the cards show it: "刘备", "长矛".
std::string ComboShortName(int32_t combo);
// How a combo's step reads: the level it reaches and what the combo gives at that level, e.g.
// "2级 攻击+20%" or "1级 开战10秒增伤".
std::string ComboStepText(const ComboStep& step);
PickText PickTextOf(const std::vector<ComboStep>& steps, int32_t faction, int32_t troop);
