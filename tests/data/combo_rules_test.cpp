/*
 * Checks how adding and taking back generals moves the member counts and levels of their combos.
 * AddGener and DelGener return the affected combos as pairs of id and new level, in a fixed order,
 * leaving out any that have no member left. A level is reached when the member count meets its
 * requirement. Combo 212 works on the rules themselves: each of its levels lowers the requirements
 * of the other troop combos by one, so every change of its level makes those combos be measured
 * again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "data/card_data.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

using Changes = std::vector<ComboChange>;

// The silent sink keeps the expected error line out of the test output; the log still keeps it,
// and one test reads it back through Recent.
class ComboRulesTest : public ::testing::Test {
 protected:
  ComboRulesTest() {
    ctx.SetDataRoot(dir.path());
    ctx.log().SetSink(&Log::SilentSink);
  }

  // The generals get ids from 1001 upwards in list order, each given as its faction and its troop.
  // Combos not named get requirements of 9, 10 and 11, which these tests never reach.
  void Load(const std::map<int32_t, ComboRow>& combos, const std::vector<GeneralRow>& generals) {
    LoadCardTables(dir, combos, generals);
  }
  // Requirements of levels 1 to the combo's number of levels, as they stand now.
  std::vector<int32_t> Needs(int32_t comboid) const {
    // The record opens with the number of levels and the requirements follow, so a combo with one
    // level gives one number and its unused places are left out.
    const std::vector<int32_t>& record = cards.GetComboList(comboid);
    return std::vector<int32_t>(record.begin() + 1, record.begin() + 1 + record[0]);
  }

  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  CardData& cards = CardData::GetInstance();
};

TEST_F(ComboRulesTest, OnlyTheFirstAndLastTowerOfAGeneralMoveItsCombos) {
  Load({{101, {3, {1, 2, 3}}}, {201, {3, {1, 2, 3}}}}, {{101, 201}, {101, 202}});

  EXPECT_EQ(cards.AddGener(1001), (Changes{{101, 1}, {201, 1}}));
  // A combo counts different generals, not towers: the second tower of 1001 raises its own count
  // to 2 but leaves both combos at one member.
  EXPECT_EQ(cards.AddGener(1001), Changes{});
  EXPECT_EQ(cards.GetGenNum(1001), 2);
  EXPECT_EQ(cards.GetOneComboNum(101), 1);
  EXPECT_EQ(cards.GetOneComboNum(201), 1);

  // One tower of the general still stands, so it remains a member and nothing is reported.
  EXPECT_EQ(cards.DelGener(1001), Changes{});
  EXPECT_EQ(cards.GetGenNum(1001), 1);
  EXPECT_EQ(cards.GetOneComboNum(101), 1);
  EXPECT_EQ(cards.GetOneComboLevel(101), 1);

  // The last tower gone: both combos drop to no member and level 0, and an empty combo is never
  // listed as changed.
  EXPECT_EQ(cards.DelGener(1001), Changes{});
  EXPECT_EQ(cards.GetOneComboNum(101), 0);
  EXPECT_EQ(cards.GetOneComboLevel(101), 0);
  EXPECT_EQ(cards.GetOneComboLevel(201), 0);
}

TEST_F(ComboRulesTest, AGeneralListsItsFactionThenItsTroopWithTheLevelAfterTheChange) {
  Load({{103, {3, {1, 2, 3}}}}, {{103, 205}});
  // 205 keeps its high default requirement, so it is listed at level 0: a combo is reported for
  // having gained a member, even if its level stays the same.
  EXPECT_EQ(cards.AddGener(1001), (Changes{{103, 1}, {205, 0}}));
  EXPECT_EQ(cards.GetComboLevel()[2], 1);   // 103 is row 2
  // The ten factions fill rows 0 to 9, so 205 is at 10 + 4.
  EXPECT_EQ(cards.GetComboLevel()[14], 0);  // 205 is row 14
}

TEST_F(ComboRulesTest, ALevelIsReachedExactlyAtItsRequirement) {
  // Five halberd generals of different factions; 204 needs 2, 3 and 5; 211 has one level.
  Load({{204, {3, {2, 3, 5}}}, {211, {1, {1, 0, 0}}}},
       {{101, 204}, {102, 204}, {103, 204}, {104, 204}, {105, 204}, {106, 204}, {101, 211}, {102, 211}});
  // Index k is the level after k + 1 generals. Four generals fall between the requirements 3 and 5
  // and stay at level 2, and the sixth adds nothing above level 3.
  const std::vector<int32_t> expected = {0, 1, 2, 2, 3, 3};
  for (int32_t k = 0; k < 6; ++k) {
    const Changes changes = cards.AddGener(1001 + k);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], ComboChange(204, expected[k])) << "after " << k + 1 << " generals";
  }
  EXPECT_EQ(cards.AddGener(1007).back(), ComboChange(211, 1));
  // The zeros after the single requirement are not levels; read as such, they would lift 211 above
  // level 1.
  EXPECT_EQ(cards.AddGener(1008).back(), ComboChange(211, 1));
  EXPECT_EQ(cards.GetOneComboNum(211), 2);
}

TEST_F(ComboRulesTest, OneMemberShortOfTheRequirementLowersTheLevel) {
  Load({{205, {2, {2, 4, 0}}}}, {{101, 205}, {102, 205}});
  cards.AddGener(1001);
  cards.AddGener(1002);
  ASSERT_EQ(cards.GetOneComboLevel(205), 1);

  // Two members met the requirement of 2 and one does not, so 205 drops to level 0. It is still
  // listed, because it has a member left.
  EXPECT_EQ(cards.DelGener(1002), (Changes{{205, 0}}));  // 102 has no member left: not listed
  EXPECT_EQ(cards.GetOneComboNum(205), 1);
  EXPECT_EQ(cards.DelGener(1001), Changes{});
  EXPECT_EQ(cards.GetOneComboNum(205), 0);
}

TEST_F(ComboRulesTest, TakingBackAGeneralWithNoTowerOnlyLogs) {
  Load({{101, {3, {1, 2, 3}}}}, {{101, 201}, {102, 202}});
  cards.AddGener(1001);
  // Copies of every count and level, so that the refused call can be shown to have changed none of
  // them.
  const std::vector<int32_t> numbers = cards.nowcombnum;
  const std::vector<int32_t> levels = cards.nowcomblevel;

  EXPECT_EQ(cards.DelGener(1002), Changes{});
  ASSERT_FALSE(ctx.log().Recent().empty());
  EXPECT_EQ(ctx.log().Recent().back(), "=错误删除塔=");
  EXPECT_EQ(cards.GetGenNum(1002), 0);
  EXPECT_EQ(cards.nowcombnum, numbers);
  EXPECT_EQ(cards.nowcomblevel, levels);
}

// 阵兵 (212) needs 1 and 2. Around it: 201 needs 2 and 3, 203 needs 1 and 2, 213 needs 2, and 202
// (1 level, need 1) has no member at all.
class FormationTest : public ComboRulesTest {
 protected:
  FormationTest() {
    Load({{212, {2, {1, 2, 0}}},
          {201, {2, {2, 3, 0}}},
          {203, {2, {1, 2, 0}}},
          {213, {1, {2, 0, 0}}},
          {202, {1, {1, 0, 0}}}},
         {{101, 201}, {102, 203}, {103, 213}, {104, 212}, {105, 212}});
    // Each of 201, 203 and 213 gets one member. Before 212 comes into play that is enough only for
    // the first level of 203.
    for (int32_t id : {1001, 1002, 1003}) cards.AddGener(id);
  }
};

TEST_F(FormationTest, EachLevelOfTheFormationLowersEveryOtherTroopCombo) {
  // After 212's own pair, the troop combos with members follow in order; each is measured again.
  EXPECT_EQ(cards.AddGener(1004), (Changes{{104, 0}, {212, 1}, {201, 1}, {203, 2}, {213, 1}}));
  // One below the file's 2 and 3, so the single member of 201 now reaches level 1.
  EXPECT_EQ(Needs(201), (std::vector<int32_t>{1, 2}));
  // 212 does not lower itself, and the faction combos below keep their requirements.
  EXPECT_EQ(Needs(212), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Needs(101), (std::vector<int32_t>{9, 10, 11}));
  // A requirement at 0 gives the level with nobody in play, silently.
  EXPECT_EQ(Needs(202), (std::vector<int32_t>{0}));
  // No members meet a requirement of 0, so the level is held without anyone on the field.
  EXPECT_EQ(cards.GetOneComboLevel(202), 1);
  EXPECT_EQ(cards.GetOneComboNum(202), 0);

  // Cumulative: at level 2 every requirement stands two below the file's.
  EXPECT_EQ(cards.AddGener(1005), (Changes{{105, 0}, {212, 2}, {201, 2}, {203, 2}, {213, 1}}));
  // The single member of 201 now meets the second requirement as well, 3 - 2 = 1, which is why it
  // is listed at level 2.
  EXPECT_EQ(Needs(201), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Needs(204), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(cards.GetOneComboNum(201), 1);
}

TEST_F(FormationTest, FallingBackRaisesTheRequirementsAgain) {
  cards.AddGener(1004);
  cards.AddGener(1005);

  // 105 has no member left and is not listed. 212 falls to level 1 and the others are measured
  // again; 203 keeps level 2 because its requirements are now 0 and 1.
  EXPECT_EQ(cards.DelGener(1005), (Changes{{212, 1}, {201, 1}, {203, 2}, {213, 1}}));
  EXPECT_EQ(Needs(201), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(cards.GetOneComboLevel(202), 1);

  // 212 has lost its last member and is not listed itself, but its fall still has to raise and
  // report the others.
  EXPECT_EQ(cards.DelGener(1004), (Changes{{201, 0}, {203, 1}, {213, 0}}));
  EXPECT_EQ(Needs(201), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Needs(202), (std::vector<int32_t>{1}));
  // Back at the file's values: what was lowered step by step is raised by the same amount.
  EXPECT_EQ(Needs(204), (std::vector<int32_t>{9, 10, 11}));
  EXPECT_EQ(cards.GetOneComboLevel(202), 0);
  EXPECT_EQ(cards.GetOneComboLevel(212), 0);
}

TEST_F(FormationTest, ANewLevelStartsFromTheFilesRequirementsAndKeepsTheRefreshCount) {
  cards.AddGener(1004);
  cards.AddGener(1005);
  cards.SetReshNum(5);
  // 5 - 2 leaves 3, the count that both kinds of restart must carry over.
  cards.AddReshNum(-2);

  // Both ways of starting a level are held to the same result.
  for (bool viaReset : {false, true}) {
    viaReset ? cards.Reset() : cards.InitGameMessage();
    EXPECT_EQ(cards.nowcombnum, std::vector<int32_t>(23, 0));
    EXPECT_EQ(cards.nowcomblevel, std::vector<int32_t>(23, 0));
    EXPECT_EQ(cards.hasgener, std::vector<int32_t>(5, 0));
    EXPECT_EQ(Needs(201), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Needs(202), (std::vector<int32_t>{1}));
    EXPECT_EQ(cards.GetReshNum(), 3);
    // The restart clears the counts, not the table: all five generals are still known.
    EXPECT_EQ(cards.generlist.size(), 5u);

    // One crossbow general alone is short of 201 again.
    EXPECT_EQ(cards.AddGener(1001), (Changes{{101, 0}, {201, 0}}));
    // Brings 212 back to level 2, so the second pass also starts from lowered requirements.
    cards.AddGener(1004);
    cards.AddGener(1005);
  }
}

TEST_F(ComboRulesTest, IdsOutsideTheTablesAreRefused) {
  Load({}, {{101, 201}, {102, 202}});
  EXPECT_THROW(cards.GetGenerCombo(1003), std::out_of_range);
  EXPECT_THROW(cards.GetGenNum(1000), std::out_of_range);
  EXPECT_THROW(cards.GetGenNum(1003), std::out_of_range);
  EXPECT_THROW(cards.AddGener(999), std::out_of_range);
  // 111 lies in the gap between the last faction, 110, and the first troop, 201, and 214 is one
  // past the last troop.
  EXPECT_THROW(cards.GetComboList(111), std::out_of_range);
  EXPECT_THROW(cards.GetOneComboLevel(214), std::out_of_range);
  // The refused AddGener must fail before it touches any count.
  EXPECT_EQ(cards.nowcombnum, std::vector<int32_t>(23, 0));
}
