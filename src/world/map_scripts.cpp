/*
 * Builds a checked level on the map object and plays sounds for tower events. initGrounds sizes
 * the tower register, the path nodes and the camera frame, spawns the tiles while registering
 * obstacles and build places, then supplies waves, scaling and paths before starting the first
 * round. Its input comes from ReadLevel, so the codes and the single leader are not checked again.
 */
#include "world/map_scripts.h"

#include "combat/combat_events.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "data/level_data.h"
#include "data/people_data.h"
#include "engine/event_hub.h"
#include "services/audio_manager.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/level_def.h"
#include "world/map_data.h"
#include "world/node_manager.h"

void MapScripts::Awake() {
  EventHub& events = EventHub::Of(scene());
  events.Subscribe<TowerDied>(*this, [this](const TowerDied&) { AudioDeath(); });
  events.Subscribe<TowerLevelledUp>(*this, [this](const TowerLevelledUp&) { AudioOther("levelup"); });
}

void MapScripts::initmoster() { PeopleData::GetInstance().ReadMosterList(); }

void MapScripts::AudioOther(const std::string& str) {
  if (audiosp) audiosp->PlaySoundByName(str);
}

void MapScripts::AudioDeath() {
  if (audiosp) audiosp->PlayOtherSoundByName("death");
}

GameObject& MapScripts::SpawnTile(const Template& tile, int row, int col) {
  // The object is named by its node id: row 3, column 5 becomes "305" at x 5, z -3, as rows run
  // toward negative z.
  GameObject& object = scene().Spawn(tile, grounds.get(), std::to_string(row * 100 + col));
  object.SetLocalPosition({static_cast<float>(col), 0, -static_cast<float>(row)});
  return object;
}

void MapScripts::initGrounds(const LevelDef& def) {
  auto& towers = *scene().FindObjectOfType<CreatTower>();
  NodeManager& nodes = NodeManager::GetInstance();
  MapData& camera = MapData::GetInstance();
  // Sizing precedes the tile loop, which writes into these grids by cell. The register and the
  // nodes get the raw line and field counts, one more each way than the board; the camera gets the
  // board's own size.
  towers.ResetSize(def.lines, def.fields);
  nodes.SetMap(def.lines, def.fields);
  camera.SetMapSize(static_cast<float>(def.lines - 1), static_cast<float>(def.fields - 1), maincam);
  for (const MapTile& t : def.tiles) {
    const int r = t.row, c = t.col;
    switch (t.code) {
      case '1':
        SpawnTile(roadstart, r, c);
        break;
      case '2':
        SpawnTile(roadend, r, c);
        break;
      case '3':
        SpawnTile(road, r, c);
        break;
      case '4':
        SpawnTile(nobuildwall, r, c);
        nodes.SetObstacle(r, c);
        break;
      // Codes '5' and '6' both make a build tile that blocks the road; '6' also becomes the leader
      // tile.
      default: {
        GameObject& tile = SpawnTile(buildpoint, r, c);
        nodes.SetObstacle(r, c);
        if (t.code == '6') camera.SetStartPoint(static_cast<float>(r), static_cast<float>(c));
        towers.AddBuildWall(r, c, tile);
        if (t.code == '6') {
          towers.nowleadercor = r * 100 + c;
          tile.GetComponent<TowerScript>()->SetLeader();
        }
      }
    }
  }
  // Waits for the loop because the opening view is worked out from the leader row that
  // SetStartPoint stores.
  camera.FrameBoard(def.starts);
  auto& waves = *gameObject().GetComponent<CreatMoster>();
  waves.SetLevelMoster(def.waves);
  LevelData::GetInstance().SetLevelAttr(def.scaling);
  AStar::GetInstance().SetPath(def.starts, def.ends);
  GameData::GetInstance().gameisstart = true;
  CardData::GetInstance().InitGameMessage();
  // Comes last, once the waves, scaling, paths and start flag are all set.
  waves.StartRound();
}
