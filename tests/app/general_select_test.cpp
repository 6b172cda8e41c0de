// The general screen in the game's scene: the roster's order, the two unlocks and what they
// cost, the unlocked general in the next draft, and the list's scroll limits.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "level_screens_fixture.h"
#include "progress/gener_data.h"
#include "screens/choose_gener.h"

namespace {
using Ids = std::vector<int32_t>;
using Flags = std::vector<bool>;

// 1001 and 1003 unlocked, 1002 and 1004 locked.
const std::vector<GeneralRow> kFour = {{101, 201, "1"}, {102, 202, "0"}, {103, 203, "1"}, {104, 204, "0"}};

// The tests act through script commands sent to Run and read the result back from the JSON dump,
// so a check sees the state as the dump reports it, not the screen object itself.
struct GeneralSelect : LevelScreens {
  // Leaves exactly `gold` in the purse: the money singleton is only ever added to here, so the
  // difference to the present amount is added, and it is negative when the purse holds more.
  // Holding 1000, Open(999) adds -1.
  void Open(int32_t gold) {
    MoneyData::GetInstance().AddGoldNum(gold - MoneyData::GetInstance().GetGoldNum());
    ASSERT_EQ(Run("call CanvasUi.OpenGenerInter\n"), 0) << err.str();
  }
  // Takes a new dump on each call. A copy kept in a variable does not follow later commands, so
  // tests fetch it again after an unlock.
  nlohmann::json Geners() { return Dump()["geners"]; }
  static int32_t Gold() { return MoneyData::GetInstance().GetGoldNum(); }
  // One finger pressed on the list, moved `dx` pixels sideways in steps of 30, and lifted.
  void Drag(float dx) {
    Input& input = fx->scene().input();
    Vec2 at{540, 960 + ChooseGener::kListStart.y - 270};
    input.PointerDown(at);
    fx->Frames(1);
    // The distance is checked before each step, so a `dx` that is no multiple of 30 is overshot to
    // the next one. -600 makes twenty moves, each with a frame of its own so that the list sees
    // it.
    for (float moved = 0; std::fabs(moved) < std::fabs(dx); moved += dx > 0 ? 30 : -30) {
      at.x += dx > 0 ? 30 : -30;
      input.PointerMove(at);
      fx->Frames(1);
    }
    input.PointerUp(at);
    fx->Frames(1);
  }
};
}  // namespace

TEST_F(GeneralSelect, ListsUnlockedGeneralsFirstAndSelectsTheFirst) {
  Start(kFour);
  Open(0);
  auto geners = Geners();
  EXPECT_TRUE(geners["shown"]);
  EXPECT_EQ(geners["order"].get<Ids>(), (Ids{1001, 1003, 1002, 1004}));
  // The flags run parallel to `order`, not to the ids: the third one belongs to 1002.
  EXPECT_EQ(geners["locked"].get<Flags>(), (Flags{false, false, true, true}));
  EXPECT_EQ(geners["selected"], 1001);
  EXPECT_FALSE(geners["coinbtn"]["shown"]) << "an unlocked general offers no unlock";
  EXPECT_FALSE(geners["adbtn"]["shown"]);
  EXPECT_TRUE(Dump()["gold"]["shown"]);
  // 将1: 800 health, 60 attack, 20 armour, 10 armour break; rates 250, 100 and 0; range 300.
  EXPECT_EQ(geners["attrs"].get<std::vector<std::string>>(),
            (std::vector<std::string>{"800", "60", "20", "10", "2.5/每秒", "1/每秒", "0/每秒", "3"}));
  EXPECT_EQ(geners["name"], "将1");
  ASSERT_EQ(Run("call ChooseGener.Close\n"), 0) << err.str();
  EXPECT_FALSE(Geners()["shown"]);
  EXPECT_FALSE(Dump()["gold"]["shown"]);
}

