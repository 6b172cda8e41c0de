#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/battlefield_templates.h"
#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "core/attr_list.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"

// An attribute list of zeros with the given entries set.
inline AttrList Attrs(std::initializer_list<std::pair<int, int32_t>> set) {
  AttrList a(Attr::kCount, 0);
  for (auto [k, v] : set) a[static_cast<size_t>(k)] = v;
  return a;
}

// A small battlefield built from the game's own templates: the map object with its wave and tower
// registers, "Grounds" below it, and whatever tiles and enemies a test places, in a level that is
// live and past its preparation.
struct CombatScene : ::testing::Test {
  Context context{Services()};
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* grounds = nullptr;
  CreatMoster* waves = nullptr;
  CreatTower* towers = nullptr;

  static constexpr int kRows = 10, kCols = 20;
  static constexpr int32_t kGeneral = 1001;

  static ContextServices Services() {
    ContextServices s;
    s.seed = 11;
    return s;
  }

  CombatScene() {
    TriggerWorld::Of(scene);
    scene.Build([&] {
      GameObject& map = scene.CreateObject("map");
      grounds = &scene.CreateObject("Grounds", &map);
      waves = &map.AddComponent<CreatMoster>();
      towers = &map.AddComponent<CreatTower>();
      waves->grounds = grounds->ref();
    });
    towers->ResetSize(kRows + 1, kCols + 1);
    GameData& flags = GameData::GetInstance();
    flags.gameisstart = true;
    flags.gameisprepare = false;
    flags.gamechoosecard = true;  // keeps battlefield input out of the way; units fight regardless
    SetGeneral(kGeneral, Attrs({{Attr::MaxHealth, 100}, {Attr::Attack, 10}, {Attr::Range, 300}, {Attr::Health, 100}}));
  }

  static void SetGeneral(int32_t id, AttrList row) {
    PeopleData& people = PeopleData::GetInstance();
    people.peoplename[id] = "将" + std::to_string(id);
    people.peopleattribute[id] = std::move(row);
  }

  // A build tile at (row, col), registered and built as placement does; towertype 2 is the leader.
  TowerScript& Tower(int row, int col, int32_t general = kGeneral, int towertype = 1) {
    GameObject& tile = scene.Spawn(BuildTile(), grounds, std::to_string(row * 100 + col));
    tile.SetLocalPosition({static_cast<float>(col), 0, -static_cast<float>(row)});
    towers->AddBuildWall(row, col, tile);
    towers->hastower(row, col) = true;
    DamageData::GetInstance().AddTowerList(tile);
    auto& tower = *tile.GetComponent<TowerScript>();
    tower.BuildTower(general, towertype);
    return tower;
  }

  // An enemy standing still at `at` (it has no road), registered as the spawner does.
  MosterScript& Enemy(Vec3 at, AttrList attr) {
    GameObject& enemy = scene.Spawn(EnemyUnit(), grounds, "moster");
    enemy.SetLocalPosition(at);
    auto& moster = *enemy.GetComponent<MosterScript>();
    moster.SetAttr(1, "兵", std::move(attr));
    waves->mosterlist.push_back(enemy.ref());
    return moster;
  }

  // Every combo at level 0 except the given (combo id, level) pairs; effect value 100 * level.
  static void SetCombos(std::initializer_list<std::pair<int32_t, int32_t>> levels) {
    CardData& cards = CardData::GetInstance();
    cards.nowcomblevel.assign(CardData::kComboIds.size(), 0);
    cards.nowcombnum.assign(CardData::kComboIds.size(), 0);
    for (size_t row = 0; row < CardData::kComboIds.size(); ++row)
      cards.combattr[CardData::kComboIds[row]] = {3, 1, 2, 3, 100, 200, 300, static_cast<int32_t>(row)};
    for (auto [id, level] : levels) cards.nowcomblevel[static_cast<size_t>(cards.GetNum(id))] = level;
  }

  // Objects named `name` directly under `parent` that are not on their way out.
  static int CountChildren(const GameObject& parent, const std::string& name) {
    int n = 0;
    for (const auto& c : parent.children())
      if (c->name == name && !c->IsDestroyed()) ++n;
    return n;
  }
  int Projectiles(const CombatUnit& target) const { return CountChildren(target.gameObject(), "sha"); }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }
};
