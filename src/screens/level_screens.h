#pragma once

class ChooseGener;
class ChooseLevel;
class GameLose;
class GameObject;
class GameWin;
class GoldShow;

// The screens between levels, each laid out in one file of this folder on a portrait canvas of
// 1080 x 1920 units, each hidden until it is opened. The scene wires the gold counter into the
// screens that pay or spend gold.

// victory_screen.cpp and defeat_screen.cpp: a dimmed backdrop that takes every touch, and the
// dialog that grows in over it with the reward and its buttons.
GameWin& BuildVictoryScreen(GameObject& canvas);
GameLose& BuildDefeatScreen(GameObject& canvas);

// gold_counter.cpp: the player's gold along the top of the screen, where the reward coin lands.
// Build it after the screens it shows over.
GoldShow& BuildGoldCounter(GameObject& canvas);

// level_screen.cpp: the list of levels, a level's details with its start button, the stamina
// counter and the stamina reward panel.
ChooseLevel& BuildLevelScreen(GameObject& canvas);

// gener_screen.cpp: the roster in a grid that scrolls sideways, and the chosen general's details
// with the two ways to unlock it.
ChooseGener& BuildGenerScreen(GameObject& canvas);