TEST_F(GeneralSelect, AGoldUnlockCostsAThousand) {
  Start(kFour);
  // Enough for two unlocks, so the first leaves exactly the price of the second and tests that
  // boundary.
  Open(2000);
  ASSERT_EQ(Run("call ChooseGener.ChooseGen 1002\n"), 0) << err.str();
  auto geners = Geners();
  EXPECT_EQ(geners["coinbtn"], (nlohmann::json{{"shown", true}, {"enabled", true}}));
  EXPECT_FALSE(geners["nocoin"]);
  ASSERT_EQ(Run("call ChooseGener.CoinUnlockGen\n"), 0) << err.str();
  geners = Geners();
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(Dump()["gold"]["number"], "1000");
  EXPECT_FALSE(geners["coinbtn"]["shown"]);
  EXPECT_FALSE(geners["adbtn"]["shown"]);
  EXPECT_EQ(geners["order"].get<Ids>(), (Ids{1001, 1003, 1002, 1004})) << "the list is not rebuilt";
  EXPECT_EQ(geners["locked"].get<Flags>(), (Flags{false, false, false, true}));
  EXPECT_EQ(GenerData::GetInstance().GetGenerUnlock(1002), 1);
  // The new id goes to the end of the list and is not sorted in between 1001 and 1003.
  EXPECT_EQ(GenerData::GetInstance().unlockgenlist, (Ids{1001, 1003, 1002}));
  ASSERT_EQ(Run("call ChooseGener.ChooseGen 1004\n"), 0) << err.str();
  EXPECT_EQ(Geners()["coinbtn"], (nlohmann::json{{"shown", true}, {"enabled", true}})) << "1000 is enough";
  ASSERT_EQ(Run("call ChooseGener.Close\ncall CanvasUi.OpenGenerInter\n"), 0) << err.str();
  EXPECT_EQ(Geners()["order"].get<Ids>(), (Ids{1001, 1003, 1002, 1004})) << "now among the unlocked";
}

TEST_F(GeneralSelect, ShortOfGoldOnlyTheRewardUnlocks) {
  Start(kFour);
  // One short of the price.
  Open(999);
  ASSERT_EQ(Run("call ChooseGener.ChooseGen 1004\n"), 0) << err.str();
  auto geners = Geners();
  EXPECT_EQ(geners["coinbtn"], (nlohmann::json{{"shown", true}, {"enabled", false}}));
  EXPECT_TRUE(geners["nocoin"]);
  // The command is refused with code 2 and a message; a disabled button is not passed over in
  // silence.
  EXPECT_EQ(Run("call ChooseGener.CoinUnlockGen\n"), 2);
  EXPECT_NE(err.str().find("disabled"), std::string::npos) << err.str();
  ASSERT_EQ(Run("call ChooseGener.AdUnlockGen\n"), 0) << err.str();
  EXPECT_EQ(Gold(), 999);
  EXPECT_EQ(GenerData::GetInstance().GetGenerUnlock(1004), 1);
  EXPECT_EQ(Geners()["locked"].get<Flags>(), (Flags{false, false, true, false}));
}

TEST_F(GeneralSelect, TheUnlockedGeneralIsDealtInTheNextDraft) {
  // With 1002 locked at the start, the unlock below is what brings it into the pool.
  Start({{101, 201, "1"}, {102, 202, "0"}});
  SetPower(50);
  Open(0);
  ASSERT_EQ(Run("call ChooseGener.ChooseGen 1002\ncall ChooseGener.AdUnlockGen\ncall ChooseGener.Close\n"
                "call CanvasUi.OpenLevelInter\ncall ChooseLevel.ItemChoose 1\ncall ChooseLevel.StartLevel\n"
                "call NextRound\n"),
            0)
      << err.str();
  auto draft = Dump()["draft"];
  EXPECT_EQ(draft["pool"].get<Ids>(), (Ids{1001, 1002}));
  bool dealt = false;
  // The deal is random, so 1002 may be missing from the first cards. Six deals are looked at: the
  // opening one and five refreshed ones.
  for (int refresh = 0; refresh <= 5 && !dealt; ++refresh) {
    for (int32_t id : Dump()["draft"]["cards"].get<Ids>()) dealt = dealt || id == 1002;
    if (!dealt) {
      ASSERT_EQ(Run("call ReshCardRange\n"), 0) << err.str();
    }
  }
  EXPECT_TRUE(dealt);
}

TEST_F(GeneralSelect, TheListScrollsOnlyPastThirteenGenerals) {
  struct Case {
    size_t generals;
    float maxright, leftmost;
  };
  // From 14 generals on, each one more moves the limit 60 further left: 20 give -450 - 6 x 60 =
  // -810. At 13 the limit equals the start, so the list has nowhere to go.
  for (const Case& c : {Case{13, -400, -400}, Case{14, -450, -450}, Case{20, -810, -810}}) {
    SCOPED_TRACE(c.generals);
    Start(std::vector<GeneralRow>(c.generals, GeneralRow{101, 201, "1"}));
    Open(0);
    EXPECT_EQ(Geners()["maxright"], c.maxright);
    // The list stops at its limit and not where the finger does: with 20 generals it moves 410,
    // from -400 to -810.
    Drag(-600);
    EXPECT_EQ(Geners()["scroll"], c.leftmost);
    Drag(600);
    EXPECT_EQ(Geners()["scroll"], -400) << "back at the start, and no further";
  }
}
