// The victory and defeat screens in the game's scene: rewards, the tripling, the coin that pays
// only when it lands, the held-back next button and the way back to the level select.
#include <gtest/gtest.h>

#include "level_screens_fixture.h"
#include "screens/game_lose.h"
#include "screens/game_win.h"

namespace {

// The waves' victory: the screen shown, then told the leader and the level's rounds.
void Win(GameScene& game, int32_t rounds) {
  game.win->gameObject().SetActive(true);
  game.win->GameWinNext(1001, rounds);
}

void Lose(GameScene& game, int32_t round) {
  game.lose->gameObject().SetActive(true);
  game.lose->ComeLose(round);
}

// The first three numbers are the progress and the rounds going in, the last three what must come
// out. The rewards follow ten gold a round plus 500 for a first clear: 10 rounds give 100 + 500 =
// 600, 20 rounds give 200 + 500 = 700, and a level cleared before gives just the 100 for its 10
// rounds.
struct VictoryCase {
  const char* what;
  int32_t highest, now, rounds;
  int32_t reward, highestAfter, nowAfter;
};

struct Victory : LevelScreens, ::testing::WithParamInterface<VictoryCase> {};

}  // namespace

TEST_P(Victory, PaysAndAdvancesTheProgress) {
  const VictoryCase& c = GetParam();
  Start();
  SetProgress(c.highest, c.now);
  Win(game(), c.rounds);
  const auto win = Dump()["win"];
  EXPECT_EQ(win["reward"], c.reward);
  EXPECT_EQ(win["coinnum"], std::to_string(c.reward));
  EXPECT_EQ(win["head"], "Texture/genericon/1001");
  // The progress has already moved on here, before Next is called; the gold is what waits for the
  // button.
  EXPECT_EQ(PlayerData::GetInstance().getLevelInfo(), c.highestAfter);
  EXPECT_EQ(PlayerData::GetInstance().GetNowLevel(), c.nowAfter);
}

// The cases are named by index because gtest takes only letters, digits and underscores in a test
// name, and the descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Victory,
    ::testing::Values(VictoryCase{"first clear of 10 rounds", 1, 1, 10, 600, 2, 2},
                      VictoryCase{"first clear of 20 rounds", 4, 4, 20, 700, 5, 5},
                      VictoryCase{"a lower level again", 3, 1, 10, 100, 3, 2},
                      VictoryCase{"the last level: every level cleared, the current one stays", 10, 10, 10, 600, 11,
                                  10}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LevelScreens, VictoryTriplesOnceAndPaysOnlyWhenTheCoinLands) {
  Start();
  SetProgress(1, 1);
  Win(game(), 10);
  // A first clear of 10 rounds is worth 600, so the tripled reward is 1800.
  ASSERT_EQ(Run("call GameWin.ADaddmoney\n"), 0) << err.str();
  auto win = Dump()["win"];
  EXPECT_EQ(win["reward"], 1800);
  EXPECT_EQ(win["coinnum"], "1800");
  EXPECT_EQ(win["adbtn"], false);
  EXPECT_EQ(Run("call GameWin.ADaddmoney\n"), 2) << "the button went with its use";
  EXPECT_EQ(Run("call GameWin.Next\n"), 2) << "the next button is still held back";
  // Lets the hold on the next button run out, so that the call refused above is accepted below.
  Seconds(2);
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 0) << "nothing is paid while the screen shows";
  ASSERT_EQ(Run("call GameWin.Next\n"), 0) << err.str();
  win = Dump()["win"];
  EXPECT_TRUE(win["flying"]);
  EXPECT_FALSE(win["coininter"]);
  EXPECT_EQ(Run("call GameWin.Next\n"), 2) << "the buttons went with the reward group";
  // The two waits bracket the landing: unpaid 0.35 s after Next, paid by 0.45 s. The screen is
  // still up then and has closed by 0.85 s.
  Seconds(0.35f);
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 0) << "the coin is still on its way";
  Seconds(0.1f);
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 1800);
  EXPECT_EQ(Dump()["gold"]["number"], "1800");
  EXPECT_TRUE(Dump()["win"]["shown"]);
  Seconds(0.4f);
  const auto dump = Dump();
  EXPECT_FALSE(dump["win"]["shown"]);
  EXPECT_TRUE(dump["levels"]["shown"]);
  EXPECT_TRUE(dump["levels"]["detail"]);
  EXPECT_EQ(dump["levels"]["level"], 2) << "the level select opens at the next level";
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 1800) << "paid once";
}

TEST_F(LevelScreens, VictoryHoldsTheNextButtonBackForTwoSeconds) {
  Start();
  SetProgress(1, 1);
  Win(game(), 10);
  // Read before any time passes, so this is the scale the growth starts from.
  EXPECT_EQ(game().win->panel->localScale().x, 0);
  // The checks fall at 1.95 s and 2.05 s, one on each side of the two seconds.
  Seconds(1.95f);
  EXPECT_FALSE(Dump()["win"]["nextbtn"]);
  EXPECT_EQ(game().win->panel->localScale().x, 1) << "the dialog has grown in";
  Seconds(0.1f);
  EXPECT_TRUE(Dump()["win"]["nextbtn"]);
}

TEST_F(LevelScreens, DefeatPaysTenARoundAndLeavesTheProgress) {
  Start();
  SetProgress(3, 2);
  Lose(game(), 1);
  auto lose = Dump()["lose"];
  EXPECT_EQ(lose["reward"], 10);
  EXPECT_EQ(lose["round"], "1");
  EXPECT_TRUE(lose["yesbtn"]) << "the confirm button is not held back";
  // One round pays 10, tripled to 30. Both calls fit in one script because Yes needs no wait.
  ASSERT_EQ(Run("call GameLose.ADaddmoney\ncall GameLose.Yes\n"), 0) << err.str();
  EXPECT_EQ(Dump()["lose"]["coinnum"], "30");
  // At 0.3 s the coin is still in flight; at 0.9 s in all it has paid and the screen has closed.
  Seconds(0.3f);
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 0);
  Seconds(0.6f);
  const auto dump = Dump();
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 30);
  EXPECT_FALSE(dump["lose"]["shown"]);
  EXPECT_EQ(dump["levels"]["level"], 2) << "back at the level just played";
  EXPECT_EQ(PlayerData::GetInstance().getLevelInfo(), 3);
}
