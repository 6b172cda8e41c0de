/*
 * Lets a script press the coverage map's button and puts the map's cells into the state dump.
 */
#include "app/coverage_operations.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "screens/player_tools.h"
#include "world/coverage_map.h"

void RegisterCoverageOperations(ScriptRunner& runner, GameScene& game) {
  // The operation holds a reference to game, which must live as long as the runner may call it.
  runner.AddOperation("CoverageMap.Toggle", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.tools->gameObject().Find("tools/coverbtn"), "the coverage button");
  });
}

void AddCoverageState(nlohmann::json& state, GameScene& game) {
  nlohmann::json cells = nlohmann::json::array();
  // The damage rate is rounded to one decimal: 12.34 becomes 123, then 12.3.
  for (const CellCover& c : game.coverage->cells)
    cells.push_back({{"row", c.row}, {"col", c.col}, {"towers", c.towers}, {"dps", std::lround(c.dps * 10) / 10.0}});
  state["coverage"] = {{"shown", game.coverage->shown}, {"cells", cells}};
}
