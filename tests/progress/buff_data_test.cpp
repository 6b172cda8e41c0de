/*
 * Checks which bonuses the combos of the generals in play give to a tower. Load writes small card
 * tables into a temporary data folder, Build puts generals into play through CardData, and
 * BuffData is then asked either for one combo's share or for the sum over the combos. In a
 * BonusPair, index 0 holds flat amounts and index 1 percentages, each looked up by attribute.
 * Tables come first and generals after them in each test.
 */
#include "progress/buff_data.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/card_data.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

// Every combo needs 1, 2 and 3 generals for its levels and gives (combo × 10 + level) at each, so
// a sum shows which combos went into it. 阵兵 stays out of reach unless a test brings it in.
static std::map<int32_t, ComboRow> Combos(std::map<int32_t, ComboRow> overrides = {}) {
  std::map<int32_t, ComboRow> rows;
  for (int32_t id : CardData::kComboIds) rows[id] = ComboRow{3, {1, 2, 3}, {id * 10 + 1, id * 10 + 2, id * 10 + 3}};
  rows[212].need = {9, 10, 11};
  // An override replaces the whole row, so it has to give the level count, the requirements and
  // the values together.
  for (const auto& [id, row] : overrides) rows[id] = row;
  return rows;
}

// The ids count up from 1001 in the order of the pairs in Load, so a general added here needs its
// pair at the same place there.
enum : int32_t {
  kShuCrossbow = 1001,  // 101, 201
  kWeiMarine,           // 102, 210
  kShuSword,            // 101, 208
  kWuRattan,            // 103, 213
  kLiuBiaoFormation,    // 107, 212
  kLiuYanFormation,     // 108, 212
  kTaoQianPike,         // 109, 211
  kLuBuRider,           // 110, 205
  kYuanRider,           // 104, 205
};

class BuffDataTest : public ::testing::Test {
 protected:
  BuffDataTest() { ctx.SetDataRoot(dir.path()); }

  void Load(std::map<int32_t, ComboRow> overrides = {}) {
    LoadCardTables(
        dir, Combos(std::move(overrides)),
        {{101, 201}, {102, 210}, {101, 208}, {103, 213}, {107, 212}, {108, 212}, {109, 211}, {110, 205}, {104, 205}});
  }
  void Build(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) cards.AddGener(id);
  }
  BonusPair Buff(int32_t id) const { return buffs.GetPeopleBuff(id); }

  // The order of these members matters: the scope has to make ctx current before the two
  // GetInstance calls run, and destruction goes in reverse.
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  CardData& cards = CardData::GetInstance();
  BuffData& buffs = BuffData::GetInstance();
};

TEST_F(BuffDataTest, NoActiveComboGivesNothing) {
  Load();
  for (int32_t id = kShuCrossbow; id <= kYuanRider; ++id) EXPECT_EQ(Buff(id), BonusPair{}) << id;
}

TEST_F(BuffDataTest, AFactionComboGivesOnlyToItsOwnGenerals) {
  Load();
  Build({kShuCrossbow});
  // One general brings 101 to level 1, hence 101 × 10 + 1 = 1011. The receiver kShuSword is not in
  // play itself; belonging to the faction is enough.
  EXPECT_EQ(buffs.GetOneComboBuff(kShuSword, 101), (BuffTriple{BuffData::kFlat, Attr::FinalDamage, 1011}));
  EXPECT_EQ(buffs.GetOneComboBuff(kWeiMarine, 101), (BuffTriple{0, 0, 0}));
  EXPECT_EQ(Buff(kShuSword)[0][Attr::FinalDamage], 1011);
  EXPECT_EQ(Buff(kWeiMarine)[0][Attr::FinalDamage], 0);
  // 201 came with the same general and gives to everyone.
  EXPECT_EQ(Buff(kWeiMarine)[1][Attr::KillRate], 2011);
}

TEST_F(BuffDataTest, AnEveryoneComboGivesTheSameToEveryTower) {
  Load();
  Build({kYuanRider});
  for (int32_t id : {kShuCrossbow, kWeiMarine, kWuRattan, kLiuBiaoFormation, kYuanRider}) {
    const BonusPair buff = Buff(id);
    EXPECT_EQ(buff[1][Attr::DodgeRate], 1041) << id;  // 104, a percentage
    EXPECT_EQ(buff[1][Attr::Attack], 2051) << id;     // 205, a percentage
    EXPECT_EQ(buff[0][Attr::DodgeRate], 0) << id;
  }
}

