// The names and descriptions of the combos, from the values of a small combo table.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/card_data.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

// Gives the texts a table whose values differ in scale and whose level counts need not match the
// number of values, so a text that relied on the wrong column would show. Each row holds the level
// count, three requirements and three values.
class ComboTextsTest : public ::testing::Test {
 protected:
  ComboTextsTest() {
    ctx.SetDataRoot(dir.path());
    // 101 claims a single level: the texts still show all three values.
    LoadCardTables(dir,
                   {{101, {1, {2, 0, 0}, {10, 20, 30}}},
                    {102, {3, {2, 4, 6}, {10, 20, 30}}},
                    {104, {2, {2, 4, 0}, {25, 200, 0}}},
                    {106, {2, {2, 4, 0}, {10, 20, 0}}},
                    {108, {2, {2, 4, 0}, {10, 20, 0}}},
                    {109, {1, {2, 0, 0}, {1000, 0, 0}}},
                    {110, {1, {3, 0, 0}, {40, 0, 0}}},
                    {201, {2, {3, 4, 0}, {150, 300, 0}}},
                    {202, {2, {2, 4, 0}, {50, 100, 0}}},
                    {209, {2, {2, 4, 0}, {10, 20, 99}}},
                    {212, {2, {2, 4, 0}, {7, 8, 9}}}},
                   {{101, 201}});
  }

  // The folder and the context come before the scope and the reference to CardData, which is
  // fetched from the context that the scope has made current.
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  CardData& cards = CardData::GetInstance();
};

struct LevelText {
  int32_t combo;
  int32_t level;
  std::string text;
};

TEST_F(ComboTextsTest, OneLevelIsItsOpeningValueAndClosing) {
  // The scale depends on the combo. 104, 201 and 202 store hundredths, so 25 reads 0.25%, 300
  // reads 3% and 50 reads 0.5; 109 stores tenths, so 1000 reads 100%; the others here print the
  // value as it is. Level 2 of 101 has a text although its row claims one level.
  for (const LevelText& c : {
           LevelText{101, 2, "蜀国武将伤害提升20%"},
           LevelText{102, 3, "魏国武将受到伤害时反弹30%伤害"},
           LevelText{104, 1, "所有友军每秒出闪速度提升0.25%"},
           LevelText{106, 2, "所有友方破甲+20"},
           LevelText{108, 1, "所有友军受到伤害时，10%概率额外使用一个桃"},
           LevelText{109, 1, "战斗开始前10秒，所有友军伤害提升100%"},
           LevelText{201, 1, "所有友方每秒出杀速度提升1.5%"},
           LevelText{201, 2, "所有友方每秒出杀速度提升3%"},
           LevelText{202, 1, "所有友方攻击范围+0.5"},
       })
    EXPECT_EQ(cards.GetCombMessage(c.combo, c.level), c.text) << c.combo << " level " << c.level;
}

TEST_F(ComboTextsTest, AllLevelsShareOneOpeningAndOneClosing) {
  // How many values are joined is fixed per combo and not taken from the row: 101 shows three
  // despite its single level, and 209 leaves out its third value, 99.
  const std::map<int32_t, std::string> expected = {
      {101, "蜀国武将伤害提升10%|20%|30%"},
      {102, "魏国武将受到伤害时反弹10%|20%|30%伤害"},
      {104, "所有友军每秒出闪速度提升0.25%|2%"},
      {106, "所有友方破甲+10|20"},
      {108, "所有友军造成伤害时，10%|20%概率额外使用一个桃"},
      {109, "战斗开始前10秒，所有友军伤害提升100%"},
      {110, "所有友军首次攻击破闪+40%"},
      {202, "所有友方攻击范围+0.5|1"},
      {209, "所有友军护甲值+10|20"},
  };
  for (const auto& [combo, text] : expected) EXPECT_EQ(cards.GetAllComMes(combo), text) << combo;
}

TEST_F(ComboTextsTest, TheFormationHasOneSentenceForEveryLevel) {
  const std::string sentence = "可以当做任意兵种，即任意兵种计算组合需求-1";
  // The values 7, 8 and 9 of 212 are not used, and level 3 gets the sentence although the row
  // claims only two levels.
  for (int32_t level : {1, 2, 3}) EXPECT_EQ(cards.GetCombMessage(212, level), sentence);
  EXPECT_EQ(cards.GetAllComMes(212), sentence);
}

TEST_F(ComboTextsTest, NamesComeFromTheComboIdAlone) {
  EXPECT_EQ(cards.GetCombName(101), "刘备势力");
  EXPECT_EQ(cards.GetCombName(110), "吕布势力");
  // 206, 211 and 213 have no row in the table above and still have a name.
  EXPECT_EQ(cards.GetCombName(206), "舞女");
  EXPECT_EQ(cards.GetCombName(211), "长矛兵");
  EXPECT_EQ(cards.GetCombName(213), "藤甲兵");
}

TEST_F(ComboTextsTest, IdsThatAreNotCombosHaveNoText) {
  // Zero and the ids next to both ranges give empty strings instead of an error.
  for (int32_t id : {0, 100, 111, 200, 214}) {
    EXPECT_EQ(cards.GetCombName(id), "") << id;
    EXPECT_EQ(cards.GetCombMessage(id, 1), "") << id;
    EXPECT_EQ(cards.GetAllComMes(id), "") << id;
  }
}
