#include "progress/pick_preview.h"

#include "data/card_data.h"

std::vector<ComboStep> PickPreview(const CardData& cards, int32_t generid) {
  CardData trial = cards;
  trial.AddGener(generid);
  std::vector<ComboStep> steps;
  // Compared row by row rather than read from the change list: a combo that 阵兵 lifts with no
  // member of its own is not listed there, yet its bonus counts.
  for (size_t row = 0; row < cards.nowcomblevel.size(); ++row) {
    const int32_t from = cards.nowcomblevel[row], to = trial.nowcomblevel[row];
    if (from != to) steps.push_back({cards.nowcombidlist.at(row), from, to});
  }
  return steps;
}
