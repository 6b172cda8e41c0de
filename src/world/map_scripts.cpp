#include "world/map_scripts.h"

#include <vector>

#include "combat/tower_script.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "data/level_data.h"
#include "data/local_data.h"
#include "data/people_data.h"
#include "data/split.h"
#include "screens/tower_bag.h"
#include "services/audio_manager.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/level_check.h"
#include "world/map_data.h"
#include "world/node_manager.h"

void MapScripts::initmoster() { PeopleData::GetInstance().ReadMosterList(); }

void MapScripts::AudioOther(const std::string& str) {
  if (audiosp) audiosp->PlaySoundByName(str);
}

void MapScripts::AudioDeath() {
  if (audiosp) audiosp->PlayOtherSoundByName("death");
}

GameObject& MapScripts::SpawnTile(const Template& tile, int row, int col) {
  GameObject& object = scene().Spawn(tile, grounds.get(), std::to_string(row * 100 + col));
  object.localPosition = {static_cast<float>(col), 0, -static_cast<float>(row)};
  return object;
}

void MapScripts::initGrounds() {
  CheckLevel();
  LocalData& loader = LocalData::GetInstance();
  loader.InitInfo("map");
  const std::vector<std::string> lines = loader._infoDatas;
  std::vector<int> starts, ends;
  auto& towers = *scene().FindObjectOfType<CreatTower>();
  NodeManager& nodes = NodeManager::GetInstance();
  MapData& camera = MapData::GetInstance();
  const int L = static_cast<int>(lines.size());
  for (int i = 1; i < L; ++i) {
    const int r = i - 1;
    const auto fields = SplitFields(lines[static_cast<size_t>(i)], ',');
    if (i == 1) {
      const int F = static_cast<int>(fields.size());
      towers.ResetSize(L, F);
      nodes.SetMap(L, F);
      camera.SetMapSize(static_cast<float>(L - 1), static_cast<float>(F - 1), maincam);
    }
    if (fields.size() < 2) continue;
    for (int c = 0; c + 1 < static_cast<int>(fields.size()); ++c) {
      const std::string_view cell = fields[static_cast<size_t>(c) + 1];
      if (cell == "0") continue;
      const std::string_view code = cell.substr(0, cell.find(':'));
      const int node = r * 100 + c;
      if (code == "1") {
        SpawnTile(roadstart, r, c);
        starts.push_back(node);
      } else if (code == "2") {
        SpawnTile(roadend, r, c);
        ends.push_back(node);
      } else if (code == "3") {
        SpawnTile(road, r, c);
      } else if (code == "4") {
        SpawnTile(nobuildwall, r, c);
        nodes.SetObstacle(r, c);
      } else if (code == "5" || code == "6") {
        GameObject& tile = SpawnTile(buildpoint, r, c);
        nodes.SetObstacle(r, c);
        if (code == "6") camera.SetStartPoint(static_cast<float>(r), static_cast<float>(c));
        towers.AddBuildWall(r, c, tile);
        if (code == "6") {
          towers.nowleadercor = node;
          tile.GetComponent<TowerScript>()->SetLeader();
        }
      }
    }
  }
  auto& waves = *gameObject().GetComponent<CreatMoster>();
  waves.ReadLevelMoster();
  LevelData::GetInstance().ReadLevelAttr();
  AStar::GetInstance().SetPath(starts, ends);
  GameData::GetInstance().gameisstart = true;
  if (auto* bag = scene().FindObjectOfType<TowerBag>()) bag->ResetBaglist();
  CardData::GetInstance().InitGameMessage();
  waves.StartRound();
}
