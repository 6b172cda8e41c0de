/*
 * Registers the script operations of the menu, the battle's settings and give-up buttons, and the
 * sound switch. Most handlers look up a control by its scene path at call time and press it, so
 * renaming a node in the scene breaks the operation when it runs, not when it is built.
 */
#include "app/menu_operations.h"

#include <stdexcept>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/scene.h"
#include "screens/canvas_ui.h"
#include "screens/setting.h"

namespace {
GameObject* Control(GameScene& game, const char* path) { return game.scene.Find(path); }
}  // namespace

void RegisterMenuOperations(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("CanvasUi.OpenLevelInter", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Control(game, "Canvas/menuinter/levelbtn"), "the menu's 出征 button");
  });
  runner.AddOperation("CanvasUi.OpenGenerInter", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Control(game, "Canvas/menuinter/generbtn"), "the menu's 武将 button");
  });
  runner.AddOperation("CanvasUi.OpenSetting", [&game](const ScriptArgs& a) {
    NoArgs(a);
    // The menu's button while no level runs, the battle's during one.
    GameObject* menu = Control(game, "Canvas/menuinter");
    // A missing menu is treated like one that is switched off: both lead to the battle's button.
    if (menu && menu->activeSelf())
      PressControl(menu->Find("settingbtn"), "the menu's 设置 button");
    else
      PressControl(Control(game, "Canvas/battle/setbtn"), "the settings button");
  });
  runner.AddOperation("CanvasUi.OpenIsGiveup", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Control(game, "Canvas/battle/giveupbtn"), "the give-up button");
  });
  runner.AddOperation("CanvasUi.AgainLevel", [&game](const ScriptArgs& a) {
    NoArgs(a);
    // This calls the canvas directly instead of pressing a button, so no button's state limits
    // when a script may use it.
    game.canvasUi->AgainLevel();
  });
  runner.AddOperation("Setting.ResetSound", [&game](const ScriptArgs& a) {
    ExpectArgs(a, 1, "Setting.ResetSound 0|1");
    const int on = IntArg(a, 0, "the switch");
    // Any other number is refused before the panel is looked up, since the choice below would
    // treat every nonzero value as on.
    if (on != 0 && on != 1) throw std::runtime_error("the switch is 0 (off) or 1 (on)");
    // The button shown is the present state; pressing it turns the sound the other way.
    auto* setting = game.canvasUi->setinter ? game.canvasUi->setinter->GetComponent<Setting>() : nullptr;
    if (!setting) throw std::runtime_error("the scene has no settings panel");
    // With 1 the AudioOFF button is pressed, as it shows while the sound is off. If the sound is
    // already on, that button is hidden and the call fails instead of switching the sound off.
    PressControl(on ? setting->AudioOFF.get() : setting->AudioON.get(),
                 on ? "the sound-off button" : "the sound-on button");
  });
}
