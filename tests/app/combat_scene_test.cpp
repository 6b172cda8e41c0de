#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_dump.h"
#include "combat/damage_data.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/renderer.h"
#include "progress/money_data.h"
#include "screens/game_lose.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"
#include "world/road_end.h"

namespace {

// Level 1 of the small data folder with a general to build on its leader tile (row 1, column 1),
// next to the road of row 0. The enemies shoot back at twice a second.
struct CombatLevel : ::testing::Test {
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;

  void Launch(const std::string& general, uint64_t seed = 7) {
    files.moster =
        "id,name,attributes\nheader2\n"
        "1,小兵,100,10,0,0,0,150,200,0,0,0,0,150,100,0,0,0\n"
        "2,弱兵,7,10,0,0,0,150,200,0,0,0,0,150,7,0,0,0\n"
        "3,大兵,200,20,5,0,0,150,200,0,0,0,0,150,200,0,0,0\n" +
        general;
    // The draft that every round opens deals from the general table: only this general.
    files.cardchoose = JoinLines(CardchooseLines({{101, 201, "1"}}));
    WriteLevelFiles(dir, files);
    fx = std::make_unique<GameFixture>(dir.path().string(), seed);
    fx->Start();
    fx->FillStamina();
    ASSERT_TRUE(fx->game().manage->StartMap());
    // Built on the leader tile as placement builds it.
    GameObject& tile = *fx->scene().Find("map/Grounds/101");
    fx->game().towers->hastower(1, 1) = true;
    DamageData::GetInstance().AddTowerList(tile);
    tile.GetComponent<TowerScript>()->BuildTower(1001, 2);
    GameData::GetInstance().gamechoosecard = false;
  }
  CreatMoster& waves() { return *fx->game().waves; }
  TowerScript& leader() { return *fx->scene().Find("map/Grounds/101")->GetComponent<TowerScript>(); }
  int Escaped() {
    int n = 0;
    for (RoadEnd* end : fx->scene().FindObjectsOfType<RoadEnd>()) n += end->nownum;
    return n;
  }
  // Plays round 1 until its enemies are gone or the level is lost.
  void PlayRoundOne() {
    waves().NextRound();
    waves().StartOutMoster();
    for (int i = 0; i < 60 * 60 && (waves().isoutmoster || !waves().mosterlist.empty()) && waves().outcome == 0; ++i)
      fx->Frames(1);
  }
};

// Attack 40 against 100 health: three hits an enemy, at three kills a second.
const char* const kStrongGeneral = "1001,关羽,1000,40,0,0,0,150,300,0,0,0,0,250,1000,0,0,0";

TEST_F(CombatLevel, TheLeaderTowerKillsEnemiesAndTakesTheirKills) {
  Launch(kStrongGeneral);
  PlayRoundOne();
  TowerScript& tower = leader();
  EXPECT_EQ(waves().outcome, 0);
  EXPECT_TRUE(waves().mosterlist.empty());
  EXPECT_GT(tower.stats.level[Feat::Kills], 0);
  EXPECT_EQ(tower.stats.level[Feat::Kills] + Escaped(), 5) << "every enemy either fell to the tower or escaped";
  EXPECT_FALSE(tower.isdeath);
  EXPECT_LT(tower.finalattr[Attr::Health], 1000) << "the enemies' kills reached the tower";
  EXPECT_EQ(tower.finalattr[Attr::Health] % 10, 0) << "each hit was an enemy's 10";

  const nlohmann::json dump = nlohmann::json::parse(DumpGameState(fx->game()));
  ASSERT_EQ(dump["towers"].size(), 2u) << "both build tiles";
  const auto& built = dump["towers"][1];
  EXPECT_EQ(built["row"], 1);
  EXPECT_EQ(built["col"], 1);
  EXPECT_EQ(built["id"], 1001);
  EXPECT_EQ(built["leader"], true);
  EXPECT_EQ(built["dead"], false);
  EXPECT_EQ(built["kills"], tower.stats.level[Feat::Kills]);
  EXPECT_EQ(built["attr"][12], tower.finalattr[Attr::Health]);
  EXPECT_EQ(dump["towers"][0]["id"], 0);
  EXPECT_EQ(dump["towerlist"], nlohmann::json::parse(R"([{"row":1,"col":1}])"));
  EXPECT_TRUE(dump["deathlist"].empty());
  EXPECT_EQ(dump["projectiles"], 0);
  EXPECT_EQ(dump["selected"]["row"], -1);
}

// A hit lights the picture of the unit it lands on: an enemy's body, a tower's portrait.
TEST_F(CombatLevel, AHitFlashesThePictureOfTheUnitItLandsOn) {
  Launch(kStrongGeneral);
  const auto lit = [](GameObject* picture) {
    const auto* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    return sprite && sprite->materials().front().IsKeywordEnabled(Material::kEmissionKeyword);
  };
  bool enemyLit = false, towerLit = false;
  waves().NextRound();
  waves().StartOutMoster();
  for (int i = 0; i < 60 * 60 && !(enemyLit && towerLit) && waves().outcome == 0; ++i) {
    fx->Frames(1);
    for (const Ref<GameObject>& enemy : waves().mosterlist)
      if (enemy) enemyLit = enemyLit || lit(enemy->Find("body"));
    towerLit = towerLit || lit(leader().gameObject().Find("headicon"));
  }
  EXPECT_TRUE(enemyLit) << "the tower's kills flash the enemies they hit";
  EXPECT_TRUE(towerLit) << "the enemies' kills flash the tower's portrait";
}

TEST_F(CombatLevel, TheSameSeedPlaysTheSameFight) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    Launch(kStrongGeneral, 21);
    waves().NextRound();
    waves().StartOutMoster();
    fx->Frames(150);
    const std::string dump = DumpGameState(fx->game());
    if (run == 0)
      first = dump;
    else
      EXPECT_EQ(dump, first);
    fx.reset();
  }
  // Taken in the thick of the fight.
  const nlohmann::json state = nlohmann::json::parse(first);
  const auto& tower = state["towers"][1];
  EXPECT_GE(tower["kills"], 1);
  EXPECT_LT(tower["attr"][12], 1000);
}

TEST_F(CombatLevel, AFallenLeaderLosesTheLevelAtOnce) {
  Launch("1001,弱将,30,1,0,0,0,150,0,0,0,0,0,250,30,0,0,0");
  PlayRoundOne();
  EXPECT_EQ(waves().outcome, 2);
  EXPECT_TRUE(fx->game().lose->gameObject().activeSelf());
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  EXPECT_TRUE(leader().isdeath);
  const nlohmann::json dump = nlohmann::json::parse(DumpGameState(fx->game()));
  EXPECT_EQ(dump["outcome"], "lost");
  EXPECT_EQ(dump["towers"][1]["dead"], true);
  EXPECT_EQ(dump["deathlist"], nlohmann::json::parse(R"([{"row":1,"col":1}])"));
  EXPECT_TRUE(dump["towerlist"].empty());
  // Nothing moves any more: the enemies stand where they stood.
  const std::string still = dump["enemies"].dump();
  fx->Frames(60);
  EXPECT_EQ(nlohmann::json::parse(DumpGameState(fx->game()))["enemies"].dump(), still);
}

}  // namespace
