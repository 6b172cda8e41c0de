#include "combat/combo_effects.h"

#include <vector>

#include "data/card_data.h"

namespace {
size_t Row(CombatCombo combo) {
  switch (combo) {
    case CombatCombo::Revive:
      return 6;
    case CombatCombo::PeachOnHit:
      return 7;
    case CombatCombo::FirstStrike:
      return 9;
  }
  return 0;
}
}  // namespace

int32_t CombatComboLevel(CombatCombo combo) {
  const std::vector<int32_t>& levels = CardData::GetInstance().GetComboLevel();
  const size_t row = Row(combo);
  return row < levels.size() ? levels[row] : 0;
}

int32_t CombatComboEffect(CombatCombo combo) {
  const int32_t level = CombatComboLevel(combo);
  if (level < 1) return 0;
  // A combo record holds the level count, three requirements, then the effect of each level.
  return CardData::GetInstance().GetComboList(static_cast<int32_t>(combo)).at(static_cast<size_t>(level) + 3);
}
