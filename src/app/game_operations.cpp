/*
 * Binds script names to calls on a built scene, so a script can start a map, advance the rounds or
 * set the level without touching the screen. ConnectScriptRunner does the whole set-up: it calls
 * RegisterGameOperations, which also passes the runner to the other features' registration
 * functions, then adds the input commands, the earlier names, the press command and the dump. The
 * lambdas that capture the scene hold it by reference, so it must outlive the runner's use of
 * them.
 */
#include "app/game_operations.h"

#include <stdexcept>
#include <utility>

#include "app/button_press.h"
#include "app/coverage_operations.h"
#include "app/game_dump.h"
#include "app/game_scene.h"
#include "app/input_commands.h"
#include "app/level_screens_operations.h"
#include "app/look_ahead_tools.h"
#include "app/menu_operations.h"
#include "app/player_tool_operations.h"
#include "app/progress_operations.h"
#include "app/screen_operations.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "app/stats_operations.h"
#include "progress/player_data.h"
#include "world/creat_moster.h"
#include "world/game_manage.h"

using Args = ScriptArgs;

void RegisterGameOperations(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("GameManage.StartMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->StartMap();
  });
  runner.AddOperation("GameManage.initMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->initMap();
  });
  runner.AddOperation("GameManage.cleanMap", [&game](const Args& a) {
    NoArgs(a);
    game.manage->cleanMap();
  });
  runner.AddOperation("CreatMoster.NextRound", [&game](const Args& a) {
    NoArgs(a);
    // Refused before NextRound is called, so the script gets an error and the round stays as it
    // was. With maxround 10, a nowroundnum of 9 passes and 10 throws.
    if (game.waves->nowroundnum >= game.waves->maxround) throw std::runtime_error("the level has no more rounds");
    game.waves->NextRound();
  });
  runner.AddOperation("CreatMoster.StartOutMoster", [&game](const Args& a) {
    NoArgs(a);
    game.waves->StartOutMoster();
  });
  runner.AddInputCommand("set", [](const Args& a) {
    // The size is tested first, so a[0] is not read when the script gives no arguments.
    if (a.size() != 2 || a[0] != "level") throw std::runtime_error("usage: set level N");
    const int level = IntArg(a, 1, "the level");
    // 0 throws and 1 passes; the level goes to the shared PlayerData, which is why this command
    // needs no scene.
    if (level < 1) throw std::runtime_error("levels start at 1");
    PlayerData::GetInstance().SetNowLevel(level);
  });
  RegisterScreenOperations(runner, game);
  RegisterMenuOperations(runner, game);
  RegisterProgressOperations(runner, game);
  RegisterLevelScreenOperations(runner, game);
  RegisterPlayerToolOperations(runner, game);
  RegisterStatsOperations(runner, game);
  RegisterCoverageOperations(runner, game);
  RegisterLookAheadOperations(runner, game);
}

namespace {
// The names scripts used before operations were named after their classes.
constexpr std::pair<const char*, const char*> kEarlierNames[] = {
    {"StartMap", "GameManage.StartMap"},
    {"initMap", "GameManage.initMap"},
    {"cleanMap", "GameManage.cleanMap"},
    {"NextRound", "CreatMoster.NextRound"},
    {"StartOutMoster", "CreatMoster.StartOutMoster"},
    {"AgainLevel", "CanvasUi.AgainLevel"},
    {"ChooseCard", "CardSelection.ChooseCard"},
    {"ShowGenMes", "CardSelection.ShowGenMes"},
    {"ReshCardRange", "CardSelection.ReshCardRange"},
    {"AddReshNum", "CardSelection.AddReshNum"},
    {"SeeMap", "CardSelection.SeeMap"},
    {"ReturnChoose", "CardSelection.ReturnChoose"},
    {"CreatTower", "TowerBag.CreatTower"},
    {"LevelUp", "TowerBag.LevelUp"},
    {"DelTower", "TowerBag.DelTower"},
    {"ShowAllMes", "TowerBag.ShowAllMes"},
    {"BuildLeaderTower", "CreatTower.BuildLeaderTower"},
    {"BuildTower", "CreatTower.BuildTower"},
    {"ReleaseSkill", "TowerSkill.ReleaseSkill"},
    {"OpenLevelInter", "ChangeCombo.OpenLevelInter"},
    {"OpenAllLevelInter", "ChangeCombo.OpenAllLevelInter"},
    {"CloseComboMes", "ComboMes.Close"},
    {"ComePower", "PowerResh.ComePower"},
};
}  // namespace

void ConnectScriptRunner(ScriptRunner& runner, GameScene& game, float dt) {
  RegisterGameOperations(runner, game);
  RegisterInputCommands(runner, game, dt);
  // Runs after both registrations, since the table's targets come from both: GameManage.StartMap
  // from the first, CreatTower.BuildTower from the second.
  for (const auto& [earlier, name] : kEarlierNames) runner.AddAlias(earlier, name);
  runner.AddInputCommand("press", [&game](const Args& a) {
    ExpectArgs(a, 1, "press NAME");
    // The button is looked up by name on each call, so a script can name one created after this
    // set-up.
    TapControl(NamedButton(game.scene, a[0]), "the button " + a[0]);
  });
  runner.SetDump([&game] { return DumpGameState(game); });
}
