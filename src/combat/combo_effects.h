#pragma once
#include <cstdint>

// The combos that act through the combat rules rather than through attribute bonuses. Each is
// read by its row in the combo state; a level without a combo state (no table read) is 0.
enum class CombatCombo : int32_t {
  Revive = 107,       // a tower's heal may bring a dead tower back
  PeachOnHit = 108,   // a tower that survives a hit may eat a peach
  FirstStrike = 110,  // a tower's first landed kill of a wave breaks dodges more often
};

// The combo's level now, 0 when it is inactive.
int32_t CombatComboLevel(CombatCombo combo);
// The combo's effect value at its current level; 0 when it is inactive.
int32_t CombatComboEffect(CombatCombo combo);
