#pragma once
#include <nlohmann/json.hpp>

class GameObject;
class ScriptRunner;
struct GameScene;

// The player tools that look ahead at the coming round: the preview (预览) and the forecast
// (预测), their buttons, their script operations and their part of the dump.

// Builds both inside Scene::Build, on the battle screen, their buttons on the player-tools bar.
void BuildLookAheadTools(GameScene& game, GameObject& battle);

// "RoundPreview.Toggle" and "RoundForecast.Run": each presses its button, and fails like press
// when the button is hidden or cannot be pressed (the forecast also says why).
void RegisterLookAheadOperations(ScriptRunner& runner, GameScene& game);

// "preview" while the strip is open (round, routeknown, kinds, routes) and "forecast" once one
// has been made (round, runs, lost, escaped and leader as {min, median, max}, open).
void AddLookAheadState(nlohmann::json& state, const GameScene& game);
