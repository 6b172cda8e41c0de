// The pictures of a build tile against its tower: brought in step when a frame is drawn, so they
// show what the tower is at that moment, whatever happened in the logic steps since.
#include <gtest/gtest.h>

#include <string>

#include "app/battlefield_view.h"
#include "app/game_scene.h"
#include "app/sim/bot_strategy.h"
#include "app/sim/sim_game.h"
#include "combat/tower_script.h"
#include "engine/renderer.h"
#include "world/creat_tower.h"

namespace {

const std::string kData = SANGUO_TEST_DATA_DIR;

struct TileLook {
  const SpriteRenderer* ground;
  const SpriteRenderer* head;
  const WorldText* name;
  const WorldText* level;
};

TileLook LookOf(const TowerScript& tower) {
  const GameObject& tile = tower.gameObject();
  return {tile.Find("deathbg")->GetComponent<SpriteRenderer>(), tile.Find("headicon")->GetComponent<SpriteRenderer>(),
          tile.Find("headicon/namemark")->GetComponent<WorldText>(),
          tile.Find("headicon/levelmark")->GetComponent<WorldText>()};
}

Color Dimmed(Color c) { return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}; }

void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(TowerLook, FollowsItsTowerWhenAFrameIsDrawn) {
  SimGame game(kData, 5, 1);
  auto bot = MakeStrategy("greedy");
  PlayUntilFight(game, *bot, 2);
  const SimGame::Site leaderSite = game.LeaderSite();
  ASSERT_NE(leaderSite.tower, nullptr);
  TowerScript* other = nullptr;
  for (const SimGame::Site& site : game.Sites())
    if (site.tower && site.tower != leaderSite.tower) other = site.tower;
  ASSERT_NE(other, nullptr) << "the bot built no tower besides the leader";
  Scene& scene = game.game().scene;

  RefreshTowerLooks(scene);
  const TileLook leader = LookOf(*leaderSite.tower), tower = LookOf(*other);
  EXPECT_EQ(leader.ground->sprite(), look::TilePath("leader"));
  ExpectColor(leader.ground->color, look::TileColor("leader"), "the leader's ground");
  EXPECT_EQ(leader.name->text(), leaderSite.tower->GetTowerName());
  EXPECT_EQ(tower.ground->sprite(), look::TilePath("build"));
  EXPECT_EQ(tower.name->text(), other->GetTowerName());
  EXPECT_FALSE(other->GetTowerName().empty());
  EXPECT_EQ(tower.level->text(), "★");

  // A fall and a level are shown by the next frame drawn, and a revival lifts the dimming.
  other->Death();
  other->nowlevel = 3;
  RefreshTowerLooks(scene);
  ExpectColor(tower.ground->color, Dimmed(look::TileColor("build")), "a dead tower's ground");
  ExpectColor(tower.head->color, Dimmed(Color::White()), "a dead tower's portrait");
  EXPECT_EQ(tower.level->text(), "★★★");
  other->Revive(20);
  RefreshTowerLooks(scene);
  ExpectColor(tower.ground->color, look::TileColor("build"), "a revived tower's ground");
  ExpectColor(tower.head->color, Color::White(), "a revived tower's portrait");
}

}  // namespace
