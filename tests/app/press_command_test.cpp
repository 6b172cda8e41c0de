/*
 * Runs short scripts against the real scene and checks which button a `press` reaches, what it
 * changes in the game, and the exact message when it is refused. A script passes from Run through
 * the script runner to the buttons, and the effects are read back from the scene objects, the
 * game's singletons or a JSON dump. The named `call` operations are held to the same conditions as
 * the buttons they stand for, so a hidden or disabled button makes them fail too. Exit code 0
 * means the script went through and 2 that a command was refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "core/game_data.h"
#include "engine/ui_elements.h"
#include "progress/player_data.h"
#include "screens/canvas_ui.h"
#include "screens/tower_bag.h"
#include "support/game_fixture.h"

namespace {

// The real scene driven by `press` and `call`, before any level is launched.
struct PressCommand : ::testing::Test {
  // Declared before fx, so it is destroyed after it and the data folder outlasts the game that was
  // started from it.
  TempDir dir;
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;

  void SetUp() override {
    // The level files have to be in place before the fixture is built on the folder.
    WriteLevelFiles(dir, LevelFiles{});
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start();
    fx->FillStamina();
  }
  // Clears err but leaves out alone, so dumps from several runs pile up in out until a test
  // empties it.
  int Run(const std::string& text) {
    err.str("");
    ScriptRunner runner(fx->scene(), 1.0f / 60.0f, out);
    ConnectScriptRunner(runner, fx->game(), 1.0f / 60.0f);
    return runner.Run(text, "test.txt", err);
  }
  // The path must name an object that exists, since the result is dereferenced directly.
  GameObject& Find(const char* path) { return *fx->scene().Find(path); }
  bool Shown(const char* path) { return Find(path).activeInHierarchy(); }
};

TEST_F(PressCommand, PressesAButtonByItsNameOrTheEndOfItsPath) {
  ASSERT_EQ(Run("press settingbtn\n"), 0) << err.str();
  EXPECT_TRUE(Shown("Canvas/setinter"));
  EXPECT_TRUE(GameData::GetInstance().gameisstop);
  ASSERT_EQ(Run("press AudioON\n"), 0) << err.str();
  // Setting 0 holds 1 when the sound is off: AudioON is the button seen while the sound is on, and
  // pressing it switches the sound off.
  EXPECT_EQ(PlayerData::GetInstance().GetSetting(0), 1);
  // Many panels have a closebtn; the parent's name in front picks the one on the settings card.
  ASSERT_EQ(Run("press card/closebtn\n"), 0) << err.str();
  EXPECT_FALSE(Shown("Canvas/setinter"));
  EXPECT_FALSE(GameData::GetInstance().gameisstop);
}

TEST_F(PressCommand, RefusesWhatAFingerCouldNotPress) {
  struct Case {
    std::string script, message;
  };
  const Case cases[] = {
      {"press nosuchbtn\n", "test.txt:1: no button called \"nosuchbtn\""},
      {"press AudioOFF\n", "test.txt:1: the button AudioOFF is hidden"},
      {"press setbtn\n", "test.txt:1: the button setbtn is covered by Canvas/menuinter"},
      {"press settingbtn\npress generbtn\n", "test.txt:2: the button generbtn is covered by Canvas/setinter/card"},
      {"press settingbtn\npress card/closebtn\npress closebtn\n",
       "test.txt:3: \"closebtn\" names only hidden buttons: "
       "Canvas/TowerBag/towermes/closebtn, Canvas/CardSelection/mesinter/closebtn, Canvas/combomesinter/closebtn, "
       "Canvas/TowerStatsList/statsinter/closebtn, Canvas/levelinter/levelchooseinter/closebtn, Canvas/levelinter/adinter/dialog/closebtn, "
       "Canvas/generinter/closebtn, Canvas/setinter/card/closebtn"},
      {"press ttlebtn/x\n", "test.txt:1: no button called \"ttlebtn/x\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_EQ(err.str(), c.message + "\n") << c.script;
    // Some scripts leave the settings panel open; closing it directly lets the next case begin
    // from the menu.
    fx->game().canvasUi->close(Find("Canvas/setinter"));
  }
}

TEST_F(PressCommand, ABareNameThatFitsSeveralShownButtonsIsAmbiguous) {
  ASSERT_EQ(Run("call StartMap\ncall NextRound\nwait 1\n"), 0) << err.str();
  EXPECT_EQ(Run("press choosebtn\n"), 2);
  EXPECT_NE(err.str().find("\"choosebtn\" names 3 shown buttons: Canvas/CardSelection/showinter/cardlistinter/0/"
                           "choosebtn, "),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("name one by PANEL/BUTTON"), std::string::npos);
  // The parents of the choose buttons are named by their index from 0, so this takes the second of
  // the three cards.
  ASSERT_EQ(Run("press 1/choosebtn\n"), 0) << err.str();
  EXPECT_EQ(fx->game().bag->baglist.size(), 0u) << "the first take builds the leader";
}

TEST_F(PressCommand, ADisabledButtonRefuses) {
  // The button stays visible, so the refusal comes from this flag alone, both for the press and
  // for the operation that goes through the same button.
  Find("Canvas/menuinter/settingbtn").GetComponent<Button>()->interactable = false;
  EXPECT_EQ(Run("press settingbtn\n"), 2);
  EXPECT_EQ(err.str(), "test.txt:1: the button settingbtn is disabled\n");
  EXPECT_EQ(Run("call CanvasUi.OpenSetting\n"), 2);
  EXPECT_EQ(err.str(), "test.txt:1: call CanvasUi.OpenSetting failed: the menu's 设置 button is disabled\n");
}

TEST_F(PressCommand, CanvasAndSettingOperationsPressTheirButtons) {
  // With no level running the operation still succeeds but opens nothing, so the exit code alone
  // would not show the difference.
  ASSERT_EQ(Run("call CanvasUi.OpenIsGiveup\n"), 0) << err.str();
  EXPECT_FALSE(Shown("Canvas/giveupinter")) << "no level is running";
  ASSERT_EQ(Run("call CanvasUi.OpenSetting\ncall Setting.ResetSound 0\n"), 0) << err.str();
  EXPECT_EQ(PlayerData::GetInstance().GetSetting(0), 1);
  // The first call hid the sound-on button and brought up its counterpart, so repeating it has
  // nothing to press; argument 1 presses the other button and takes the setting back to 0.
  EXPECT_EQ(Run("call Setting.ResetSound 0\n"), 2);
  EXPECT_EQ(err.str(), "test.txt:1: call Setting.ResetSound failed: the sound-on button is hidden\n");
  ASSERT_EQ(Run("call Setting.ResetSound 1\n"), 0) << err.str();
  EXPECT_EQ(PlayerData::GetInstance().GetSetting(0), 0);
  ASSERT_EQ(Run("call StartMap\ncall CanvasUi.OpenIsGiveup\n"), 0) << err.str();
  EXPECT_TRUE(Shown("Canvas/giveupinter"));
  ASSERT_EQ(Run("press giveupinter/card/yesbtn\n"), 0) << err.str();
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  EXPECT_FALSE(Shown("Canvas/giveupinter"));
}

TEST_F(PressCommand, TheDumpTellsTheShownScreensTheGuideAndTheSound) {
  ASSERT_EQ(Run("call CanvasUi.OpenSetting\ncall Setting.ResetSound 0\ndump\n"), 0) << err.str();
  nlohmann::json d = nlohmann::json::parse(out.str());
  EXPECT_EQ(d["screens"].back(), "setinter") << "the topmost last";
  EXPECT_EQ(d["sound"], (nlohmann::json{{"setting", 1}, {"on", false}, {"onshown", false}, {"offshown", true}}));
  EXPECT_EQ(d["guide"]["shown"], false);
  // Run does not empty out, and the first dump left in front of the second would make the text
  // invalid as one JSON document.
  out.str("");
  ASSERT_EQ(Run("press card/closebtn\ncall StartMap\nwait 2\ndump\n"), 0) << err.str();
  d = nlohmann::json::parse(out.str());
  EXPECT_EQ(d["guide"], (nlohmann::json{{"shown", true}, {"hand", true}, {"nowguid", 1}, {"taps", 1}}));
  const auto& screens = d["screens"];
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "setinter"), 0);
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "guideinter"), 1);
}

}  // namespace
