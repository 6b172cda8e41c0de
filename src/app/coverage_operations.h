#pragma once
#include <nlohmann/json_fwd.hpp>

class ScriptRunner;
struct GameScene;

// The coverage map's operation, as its button on the player-tools bar presses it.
void RegisterCoverageOperations(ScriptRunner& runner, GameScene& game);

// `coverage` in the dump: `shown`, and while shown every road cell with the towers reaching it and
// the damage a second they could deal there.
void AddCoverageState(nlohmann::json& state, GameScene& game);
