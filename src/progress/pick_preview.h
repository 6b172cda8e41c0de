#pragma once
#include <cstdint>
#include <vector>

class CardData;

// A combo whose level a pick would move: from the level it stands at to the one it would reach.
struct ComboStep {
  int32_t combo = 0;
  int32_t from = 0;
  int32_t to = 0;
  friend bool operator==(const ComboStep&, const ComboStep&) = default;
};

// The combo levels that building a tower of `generid` now would move, in the combo table's order.
// The tower is built on a copy of the combo state, so the combo rules themselves decide (阵兵's
// formation rule included) and `cards` is left as it was.
std::vector<ComboStep> PickPreview(const CardData& cards, int32_t generid);
