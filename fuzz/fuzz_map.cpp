// The map builder on any map file: the level check, then the navigation grid and the path
// search the launch builds from it. A map the check passes must give every start a route to
// every end.
#include <cstdlib>

#include "data/data_error.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "fuzz/fuzz_folder.h"
#include "progress/player_data.h"
#include "world/a_star.h"
#include "world/level_def.h"
#include "world/node_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  static const bool tables =
      (folder.Write("moster.csv", GoodLevel::kMoster), folder.Write("levelmoster.csv", GoodLevel::kWaves),
       folder.Write("mosterleaveattr.csv", GoodLevel::kScaling), true);
  (void)tables;
  folder.Write("maps/map1.csv", std::string_view(reinterpret_cast<const char*>(data), size));
  Context context;
  ContextScope scope(context);
  context.SetDataRoot(folder.Root());
  PlayerData::GetInstance().SetNowLevel(1);
  LevelDef def;
  try {
    PeopleData::GetInstance().ReadMosterList();
    def = ReadLevel();
  } catch (const DataError&) {
    return 0;
  }
  NodeManager& nodes = NodeManager::GetInstance();
  nodes.SetMap(def.lines, def.fields);
  for (const MapTile& t : def.tiles)
    if (t.code >= '4') nodes.SetObstacle(t.row, t.col);
  AStar& paths = AStar::GetInstance();
  paths.SetPath(def.starts, def.ends);
  if (!paths.missingpairs.empty()) std::abort();
  return 0;
}
