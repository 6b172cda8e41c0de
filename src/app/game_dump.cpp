/*
 * Gathers the state of a running game into one JSON text. DumpGameState builds the base object
 * from small readers, each covering one part of the game, then hands it to the Add functions,
 * which put their own entries into the same object. The readers take from the GameScene as well as
 * from singletons such as MapData and AStar, so the scene dumped must belong to the current game.
 * References are tested where a tile, an enemy or a screen part may be gone.
 */
#include "app/game_dump.h"

#include <nlohmann/json.hpp>

#include "app/coverage_operations.h"
#include "app/game_scene.h"
#include "app/level_screens_dump.h"
#include "app/look_ahead_tools.h"
#include "app/menu_dump.h"
#include "app/player_tool_operations.h"
#include "app/progress_dump.h"
#include "app/stats_dump.h"
#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/sha_script.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "engine/camera.h"
#include "engine/ui_elements.h"
#include "progress/player_data.h"
#include "screens/card_selection.h"
#include "screens/tower_bag.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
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

// Joins two sources: position and size come from the camera, the bounds and centerz from the map
// data.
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
    // Paths and start points are paired by index; a path with no start point of its own is listed
    // with 0, 0, 0.
    const Vec3 s = i < a.startpoint.size() ? a.startpoint[i] : Vec3{};
    routes.push_back({{"start", {s.x, s.y, s.z}}, {"cells", a.roadpath[i]}});
  }
  return routes;
}

json Enemies(const CreatMoster& waves) {
  json list = json::array();
  for (const auto& m : waves.GetMosterList()) {
    // An entry whose object is gone is skipped, so a place in this list need not be the place in
    // the wave's own list.
    if (!m) continue;
    auto* moster = m->GetComponent<MosterScript>();
    list.push_back({{"id", moster->GetId()},
                    {"name", moster->mostername},
                    {"x", m->localPosition().x},
                    {"z", m->localPosition().z},
                    {"attr", moster->mosterattribute}});
  }
  return list;
}

// Uses CreatTower's own conversion from position to cell, so these rows and columns agree with the
// game's.
json Cell(const GameObject& tile) {
  int row = 0, col = 0;
  CreatTower::GetRowCol(tile.localPosition(), row, col);
  return {{"row", row}, {"col", col}};
}

// Keeps the order of the list given and leaves out tiles that no longer exist.
json Cells(const std::vector<Ref<GameObject>>& tiles) {
  json list = json::array();
  for (const auto& t : tiles)
    if (t) list.push_back(Cell(*t));
  return list;
}

// Every build tile, built or not, rows first.
json Towers(const CreatTower& towers) {
  json list = json::array();
  for (int r = 0; r < towers.walllist.Rows(); ++r) {
    for (int c = 0; c < towers.walllist.Cols(); ++c) {
      const auto& tile = towers.walllist(r, c);
      // A place in the grid may be empty or hold a tile without a TowerScript; both are passed
      // over.
      auto* tower = tile ? tile->GetComponent<TowerScript>() : nullptr;
      if (!tower) continue;
      // The row and column are the grid indexes themselves, not worked out from the position. The
      // kills are those of the level tally, which also appears whole under stats.
      list.push_back({{"row", r},
                      {"col", c},
                      {"id", tower->GetTowerId()},
                      {"level", tower->GetLevel()},
                      {"leader", tower->GetIsleader()},
                      {"dead", tower->isdeath},
                      {"attr", tower->finalattr},
                      {"shan", tower->ShanNum},
                      {"kills", tower->stats.level[Feat::Kills]},
                      {"skill", SkillState(*tile)},
                      {"stats", {{"round", TallyState(tower->stats.round)}, {"level", TallyState(tower->stats.level)}}}});
    }
  }
  return list;
}

json RoadEnds(Scene& scene) {
  json list = json::array();
  for (RoadEnd* end : scene.FindObjectsOfType<RoadEnd>()) {
    if (end->gameObject().IsDestroyed()) continue;  // tiles of a level cleared this frame
    const Vec3 p = end->gameObject().localPosition();
    // Rows run towards negative z and columns along x: a tile at x 3, z -5 is row 5, column 3.
    list.push_back({{"row", static_cast<int>(-p.z)}, {"col", static_cast<int>(p.x)}, {"escaped", end->nownum}});
  }
  return list;
}

