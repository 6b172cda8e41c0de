#pragma once
#include <string>

struct GameScene;

// The game state as one line of JSON, for scripts, replays and tests.
std::string DumpGameState(GameScene& game);