// 210 and 213 raise the same attribute, so a leak between the troops would show as 2101 + 2131 =
// 4232 instead of either value alone.
TEST_F(BuffDataTest, TroopCombosOf210211And213GiveOnlyToTheirTroop) {
  Load();
  Build({kWeiMarine, kWuRattan, kTaoQianPike});
  EXPECT_EQ(Buff(kWeiMarine)[0][Attr::DamageReduction], 2101);
  EXPECT_EQ(Buff(kWuRattan)[0][Attr::DamageReduction], 2131);
  EXPECT_EQ(Buff(kShuCrossbow)[0][Attr::DamageReduction], 0);
  EXPECT_EQ(Buff(kTaoQianPike)[0][Attr::BreakDodge], 2111);
  EXPECT_EQ(Buff(kShuCrossbow)[0][Attr::BreakDodge], 0);
}

TEST_F(BuffDataTest, CombosThatActInCombatNeverEnterTheArrays) {
  // Only 107-110 and 212 can be formed here; 阵兵 at level 2 lowers the others to 7 and more.
  std::map<int32_t, ComboRow> only;
  for (int32_t id : CardData::kComboIds) only[id] = ComboRow{};
  for (int32_t id : {107, 108, 109, 110, 212}) only[id] = ComboRow{3, {1, 2, 3}, {50, 60, 70}};
  Load(only);
  // One general each for 107 to 110 and two for 212, which reaches level 2.
  Build({kLiuBiaoFormation, kLiuYanFormation, kTaoQianPike, kLuBuRider});
  for (int32_t combo : {107, 108, 109, 110, 212}) {
    // Without an active combo the zeros checked below would prove nothing, so the level is
    // asserted first.
    ASSERT_GE(cards.GetOneComboLevel(combo), 1) << combo;
    EXPECT_EQ(buffs.GetOneComboBuff(kLiuBiaoFormation, combo), (BuffTriple{0, 0, 0})) << combo;
  }
  for (int32_t id = kShuCrossbow; id <= kYuanRider; ++id) EXPECT_EQ(Buff(id), BonusPair{}) << id;
}

TEST_F(BuffDataTest, ALevelGivesItsOwnValueNotTheSumOfTheLevelsBelow) {
  Load();
  Build({kLuBuRider, kYuanRider});
  ASSERT_EQ(cards.GetOneComboLevel(205), 2);
  // Two generals share 205, so level 2 gives 2052; adding level 1 as well would give 2051 + 2052 =
  // 4103.
  EXPECT_EQ(Buff(kShuCrossbow)[1][Attr::Attack], 2052);
}

TEST_F(BuffDataTest, BonusesToOneAttributeAddUp) {
  Load();
  Build({kShuCrossbow, kShuSword});  // 101 at level 2, 208 at level 1: both final damage
  // 101 reaches only its own faction while 208 reaches everyone, so the sword general gets 3093
  // and the Wei general 2081.
  EXPECT_EQ(Buff(kShuSword)[0][Attr::FinalDamage], 1012 + 2081);
  EXPECT_EQ(Buff(kWeiMarine)[0][Attr::FinalDamage], 2081);
}

TEST_F(BuffDataTest, ALevelGrantedByTheFormationGivesWithNobodyInPlay) {
  // With a requirement of 1, a single formation general activates 212, which lowers the need of
  // troop combos by one. Level 1 of 203 then needs 1 - 1 = 0 generals and holds with none in play.
  Load({{212, ComboRow{1, {1, 0, 0}, {0, 0, 0}}}});
  Build({kLiuBiaoFormation});
  ASSERT_EQ(cards.GetOneComboNum(203), 0);
  ASSERT_EQ(cards.GetOneComboLevel(203), 1);
  EXPECT_EQ(Buff(kWeiMarine)[0][Attr::BreakDodge], 2031);
  EXPECT_EQ(Buff(kWeiMarine)[0][Attr::Armour], 2091);
}

TEST_F(BuffDataTest, IdsThatAreNotCombosGiveNothing) {
  Load();
  Build({kShuCrossbow, kYuanRider});
  // These ids lie just outside the two ranges 101 to 110 and 201 to 213, plus zero.
  for (int32_t combo : {0, 100, 111, 200, 214})
    EXPECT_EQ(buffs.GetOneComboBuff(kShuCrossbow, combo), (BuffTriple{0, 0, 0}));
}
