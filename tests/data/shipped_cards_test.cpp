// The general and combo tables that ship with the game, read the way the game's start reads them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "progress/gener_data.h"

class ShippedCardsTest : public ::testing::Test {
 protected:
  ShippedCardsTest() {
    ctx.SetDataRoot(SANGUO_TEST_DATA_DIR);
    // The tables are read first and InitAdd runs last; the roster test expects the generals to be
    // split between the unlocked and locked lists after it.
    PeopleData::GetInstance().ReadMosterList();
    cards.ReadCombAttr();
    cards.ReadCombMessage();
    GenerData::GetInstance().InitAdd();
  }

  Context ctx;
  ContextScope scope{ctx};
  CardData& cards = CardData::GetInstance();
};

TEST_F(ShippedCardsTest, EveryGeneralHasAFullCharacterRow) {
  const PeopleData& people = PeopleData::GetInstance();
  ASSERT_GE(cards.GetGenList().size(), 40u);
  std::set<std::string> names;
  for (int32_t id : cards.GetGenList()) {
    ASSERT_TRUE(people.HasPeople(id)) << "general " << id << " has no row in moster.csv";
    // Exactly sixteen: the reader would let extra values through, but the shipped rows have none.
    EXPECT_EQ(people.GetPeopleAttr(id).size(), 16u) << "general " << id;
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(people.GetPeopleName(id)).second) << "two generals named " << people.GetPeopleName(id);
  }
}

TEST_F(ShippedCardsTest, TheRosterSpreadsOverEveryFactionAndTroop) {
  std::set<int32_t> combos;
  for (int32_t id : cards.GetGenList()) {
    combos.insert(cards.GetGenerCombo(id)[0]);
    combos.insert(cards.GetGenerCombo(id)[1]);
  }
  // The sets must be equal, so a combo outside kComboIds fails just as an unused one does.
  EXPECT_EQ(combos, std::set<int32_t>(CardData::kComboIds.begin(), CardData::kComboIds.end()));
}

TEST_F(ShippedCardsTest, EveryComboReachesItsTopLevelFromTheRosterAlone) {
  for (int32_t combo : CardData::kComboIds) {
    // Each combo starts afresh, or generals added for the one before could count towards this one.
    cards.InitGameMessage();
    for (int32_t id : cards.GetGenList()) {
      const std::vector<int32_t>& record = cards.GetGenerCombo(id);
      if (record[0] == combo || record[1] == combo) cards.AddGener(id);
    }
    // Entry 0 of a combo's record is its top level.
    EXPECT_EQ(cards.GetOneComboLevel(combo), cards.GetComboList(combo)[0]) << "combo " << combo;
  }
}

TEST_F(ShippedCardsTest, TheFirstRunOpensWithAtLeastSixGenerals) {
  const GenerData& roster = GenerData::GetInstance();
  EXPECT_GE(roster.GetUnlockList().size(), 6u);
  EXPECT_FALSE(roster.GetLockList().empty());
  // A general missing from both lists would break this sum.
  EXPECT_EQ(roster.GetUnlockList().size() + roster.GetLockList().size(), cards.GetGenList().size());
  EXPECT_EQ(ctx.store().GetInt("GenerInit"), 1);
}

TEST_F(ShippedCardsTest, EveryLevelGivesMoreThanTheOneBelow) {
  for (int32_t combo : CardData::kComboIds) {
    if (combo == CardData::kFormationCombo) continue;  // 阵兵 acts through the requirements
    const std::vector<int32_t>& record = cards.GetComboList(combo);
    int32_t below = 0;
    // Level 1 sits at entry 4 and level n at entry n + 3. As below starts at 0, level 1 must
    // already give a positive amount.
    for (int32_t level = 1; level <= record[0]; ++level) {
      EXPECT_GT(record[level + 3], below) << "combo " << combo << " level " << level;
      below = record[level + 3];
    }
  }
}
