// What a dealt card would do to the combos, measured without touching the level's combo state.
#include "progress/pick_preview.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/card_data.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

namespace {

using Steps = std::vector<ComboStep>;

enum : int32_t {
  kShuCrossbow = 1001,  // 101, 201
  kShuBow,              // 101, 202
  kLiuBiaoFormation,    // 107, 212
};

// 101 and 202 need two generals, 201 and 阵兵 one; 203 needs one as well, but nobody is a 203.
std::map<int32_t, ComboRow> Combos() {
  return {{101, {3, {2, 4, 6}, {10, 20, 30}}},
          {201, {2, {1, 2, 0}, {50, 100, 0}}},
          {202, {2, {2, 4, 0}, {50, 100, 0}}},
          {203, {2, {1, 3, 0}, {5, 10, 0}}},
          {212, {2, {1, 3, 0}, {0, 0, 0}}}};
}

struct PickCase {
  const char* what;
  std::vector<int32_t> built;
  int32_t pick;
  Steps steps;
};

}  // namespace

TEST(PickPreview, NamesEveryComboLevelTheTowerWouldMoveAndLeavesTheStateAsItWas) {
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  ctx.SetDataRoot(dir.path());
  LoadCardTables(dir, Combos(), {{101, 201}, {101, 202}, {107, 212}});
  CardData& cards = CardData::GetInstance();
  const PickCase cases[] = {
      {"a one-member combo rises with the first tower", {}, kShuCrossbow, {{201, 0, 1}}},
      {"the second member completes the faction's level", {kShuCrossbow}, kShuBow, {{101, 0, 1}}},
      {"a member short of a level changes nothing", {}, kShuBow, {}},
      {"a second tower of a general changes nothing", {kShuCrossbow}, kShuCrossbow, {}},
      // 阵兵 lowers every troop requirement by one: 201 reaches its second level, 202 its first
      // with its one member, and 203 its first with none (no change list would show that one).
      {"阵兵 lifts the other troop combos",
       {kShuCrossbow, kShuBow},
       kLiuBiaoFormation,
       {{201, 1, 2}, {202, 0, 1}, {203, 0, 1}, {212, 0, 1}}},
  };
  for (const PickCase& c : cases) {
    cards.InitGameMessage();
    for (int32_t id : c.built) cards.AddGener(id);
    const CardData before = cards;
    EXPECT_EQ(PickPreview(cards, c.pick), c.steps) << c.what;
    EXPECT_EQ(cards.nowcombnum, before.nowcombnum) << c.what;
    EXPECT_EQ(cards.nowcomblevel, before.nowcomblevel) << c.what;
    EXPECT_EQ(cards.hasgener, before.hasgener) << c.what;
    EXPECT_EQ(cards.combattr, before.combattr) << c.what;
  }
}
