#pragma once

class ScriptRunner;
struct GameScene;

// The canvas's and the settings' operations a script may call, each pressing the button a player
// would press (so a call fails where that button is hidden or disabled):
//
//   CanvasUi.OpenLevelInter   the menu's 出征 button      CanvasUi.OpenGenerInter the menu's 武将 button
//   CanvasUi.OpenSetting      the settings button (the menu's, or the battle's during a level)
//   CanvasUi.OpenIsGiveup     the give-up button
//   CanvasUi.AgainLevel       back to the level select, as the result screens and the give-up do
//   Setting.ResetSound 0|1    the sound switch: 0 turns the sound off, 1 on
void RegisterMenuOperations(ScriptRunner& runner, GameScene& game);
