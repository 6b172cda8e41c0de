// The level select in the game's scene: the list against the highest unlocked level, the stamina
// a start costs, the stamina reward, and the levels past the last one.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "level_screens_fixture.h"
#include "screens/choose_level.h"

namespace {
using Flags = std::vector<bool>;

Flags Enabled(int count) {
  Flags flags(10, false);
  for (int i = 0; i < count && i < 10; ++i) flags[static_cast<size_t>(i)] = true;
  return flags;
}

struct LevelSelect : LevelScreens {
  void SetUp() override { Start(); }
  static int32_t Power() { return MoneyData::GetInstance().GetPowerNum(); }
  // The screen opened and level 1's details shown, as a player gets there.
  void OpenLevelOne() { ASSERT_EQ(Run("call CanvasUi.OpenLevelInter\ncall ChooseLevel.ItemChoose 1\n"), 0) << err.str(); }
};
}  // namespace

TEST_F(LevelSelect, ListsEveryLevelAndEnablesThoseUnlocked) {
  struct Case {
    int32_t highest;
    Flags enabled;
    int cleared;
    bool allclear;
  };
  for (const Case& c : {Case{1, Enabled(1), 0, false}, Case{4, Enabled(4), 3, false}, Case{10, Enabled(10), 9, false},
                        Case{11, Enabled(10), 10, true}}) {
    SCOPED_TRACE(c.highest);
    SetProgress(c.highest, 1);
    ASSERT_EQ(Run("call CanvasUi.OpenLevelInter\n"), 0) << err.str();
    fx->Frames(1);  // the list rebuilt by the last opening goes at the end of the frame
    const auto levels = Dump()["levels"];
    EXPECT_TRUE(levels["list"]);
    EXPECT_FALSE(levels["detail"]);
    EXPECT_EQ(levels["enabled"].get<Flags>(), c.enabled);
    EXPECT_EQ(levels["cleared"].get<Flags>(), Enabled(c.cleared));
    EXPECT_EQ(levels["allclear"], c.allclear);
    if (c.highest < 10) {
      EXPECT_EQ(Run("call ChooseLevel.ItemChoose " + std::to_string(c.highest + 1) + "\n"), 2)
          << "a locked level cannot be chosen";
    }
    ASSERT_EQ(Run("call ChooseLevel.Close\n"), 0) << err.str();
  }
}

TEST_F(LevelSelect, TheDetailViewShowsTheLevel) {
  SetProgress(10, 1);
  ASSERT_EQ(Run("call CanvasUi.OpenLevelInter\ncall ChooseLevel.ItemChoose 7\n"), 0) << err.str();
  auto levels = Dump()["levels"];
  EXPECT_FALSE(levels["list"]);
  EXPECT_TRUE(levels["detail"]);
  EXPECT_EQ(levels["title"], "第7关");
  EXPECT_EQ(levels["head"], "Texture/map/map7");
  EXPECT_EQ(levels["figures"], (std::vector<std::string>{"30", "200", "400"}));
  ASSERT_EQ(Run("call ChooseLevel.CloseLevel\n"), 0) << err.str();
  EXPECT_TRUE(Dump()["levels"]["list"]);
}

TEST_F(LevelSelect, AStartCostsTenStaminaAndLaunchesTheLevel) {
  SetPower(10);
  OpenLevelOne();
  EXPECT_TRUE(GameData::GetInstance().gameisstop) << "the open screen holds the battle";
  ASSERT_EQ(Run("call ChooseLevel.StartLevel\n"), 0) << err.str();
  EXPECT_EQ(Power(), 0);
  EXPECT_TRUE(GameData::GetInstance().gameisstart);
  EXPECT_FALSE(GameData::GetInstance().gameisstop);
  EXPECT_EQ(PlayerData::GetInstance().GetNowLevel(), 1);
  const auto levels = Dump()["levels"];
  EXPECT_FALSE(levels["shown"]);
  EXPECT_FALSE(Dump()["money"]["panel"]["shown"]) << "the stamina counter closes with the screen";
}

TEST_F(LevelSelect, TooLittleStaminaOpensTheRewardPanelAndSpendsNothing) {
  SetPower(9);
  OpenLevelOne();
  ASSERT_EQ(Run("call ChooseLevel.StartLevel\n"), 0) << err.str();
  EXPECT_EQ(Power(), 9);
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  EXPECT_TRUE(Dump()["levels"]["adinter"]);
  EXPECT_TRUE(Dump()["levels"]["detail"]);
}

TEST_F(LevelSelect, TheStaminaRewardGivesTwentyAndTheStartGoesThrough) {
  SetPower(5);
  OpenLevelOne();
  EXPECT_EQ(Run("call ChooseLevel.AddStreng\n"), 2) << "the reward panel is not open";
  ASSERT_EQ(Run("call ChooseLevel.StartLevel\ncall ChooseLevel.AddStreng\n"), 0) << err.str();
  EXPECT_EQ(Power(), 25);
  EXPECT_EQ(Dump()["money"]["panel"]["power"], "25");
  EXPECT_TRUE(Dump()["levels"]["adinter"]) << "the panel stays";
  ASSERT_EQ(Run("call ChooseLevel.StartLevel\n"), 0) << err.str();
  EXPECT_EQ(Power(), 15);
  EXPECT_TRUE(GameData::GetInstance().gameisstart);
}

// Winning the last level unlocks one more than there is; the current level stays on the last one,
// and a level without a map is refused with nothing spent, however it came to be chosen.
TEST_F(LevelSelect, NoLevelPastTheLastIsOpenedOrStarted) {
  SetProgress(11, 10);
  SetPower(50);
  ASSERT_EQ(Run("call CanvasUi.AgainLevel\n"), 0) << err.str();
  auto levels = Dump()["levels"];
  EXPECT_EQ(levels["title"], "第10关");
  EXPECT_TRUE(levels["allclear"]);

  PlayerData::GetInstance().SetNowLevel(11);
  ASSERT_EQ(Run("call CanvasUi.AgainLevel\n"), 0) << err.str();
  EXPECT_EQ(Run("call ChooseLevel.StartLevel\n"), 2);
  EXPECT_NE(err.str().find("第11关没有地图，不能出征"), std::string::npos) << err.str();
  levels = Dump()["levels"];
  EXPECT_EQ(levels["refused"], "第11关没有地图，不能出征");
  EXPECT_TRUE(levels["shown"]);
  EXPECT_EQ(Power(), 50);
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
}

TEST_F(LevelScreens, TheGameStartsOnTheLastLevelOnceEveryLevelIsCleared) {
  Start({{101, 201, "1"}}, false);
  SetProgress(11, 11);
  fx->Start(1080, 1920);
  EXPECT_EQ(PlayerData::GetInstance().GetNowLevel(), 10);
}
