#pragma once
#include <nlohmann/json.hpp>

struct GameScene;

// Adds "screens" (the canvas's top-level screens and panels that are shown, in draw order, the
// topmost last), "guide" (the tutorial hand) and "sound" (the stored switch, whether it means on,
// and which of its buttons shows) to `state`.
void AddMenuState(nlohmann::json& state, GameScene& game);
