#pragma once

class ScriptRunner;
struct GameScene;

// The operations of the screens between levels, named SCREEN.OPERATION; each presses the button
// the player would press, so a call fails where that button is hidden or disabled:
//
//   GameWin.ADaddmoney       triple the victory reward     GameWin.Next       collect it
//   GameLose.ADaddmoney      triple the defeat reward      GameLose.Yes       collect it
//   ChooseLevel.ItemChoose N the button of level N         ChooseLevel.StartLevel   start it
//   ChooseLevel.AddStreng    the stamina reward            ChooseLevel.CloseLevel   back to the list
//   ChooseLevel.Close        leave the level select
//   ChooseGener.ChooseGen ID the button of general ID      ChooseGener.Close  leave the screen
//   ChooseGener.CoinUnlockGen   unlock for gold            ChooseGener.AdUnlockGen  unlock as a reward
//   CanvasUi.OpenLevelInter  open the level select         CanvasUi.OpenGenerInter  the general screen
void RegisterLevelScreenOperations(ScriptRunner& runner, GameScene& game);
