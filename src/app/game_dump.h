#pragma once
#include <cstddef>
#include <string>

class Scene;
struct GameScene;

// The game state as one line of JSON, for scripts, replays and tests.
std::string DumpGameState(GameScene& game);

// The kills in flight: live ones, not those destroyed this frame.
size_t ProjectilesInFlight(Scene& scene);
