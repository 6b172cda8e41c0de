#include "app/game_dump.h"

#include <nlohmann/json.hpp>

#include "app/game_scene.h"
#include "combat/moster_script.h"
#include "core/game_data.h"
#include "engine/camera.h"
#include "progress/player_data.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/map_data.h"
#include "world/road_end.h"

using nlohmann::json;

namespace {
json Flags() {
  const GameData& f = GameData::GetInstance();
  return {{"gameisstart", f.gameisstart},
          {"gameisstop", f.gameisstop},
          {"gamechoosecard", f.gamechoosecard},
          {"gameisprepare", f.gameisprepare}};
}

json CameraState(const Camera& cam) {
  const MapData& m = MapData::GetInstance();
  const Vec3 p = cam.position;
  return {{"x", p.x},       {"y", p.y},         {"z", p.z},     {"size", cam.orthographicSize},
          {"left", m.left}, {"right", m.right}, {"up", m.up},   {"down", m.down},
          {"centerz", m.centerz}};
}

json Routes() {
  const AStar& a = AStar::GetInstance();
  json routes = json::array();
  for (size_t i = 0; i < a.roadpath.size(); ++i) {
    const Vec3 s = i < a.startpoint.size() ? a.startpoint[i] : Vec3{};
    routes.push_back({{"start", {s.x, s.y, s.z}}, {"cells", a.roadpath[i]}});
  }
  return routes;
}

json Enemies(const CreatMoster& waves) {
  json list = json::array();
  for (const auto& m : waves.GetMosterList()) {
    if (!m) continue;
    auto* moster = m->GetComponent<MosterScript>();
    list.push_back({{"id", moster->GetId()},
                    {"name", moster->mostername},
                    {"x", m->localPosition.x},
                    {"z", m->localPosition.z},
                    {"attr", moster->mosterattribute}});
  }
  return list;
}

json RoadEnds(Scene& scene) {
  json list = json::array();
  for (RoadEnd* end : scene.FindObjectsOfType<RoadEnd>()) {
    if (end->gameObject().IsDestroyed()) continue;  // tiles of a level cleared this frame
    const Vec3 p = end->gameObject().localPosition;
    list.push_back({{"row", static_cast<int>(-p.z)}, {"col", static_cast<int>(p.x)}, {"escaped", end->nownum}});
  }
  return list;
}
}  // namespace

std::string DumpGameState(GameScene& game) {
  const CreatMoster& waves = *game.waves;
  json state = {{"flags", Flags()},
                {"level", PlayerData::GetInstance().GetNowLevel()},
                {"round", waves.nowroundnum},
                {"maxround", waves.maxround},
                {"outcome", waves.outcome == 1 ? "won" : waves.outcome == 2 ? "lost" : "playing"},
                {"camera", CameraState(*game.camera)},
                {"routes", Routes()},
                {"route", AStar::GetInstance().outpoint},
                {"enemies", Enemies(waves)},
                {"roadends", RoadEnds(game.scene)}};
  return state.dump();
}
