#pragma once
#include "app/command_line.h"

// Runs the game as the options ask (window or headless) and returns the process exit code.
int RunGame(const Options& options);
