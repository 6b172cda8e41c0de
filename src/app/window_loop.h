#pragma once
#include "app/command_line.h"

class FrameDrawer;
class SdlWindow;
struct GameScene;
struct RunActivity;

// Plays the game in the window until the player closes it and returns the exit code: logic in
// fixed steps for the real time that passed, a frame drawn only when the picture changed, sleeps
// in between, the game and its sound held while the window is hidden, the screen's size followed,
// the wheel zooming the board. `activity` says what the loop is doing, for the fault report.
int PlayInWindow(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options,
                 RunActivity& activity);
