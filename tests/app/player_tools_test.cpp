// The player-tools bar in the real scene and its first tool, the game speed.
#include "screens/player_tools.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "core/game_data.h"
#include "core/game_speed.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "screens/tower_bag.h"
#include "support/game_fixture.h"
#include "world/creat_tower.h"

namespace {

// Fixture that gives each test a freshly started scene and drives it through scripts. The exit
// code from Run is 0 when the whole script went through and 2 when a command was refused; the
// tests check both codes and the reason left in err.
struct PlayerToolsBar : ::testing::Test {
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;

  void SetUp() override {
    fx = std::make_unique<GameFixture>(SANGUO_FIXTURES_DIR "/data", 42);
    fx->Start(540, 960);
    fx->FillStamina();
  }
  // Both streams are emptied first, so out and err hold the latest run alone. A new runner is made
  // per call, so the line numbers in its messages start again at 1 ("test.txt:1: ...").
  int Run(const std::string& text) {
    err.str("");
    out.str("");
    ScriptRunner runner(fx->scene(), 1.0f / 60.0f, out);
    ConnectScriptRunner(runner, fx->game(), 1.0f / 60.0f);
    return runner.Run(text, "test.txt", err);
  }
  // Goes through Run, so it discards whatever out and err held from an earlier script.
  nlohmann::json Dump() {
    EXPECT_EQ(Run("dump\n"), 0) << err.str();
    return nlohmann::json::parse(out.str());
  }
  PlayerTools& tools() { return *fx->game().tools; }
  // In screen pixels, origin bottom-left.
  Rect OnScreen(const GameObject& element) {
    const Rect r = element.GetComponent<RectTransform>()->WorldRect();
    const Canvas& canvas = *fx->game().canvas;
    // Converting two opposite corners, rather than one corner and a size, lets the canvas scale
    // carry into the width and height.
    const Vec2 low = canvas.CanvasToScreen({r.x, r.y}), high = canvas.CanvasToScreen({r.xMax(), r.yMax()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
};

TEST_F(PlayerToolsBar, ShowsOnlyWhileALevelIsInPlayAndPressesItsToolsByName) {
  int presses = 0;
  fx->scene().Build([&] { tools().AddTool("probebtn", "试", [&presses] { ++presses; }); });
  const nlohmann::json bar = Dump()["tools"];
  EXPECT_FALSE(bar["shown"]);
  EXPECT_EQ(bar["buttons"].front(), "speedbtn");
  EXPECT_EQ(bar["buttons"].back(), "probebtn");  // after the tools the scene added
  // No level has been started yet, so the button exists and is listed but refuses the press.
  EXPECT_EQ(Run("press probebtn\n"), 2);
  EXPECT_EQ(err.str(), "test.txt:1: the button probebtn is hidden\n");

  // The bare name and the path ending reach the same button, which is why the count below is 2.
  ASSERT_EQ(Run("call StartMap\nframes 1\npress probebtn\npress tools/probebtn\n"), 0) << err.str();
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(Dump()["tools"]["shown"]);

  ASSERT_EQ(Run("call CanvasUi.OpenIsGiveup\npress giveupinter/card/yesbtn\nframes 1\n"), 0) << err.str();
  EXPECT_FALSE(Dump()["tools"]["shown"]);
}

TEST_F(PlayerToolsBar, LiesBetweenTheBoardAndTheBottomControlsUnderTheBag) {
  // A full bar: the game's own tools and probes up to five.
  fx->scene().Build([&] {
    // The size is checked again before each addition: with two tools already there, t2, t3 and t4
    // are added and t5 is skipped.
    for (const char* name : {"t2", "t3", "t4", "t5"})
      if (tools().Names().size() < 5) tools().AddTool(name, "预览", [] {});
  });
  ASSERT_EQ(Run("call StartMap\nframes 1\n"), 0) << err.str();
  const int lastRow = fx->game().towers->walllist.Rows() - 1;
  // Rows run towards negative z and a tile reaches half a unit past its centre, so with 8 rows the
  // lower edge of the board lies at z = -7.5.
  const float boardBottom = fx->game().camera->WorldToScreenPoint({0, 0, -(static_cast<float>(lastRow) + 0.5f)}).y;
  float bottomControlsTop = 0;
  for (const char* path : {"Canvas/battle/choosecardbtn", "Canvas/battle/setbtn", "Canvas/battle/giveupbtn"})
    bottomControlsTop = std::max(bottomControlsTop, OnScreen(*fx->scene().Find(path)).yMax());
  // The rectangles read below depend on a finished layout, so it is brought up to date here.
  UiLayout(*fx->game().canvas);
  // Starts empty with its right edge at 0, so the first tool is compared with the left edge of the
  // screen.
  Rect previous{};
  for (const auto& tool : fx->scene().Find("Canvas/battle/toolbar/tools")->children()) {
    const Rect r = OnScreen(*tool);
    EXPECT_GT(r.y, bottomControlsTop) << tool->name;
    EXPECT_LT(r.yMax(), boardBottom) << tool->name;
    EXPECT_GE(r.x, 0) << tool->name;
    EXPECT_LE(r.xMax(), 540) << tool->name;
    EXPECT_GE(r.x, previous.xMax()) << tool->name << " overlaps the tool before it";
    previous = r;
  }
  // The bag strip, when a build tile high on the board opens it, lies over the bar and takes its
  // touches.
  fx->game().bag->AddTower(1001);
  // Screen y counts from the bottom, so on the 960-pixel screen this is y = 768, high on the board
  // and in the middle of its width.
  fx->scene().input().PointerMove({270, 0.8f * static_cast<float>(fx->scene().input().screenHeight())});
  fx->game().bag->OpenList(1, nullptr);
  EXPECT_EQ(Run("press speedbtn\n"), 2);
  EXPECT_NE(err.str().find("the button speedbtn is covered by Canvas/TowerBag/showinter"), std::string::npos)
      << err.str();
}

TEST_F(PlayerToolsBar, TheSpeedButtonCyclesAndOnlyABattleRunsFaster) {
  ASSERT_EQ(Run("call StartMap\nframes 1\n"), 0) << err.str();
  const Label& caption = *fx->scene().Find("Canvas/battle/toolbar/tools/speedbtn/caption")->GetComponent<Label>();
  // The first press shows ×2, so the game began at ×1; the third wraps from ×3 back to ×1, and the
  // fourth leaves ×2 for the call below to raise to ×3.
  for (const char* expected : {"×2", "×3", "×1", "×2"}) {
    ASSERT_EQ(Run("press speedbtn\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(caption.text(), expected);
  }
  ASSERT_EQ(Run("call GameSpeed.Cycle\nframes 1\n"), 0) << err.str();
  EXPECT_EQ(caption.text(), "×3");
  EXPECT_EQ(Dump()["speed"], 3);
  ASSERT_EQ(Run("call NextRound\nframes 1\n"), 0) << err.str();
  // The chosen speed is still 3 here; StepsPerFrame lowers it to 1 while the flags say that no
  // battle is being fought.
  EXPECT_EQ(GameSpeed::GetInstance().StepsPerFrame(), 1) << "the draft keeps its pace";
  GameData::GetInstance().gamechoosecard = false;  // the draft taken
  EXPECT_EQ(GameSpeed::GetInstance().StepsPerFrame(), 3);
  GameData::GetInstance().gameisstop = true;  // a panel open over the battle
  EXPECT_EQ(GameSpeed::GetInstance().StepsPerFrame(), 1);
  // Put back before the level is given up, so that the pause set by hand does not account for the
  // single step read afterwards.
  GameData::GetInstance().gameisstop = false;
  ASSERT_EQ(Run("call CanvasUi.OpenIsGiveup\npress giveupinter/card/yesbtn\nframes 1\n"), 0) << err.str();
  EXPECT_EQ(GameSpeed::GetInstance().StepsPerFrame(), 1) << "the menus keep theirs";
  EXPECT_EQ(Dump()["speed"], 3) << "the choice stays for the next level";
  EXPECT_THROW(GameSpeed::GetInstance().Set(4), std::invalid_argument);
}

}  // namespace
