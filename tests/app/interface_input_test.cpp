/*
 * Sends touches at screen positions into a running battle level and checks which layer takes them:
 * an interface button, the scrolling bag list, a modal screen or the battlefield behind. Positions
 * start from the live elements instead of fixed numbers. The outcome is read from the game's
 * state: the round number shows whether the round button was pressed, while the chosen cell and
 * the last click show what the battlefield received.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "combat/tower_script.h"
#include "engine/ui.h"
#include "engine/ui_events.h"
#include "screens/canvas_ui.h"
#include "screens/choose_level.h"
#include "screens/choose_level.h"
#include "screens/entry_lists.h"
#include "screens/tower_bag.h"
#include "support/battle_level.h"
#include "world/creat_moster.h"

// The interface takes its touches in the frame's own input phase, headless as in the window.
namespace {

struct InterfaceInput : BattleLevel {
  TowerBag& bag() { return *fx->game().bag; }
  CreatMoster& waves() { return *fx->game().waves; }
  static Vec2 Middle(GameObject& element) { return UiScreenCenter(element); }
  // Entries are looked up by name, the number as text, on each call, so a position taken from the
  // result is current even after the list has scrolled.
  GameObject& BagEntry(int num) { return *LiveChild(*bag().towerlist, std::to_string(num)); }
  bool Built(int row, int col) { return towers().hastower(row, col); }
};

TEST_F(InterfaceInput, AScriptedTapOnTheMenusStartButtonPressesIt) {
  fx->game().canvasUi->AgainLevel();  // back out of the level the fixture started
  fx->game().levels->Close();
  GameObject* start = fx->scene().Find("Canvas/menuinter/levelbtn");
  ASSERT_TRUE(start && start->activeInHierarchy());
  const Vec2 at = Middle(*start);
  std::ostringstream out, err;
  ScriptRunner runner(fx->scene(), 1.0f / 60.0f, out);
  ConnectScriptRunner(runner, fx->game(), 1.0f / 60.0f);
  const std::string tap = "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
  ASSERT_EQ(runner.Run(tap, "test.txt", err), 0) << err.str();
  EXPECT_TRUE(fx->game().canvasUi->levelinter->activeSelf()) << "出征 opens the level select";
  EXPECT_TRUE(GameData::GetInstance().gameisstop);
}

TEST_F(InterfaceInput, ATapOnTheInterfaceNeverReachesTheBattlefield) {
  TapCell(1, 4);
  ASSERT_TRUE(towers().HasChoose());
  // The selection alone could survive a leaked tap, so the last click position is compared as
  // well.
  const Vec2 before = towers().lastclick;
  GameObject& choose = *waves().choosecardbtn;
  ASSERT_TRUE(choose.activeInHierarchy());
  Tap(Middle(choose));
  EXPECT_EQ(waves().nowroundnum, 1) << "the button was pressed";
  EXPECT_EQ(towers().lastclick, before) << "the battlefield saw no tap";
  EXPECT_TRUE(towers().HasChoose()) << "nothing was deselected under the button";
}

TEST_F(InterfaceInput, DraggingTheBagListIsNotATapOnTheEntryItStartedOn) {
  for (int32_t id : {1001, 1002, 1001, 1002, 1001}) bag().AddTower(id);
  TapCell(1, 4);
  ASSERT_TRUE(bag().showinter->activeSelf());
  fx->Frames(1);
  // The list follows the finger, so the release lands on the entry first pressed, 70 pixels
  // left of its middle.
  const Vec2 start = Middle(BagEntry(1));
  input().PointerDown(start);
  fx->Frames(1);
  for (int k = 1; k <= 10; ++k) {
    // Each move is measured from the start, one a frame, up to 300 pixels. The list itself travels
    // 300 - 70 = 230 before it meets its limit.
    input().PointerMove(start - Vec2{30.0f * static_cast<float>(k), 0});
    fx->Frames(1);
  }
  input().PointerUp(start - Vec2{300, 0});
  fx->Frames(1);
  EXPECT_FALSE(Built(1, 4));
  EXPECT_EQ(bag().baglist.size(), 5u);
  EXPECT_FLOAT_EQ(bag().towerlist->localPosition().x, bag().maxright) << "the list scrolled instead";
  // Proves the release point lies on the entry's own button, so the missing tower is due to the
  // drag and not to a finger that missed.
  ASSERT_EQ(UiButtonOf(*UiEvents::Of(fx->scene()).Pick(start - Vec2{300, 0})), BagEntry(1).GetComponent<Button>());
  const Vec2 entry = Middle(BagEntry(3));
  Tap(entry);
  EXPECT_TRUE(Built(1, 4)) << "a plain tap still builds";
  EXPECT_EQ(bag().baglist.size(), 4u);
}

TEST_F(InterfaceInput, AShownResultScreenIsModal) {
  GameObject& win = *fx->game().canvasUi->wininter;
  win.SetActive(true);
  TapCell(1, 4);
  EXPECT_FALSE(towers().HasChoose()) << "the battlefield under the screen";
  Tap(Middle(*waves().choosecardbtn));
  EXPECT_EQ(waves().nowroundnum, 0) << "a button under the screen";
  // The same cell answers once the screen is hidden, so it was the screen that held the earlier
  // tap back.
  win.SetActive(false);
  TapCell(1, 4);
  EXPECT_TRUE(towers().HasChoose());
}

}  // namespace
