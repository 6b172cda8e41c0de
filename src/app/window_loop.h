#pragma once
#include "app/command_line.h"

class FrameDrawer;
class ReplayPlayer;
class Scene;
class SdlWindow;
struct GameScene;
struct RunActivity;

// Plays the game in the window until the player closes it and returns the exit code: logic in
// fixed steps for the real time that passed, a frame drawn only when the picture changed, sleeps
// in between, the game and its sound held while the window is hidden, the screen's size followed,
// the wheel zooming the board. `activity` says what the loop is doing, for the fault report.
// With a `replay`, its inputs go in instead of the player's until it ends; then the player plays on.
int PlayInWindow(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options, RunActivity& activity,
                 ReplayPlayer* replay = nullptr);

// The logic of one drawn frame: `due` steps for the real time that passed, times the game speed,
// each fed first with the inputs a `replay` has for it.
void RunFrameSteps(Scene& scene, int due, float dt, ReplayPlayer* replay);
