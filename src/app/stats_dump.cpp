/*
 * Describes the towers' numbers list as JSON, with rows in the list's own order, each tile's row
 * and column derived from its position, and the tally merged in under the names from FeatName.
 */
#include "app/stats_dump.h"

#include "app/game_scene.h"
#include "combat/tower_script.h"
#include "screens/tower_stats_list.h"
#include "world/creat_tower.h"

using nlohmann::json;

const char* FeatName(Feat f) {
  // Indexed by the value of Feat, so the names must keep the enum's order.
  static const char* const kNames[kFeatCount] = {"dealt", "kills", "taken", "dodges", "peaches", "deaths"};
  return kNames[static_cast<size_t>(f)];
}

json TallyState(const TowerTally& tally) {
  json numbers = json::object();
  for (size_t k = 0; k < kFeatCount; ++k) numbers[FeatName(static_cast<Feat>(k))] = tally.n[k];
  return numbers;
}

void AddStatsState(json& state, GameScene& game) {
  const TowerStatsList& list = *game.stats;
  json rows = json::array();
  for (const auto& tile : list.order) {
    auto* tower = tile ? tile->GetComponent<TowerScript>() : nullptr;
    // An empty reference or a tile without a tower gives no row, so there may be fewer rows than
    // entries in order.
    if (!tower) continue;
    int row = 0, col = 0;
    CreatTower::GetRowCol(tile->localPosition(), row, col);
    json entry = {{"row", row}, {"col", col}, {"id", tower->GetTowerId()}, {"name", tower->GetTowerName()}};
    entry.update(TallyState(list.Shown(*tower)));
    rows.push_back(std::move(entry));
  }
  // The distance from the list's top position, or 0 while there is no row list.
  const float scroll = list.rowlist ? list.rowlist->localPosition().y - list.scrolltop : 0.0f;
  state["stats"] = {{"shown", list.IsOpen()},
                    {"news", list.news},
                    {"scope", list.scope == TowerStatsList::Scope::Round ? "round" : "level"},
                    {"sort", FeatName(list.sortby)},
                    {"scroll", scroll},
                    {"rows", std::move(rows)}};
}
