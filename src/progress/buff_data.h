#pragma once
#include <array>
#include <cstdint>

#include "core/bonus_pair.h"

// One combo's bonus to one tower: kind (0 none, 1 flat, 2 percentage), attribute index, amount.
using BuffTriple = std::array<int32_t, 3>;

// Turns the combo levels of CardData into the attribute bonuses of a tower. Holds no state: every
// call reads the combo state as it is at that moment.
class BuffData {
 public:
  static BuffData& GetInstance();

  static constexpr int32_t kNoBuff = 0;
  static constexpr int32_t kFlat = 1;
  static constexpr int32_t kPercent = 2;

  // (0, 0, 0) for a combo outside the table, one that acts through the combat rules instead, one
  // at level 0, or one whose faction or troop condition the general does not meet.
  BuffTriple GetOneComboBuff(int32_t peopleid, int32_t comboid) const;
  // What a combo gives at `level` to a tower that meets its condition, whatever level it stands at
  // now: (0, 0, 0) at level 0 and for the combos that act through the combat rules instead.
  BuffTriple LevelBuff(int32_t comboid, int32_t level) const;
  // The sums of every combo's bonus for a tower of the general: [0] flat, [1] percentages.
  BonusPair GetPeopleBuff(int32_t peopleid) const;
};
