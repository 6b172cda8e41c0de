#pragma once
#include <memory>
#include <string>

#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/physics.h"
#include "progress/money_data.h"
#include "support/game_fixture.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"
#include "world/road_end.h"

// A crowded battle that never ends: enemies walking a long winding road (21 rows joined at
// alternate ends, build tiles between them), towers along it firing, kills in flight, dodges and
// peaches, range volumes and hit boxes meeting. Units are unkillable and enemies turn at the
// road's end instead of escaping, so the counts hold for as long as it runs.
class EndlessBattle {
 public:
  static constexpr int kCols = 60;
  static constexpr int kRows = 41;

  EndlessBattle(int enemies, int towers) {
    LevelFiles files;
    files.map = WindingMap();
    WriteLevelFiles(dir_, files);
    fx_ = std::make_unique<GameFixture>(dir_.path().string(), 11);
    fx_->Start();
    fx_->FillStamina();
    fx_->game().manage->StartMap();
    for (RoadEnd* end : fx_->scene().FindObjectsOfType<RoadEnd>())
      end->gameObject().GetComponent<Collider>()->SetEnabled(false);
    CreatMoster& waves = *fx_->game().waves;
    waves.NextRound();
    BuildTowers(*fx_->game().towers, towers);
    SpawnEnemies(waves, enemies, fx_->context().random());
    GameData::GetInstance().gamechoosecard = false;
  }

  GameFixture& fixture() { return *fx_; }
  size_t EnemiesLeft() { return fx_->game().waves->mosterlist.size(); }

 private:
  static constexpr int32_t kUnkillable = 1000000000;

  static std::string WindingMap() {
    std::string map = "head";
    for (int c = 0; c < kCols; ++c) map += "," + std::to_string(c);
    for (int r = 0; r < kRows; ++r) {
      map += "\nr" + std::to_string(r);
      for (int c = 0; c < kCols; ++c) {
        std::string cell = "3";
        if (r % 2 == 1) {
          const int gap = (r / 2) % 2 == 0 ? kCols - 1 : 0;
          cell = c == gap ? "3" : (r == 1 && c == 1 ? "6" : "5");
        }
        if (r == 0 && c == 0) cell = "1";
        if (r == kRows - 1 && c == kCols - 1) cell = "2";
        map += "," + cell;
      }
    }
    return map;
  }

  // Every `step`-th build tile along the road gets a tower.
  static void BuildTowers(CreatTower& towers, int count) {
    int built = 0;
    const int step = (kRows / 2) * (kCols - 1) / count;
    int seen = 0;
    for (int r = 1; r < kRows && built < count; r += 2)
      for (int c = 0; c < kCols && built < count; ++c) {
        if (!towers.walllist(r, c) || seen++ % step != 0) continue;
        GameObject& tile = *towers.walllist(r, c);
        towers.hastower(r, c) = true;
        DamageData::GetInstance().AddTowerList(tile);
        auto* tower = tile.GetComponent<TowerScript>();
        tower->BuildTower(1001, tower->GetIsleader() ? 2 : 1);
        tower->finalattr[Attr::MaxHealth] = tower->finalattr[Attr::Health] = kUnkillable;
        ++built;
      }
  }

  // Spread along the road.
  static void SpawnEnemies(CreatMoster& waves, int count, Random& random) {
    const float roadTime = static_cast<float>(AStar::GetInstance().GetPath().size() - 1) / 1.8f;
    for (int i = 0; i < count; ++i) {
      waves.CreatSoilde(1 + i % 3);
      auto* moster = waves.mosterlist.back()->GetComponent<MosterScript>();
      moster->mosterattribute[Attr::MaxHealth] = moster->mosterattribute[Attr::Health] = kUnkillable;
      moster->m_timer = random.Range(0.0f, roadTime);
    }
  }

  TempDir dir_;
  std::unique_ptr<GameFixture> fx_;
};
