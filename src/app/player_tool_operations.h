#pragma once
#include <nlohmann/json_fwd.hpp>

class ScriptRunner;
struct GameScene;

// The player-tools bar's operations a script may call, as its buttons press them.
void RegisterPlayerToolOperations(ScriptRunner& runner, GameScene& game);

// The bar and the tools' state in the dump: `tools` (`shown`, `buttons` in their order) and
// `speed` (the chosen game speed, 1 to 3).
void AddPlayerToolsState(nlohmann::json& state, GameScene& game);
