// How a dealt card words what taking it would do to the combos.
#include "screens/pick_text.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

namespace {

struct PickTextTest : ::testing::Test {
  PickTextTest() {
    ctx.SetDataRoot(dir.path());
    LoadCardTables(dir,
                   {{101, {3, {2, 4, 6}, {10, 20, 30}}},
                    {107, {2, {2, 4, 0}, {15, 30, 0}}},
                    {109, {1, {2, 0, 0}, {1050, 0, 0}}},
                    {202, {2, {2, 4, 0}, {50, 100, 0}}},
                    {205, {3, {2, 4, 6}, {10, 20, 30}}},
                    {209, {2, {2, 4, 0}, {5, 10, 0}}},
                    {212, {2, {2, 4, 0}, {0, 0, 0}}}},
                   {{101, 201}});
  }
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
};

TEST_F(PickTextTest, AStepReadsAsTheLevelReachedAndWhatTheComboGivesThere) {
  const struct {
    ComboStep step;
    const char* text;
  } cases[] = {
      {{205, 1, 2}, "2级 攻击+20%"},     // a percentage: the level's value, not the levels added up
      {{101, 0, 1}, "1级 增伤+10%"},     // flat points of a value shown in per cent
      {{202, 0, 1}, "1级 范围+0.5"},     // a range, stored in hundredths
      {{209, 1, 2}, "2级 护甲+10"},      // armour, whole points
      {{107, 0, 1}, "1级 回血复活15%"},  // combos that act through the combat rules
      {{109, 0, 1}, "1级 开战10.5秒增伤"}, {{212, 1, 2}, "2级 兵种需求-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComboStepText(c.step), c.text) << c.step.combo;
}

TEST_F(PickTextTest, EachComboLineShowsItsOwnStepAndTheRestAreSummed) {
  const PickText none = PickTextOf({}, 101, 205);
  EXPECT_EQ(none.faction, "无变化");
  EXPECT_EQ(none.troop, "无变化");
  EXPECT_EQ(none.others, "");

  const PickText troop = PickTextOf({{205, 0, 1}, {212, 0, 1}}, 101, 205);
  EXPECT_EQ(troop.faction, "无变化");
  EXPECT_EQ(troop.troop, "1级 攻击+10%");
  EXPECT_EQ(troop.others, "另：阵兵升1级");

  const PickText formation = PickTextOf({{202, 0, 1}, {205, 1, 2}, {212, 0, 1}}, 107, 212);
  EXPECT_EQ(formation.faction, "无变化");
  EXPECT_EQ(formation.troop, "1级 兵种需求-1");
  EXPECT_EQ(formation.others, "另2项组合升级");
}

}  // namespace
