/*
 * Registers the script operations for the result, level select and general screens. Each handler
 * finds its button when the script calls it and hands it to PressControl with a label for
 * messages, so a script goes through the same buttons as a player. The handlers hold references
 * into the scene, which therefore has to outlive them.
 */
#include "app/level_screens_operations.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/ui_elements.h"
#include "screens/choose_gener.h"
#include "screens/choose_level.h"
#include "screens/game_lose.h"
#include "screens/game_win.h"

namespace {

using Press = std::function<void()>;

// An unset panel gives null instead of a crash, and that null travels on to PressControl together
// with the control's label.
GameObject* PartOf(const Ref<GameObject>& panel, const char* path) { return panel ? panel->Find(path) : nullptr; }

// An operation without arguments.
void Add(ScriptRunner& runner, const std::string& name, Press press) {
  // The press is moved into the stored lambda, so it lives as long as the operation. NoArgs runs
  // first, so a line it rejects presses nothing.
  runner.AddOperation(name, [press = std::move(press)](const ScriptArgs& a) {
    NoArgs(a);
    press();
  });
}

void RegisterResults(ScriptRunner& runner, GameScene& game) {
  Add(runner, "GameWin.ADaddmoney", [&game] { PressControl(game.win->ADbtn.get(), "the victory's tripling button"); });
  Add(runner, "GameWin.Next", [&game] { PressControl(game.win->nextbtn.get(), "the victory's next button"); });
  Add(runner, "GameLose.ADaddmoney", [&game] { PressControl(game.lose->Adbtn.get(), "the defeat's tripling button"); });
  Add(runner, "GameLose.Yes",
      [&game] { PressControl(PartOf(game.lose->coininter, "yesbtn"), "the defeat's confirm button"); });
}

void RegisterLevels(ScriptRunner& runner, GameScene& game) {
  // This reference is bound at registration, so game.levels must already be set and must keep
  // pointing to the same object. The result handlers differ: they follow game.win and game.lose
  // anew on each call.
  ChooseLevel& levels = *game.levels;
  runner.AddOperation("ChooseLevel.ItemChoose", [&levels](const ScriptArgs& a) {
    ExpectArgs(a, 1, "ChooseLevel.ItemChoose N");
    const int num = IntArg(a, 0, "the level");
    PressControl(levels.Item(num), "the button of level " + std::to_string(num));
  });
  Add(runner, "ChooseLevel.StartLevel", [&levels] {
    // The notice is examined after the press, because it is the launch attempt that decides
    // whether there is a refusal to report.
    PressControl(PartOf(levels.levelinterface, "startbtn"), "the start button");
    // A refused launch tells the player why; the script line fails with the same words.
    if (levels.nomaptext && levels.nomaptext->gameObject().activeSelf())
      throw std::runtime_error(levels.nomaptext->text());
  });
  Add(runner, "ChooseLevel.AddStreng",
      [&levels] { PressControl(PartOf(levels.adinter, "dialog/addbtn"), "the stamina reward button"); });
  Add(runner, "ChooseLevel.CloseLevel",
      [&levels] { PressControl(PartOf(levels.levelinterface, "backbtn"), "the detail view's back button"); });
  Add(runner, "ChooseLevel.Close",
      [&levels] { PressControl(PartOf(levels.levelchooseinter, "closebtn"), "the level list's close button"); });
}

void RegisterGenerals(ScriptRunner& runner, GameScene& game) {
  ChooseGener& geners = *game.geners;
  runner.AddOperation("ChooseGener.ChooseGen", [&geners](const ScriptArgs& a) {
    // The argument is a general's id as used by Item, not a position in the displayed order.
    ExpectArgs(a, 1, "ChooseGener.ChooseGen ID");
    const int id = IntArg(a, 0, "the general's id");
    PressControl(geners.Item(id), "the button of general " + std::to_string(id));
  });
  Add(runner, "ChooseGener.CoinUnlockGen", [&geners] { PressControl(geners.unlockbtn1.get(), "the gold unlock button"); });
  Add(runner, "ChooseGener.AdUnlockGen", [&geners] { PressControl(geners.unlockbtn2.get(), "the reward unlock button"); });
  Add(runner, "ChooseGener.Close", [&geners] { PressControl(geners.gameObject().Find("closebtn"), "the close button"); });
}

}  // namespace

// The three groups use distinct names, so their order is free. The CanvasUi operations that open
// these screens are added by RegisterMenuOperations.
void RegisterLevelScreenOperations(ScriptRunner& runner, GameScene& game) {
  RegisterResults(runner, game);
  RegisterLevels(runner, game);
  RegisterGenerals(runner, game);
}
