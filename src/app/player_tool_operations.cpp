/*
 * Lets a script cycle the game speed through the bar's own button, and reports the bar and the
 * speed to the dump.
 */
#include "app/player_tool_operations.h"

#include <nlohmann/json.hpp>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "core/game_speed.h"
#include "engine/game_object.h"
#include "screens/player_tools.h"

void RegisterPlayerToolOperations(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("GameSpeed.Cycle", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.tools->gameObject().Find("tools/speedbtn"), "the speed button");
  });
}

void AddPlayerToolsState(nlohmann::json& state, GameScene& game) {
  state["tools"] = {{"shown", game.tools->shown()}, {"buttons", game.tools->Names()}};
  // Read from the shared GameSpeed object, not from the bar, so it is reported even while the bar
  // is hidden.
  state["speed"] = GameSpeed::GetInstance().speed();
}
