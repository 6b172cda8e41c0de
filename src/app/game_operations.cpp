#include "app/game_operations.h"

#include <stdexcept>

#include "app/game_dump.h"
#include "app/game_scene.h"
#include "app/input_commands.h"
#include "app/progress_operations.h"
#include "app/screen_operations.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "progress/player_data.h"
#include "screens/canvas_ui.h"
#include "world/creat_moster.h"
#include "world/game_manage.h"

using Args = ScriptArgs;

void RegisterGameOperations(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("StartMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->StartMap();
  });
  runner.AddOperation("initMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->initMap();
  });
  runner.AddOperation("cleanMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->cleanMap();
  });
  runner.AddOperation("NextRound", [&game](const Args& a) {
    NoArgs(a);
    if (game.waves->nowroundnum >= game.waves->maxround) throw std::runtime_error("the level has no more rounds");
    game.waves->NextRound();
  });
  runner.AddOperation("StartOutMoster", [&game](const Args& a) {
    NoArgs(a);
    game.waves->StartOutMoster();
  });
  runner.AddOperation("AgainLevel", [&game](const Args& a) {
    NoArgs(a);
    game.canvasUi->AgainLevel();
  });
  runner.AddCommand("set", [](const Args& a) {
    if (a.size() != 2 || a[0] != "level") throw std::runtime_error("usage: set level N");
    const int level = IntArg(a, 1, "the level");
    if (level < 1) throw std::runtime_error("levels start at 1");
    PlayerData::GetInstance().SetNowLevel(level);
  });
  RegisterScreenOperations(runner, game);
  RegisterProgressOperations(runner, game);
}

void ConnectScriptRunner(ScriptRunner& runner, GameScene& game, float dt) {
  RegisterGameOperations(runner, game);
  RegisterInputCommands(runner, game, dt);
  runner.SetDump([&game] { return DumpGameState(game); });
}