// False for a missing object, and also for one that is switched on while a parent is hidden.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

std::string LabelText(const Ref<Label>& label) { return label ? label->text() : ""; }

// Per card on offer: the combo levels taking it would move, and the lines the card shows for them.
json PickPreviews(const CardSelection& d) {
  // Cards without an object or a CardItem are skipped, so this list can be shorter than the cards
  // on offer, and its entries carry no card id to match them by.
  json list = json::array();
  for (int32_t i = 0; i < static_cast<int32_t>(d.nowcardlist.size()); ++i) {
    const GameObject* card = d.Card(i);
    const auto* item = card ? card->GetComponent<CardItem>() : nullptr;
    if (!item) continue;
    json steps = json::array();
    // One entry per combo the card would move, with its level before and after.
    for (const ComboStep& s : item->preview) steps.push_back({{"combo", s.combo}, {"from", s.from}, {"to", s.to}});
    list.push_back(
        {{"steps", steps},
         {"text", {LabelText(item->campchange), LabelText(item->armschange), LabelText(item->otherchange)}}});
  }
  return list;
}

// The draft: whether it is open and shown, the cards on offer with what each would change, the
// picks and refreshes left, and whether the next take is the leader.
json Draft(const CardSelection& d) {
  // Most entries are read from the selection screen, but the refreshes left come from CardData.
  // "cards" is nowcardlist and "pool" is cardlist; a missing title becomes an empty text.
  return {{"open", Shown(d.bginter)},
          {"shown", Shown(d.showinter)},
          {"title", d.Title ? d.Title->text() : ""},
          {"cards", d.nowcardlist},
          {"preview", PickPreviews(d)},
          {"pool", d.cardlist},
          {"picks", d.choosenum},
          {"refreshes", CardData::GetInstance().GetReshNum()},
          {"leader", d.leaderchoose},
          {"seen", d.nowseenum}};
}

// The scroll is the list's own x offset, or 0 when there is no list object.
json Bag(const TowerBag& b) {
  return {{"list", b.baglist},
          {"listshown", Shown(b.showinter)},
          {"actionsshown", Shown(b.actioninter)},
          {"enemyshown", Shown(b.mosterinter)},
          {"scroll", b.towerlist ? b.towerlist->localPosition().x : 0.0f}};
}
}  // namespace

// An object destroyed during this frame can still turn up in the search, so it is left out of the
// count.
size_t ProjectilesInFlight(Scene& scene) {
  size_t n = 0;
  for (ShaScript* sha : scene.FindObjectsOfType<ShaScript>())
    if (!sha->gameObject().IsDestroyed()) ++n;
  return n;
}

std::string DumpGameState(GameScene& game) {
  const CreatMoster& waves = *game.waves;
  // An outcome of 1 reads "won", 2 reads "lost", and any other value counts as still playing.
  json state = {{"flags", Flags()},
                {"level", PlayerData::GetInstance().GetNowLevel()},
                {"round", waves.nowroundnum},
                {"maxround", waves.maxround},
                {"outcome", waves.outcome == 1 ? "won" : waves.outcome == 2 ? "lost" : "playing"},
                {"camera", CameraState(*game.camera)},
                {"routes", Routes()},
                {"route", AStar::GetInstance().outpoint},
                {"enemies", Enemies(waves)},
                {"roadends", RoadEnds(game.scene)},
                {"towers", Towers(*game.towers)},
                {"towerlist", Cells(DamageData::GetInstance().GetTowerList())},
                {"deathlist", Cells(game.towers->GetDeathList())},
                {"selected", {{"row", game.towers->nowchooserow}, {"col", game.towers->nowchoosecol}}},
                {"projectiles", ProjectilesInFlight(game.scene)},
                {"draft", Draft(*game.cards)},
                {"bag", Bag(*game.bag)}};
  // These run after the base object is complete: a key written twice would keep the later value,
  // so each Add function needs key names of its own.
  AddProgressState(state, game.scene);
  AddMenuState(state, game);
  AddLevelScreensState(state, game);
  AddPlayerToolsState(state, game);
  AddStatsState(state, game);
  AddCoverageState(state, game);
  AddLookAheadState(state, game);
  // Without an indent argument the text is a single line, and the library keeps object keys
  // sorted, so the order in which entries were added does not show. It throws if a string is not
  // valid UTF-8.
  return state.dump();
}
