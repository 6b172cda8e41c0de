// The coverage map in the real scene: which towers reach each road cell, what they deal there, how
// it is drawn, and that showing it changes nothing of the battle.
#include "world/coverage_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "engine/camera.h"
#include "engine/render_list.h"
#include "progress/gener_data.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"

namespace {

using nlohmann::json;

// The small level: the road runs along row 0 from column 0 to 5; 刘备 (range 2.5) is the leader
// at row 1, column 1, the only tower.
struct CoverageMapTest : ::testing::Test {
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;

  void SetUp() override {
    WriteLevelFiles(dir, files);
    Launch();
  }
  void Launch() {
    fx.reset();
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start();
    fx->FillStamina();
    ASSERT_EQ(Run("call StartMap\n"), 0) << err.str();
    GenerData::GetInstance().unlockgenlist = {1001};
    std::string draft = "call NextRound\n";
    for (int i = 0; i < 16; ++i) draft += "call ChooseCard 0\n";
    ASSERT_EQ(Run(draft + "frames 1\n"), 0) << err.str();
  }
  int Run(const std::string& text) {
    out.str("");
    err.str("");
    ScriptRunner runner(fx->scene(), 1.0f / 60.0f, out);
    ConnectScriptRunner(runner, fx->game(), 1.0f / 60.0f);
    return runner.Run(text, "test.txt", err);
  }
  json Dump() {
    EXPECT_EQ(Run("dump\n"), 0) << err.str();
    return json::parse(out.str());
  }
  CoverageMap& map() { return *fx->game().coverage; }
  TowerScript& Leader() { return *fx->game().towers->walllist(1, 1)->GetComponent<TowerScript>(); }
  // What the board's render list holds in a tint, and the texts it writes.
  size_t Tinted(Color tint) {
    RenderList list;
    list.Collect(fx->scene(), *fx->game().camera);
    return static_cast<size_t>(std::count_if(list.items().begin(), list.items().end(), [&](const RenderItem& item) {
      return item.kind == RenderItem::Kind::Sprite && item.tint == tint;
    }));
  }
  size_t Texts(const std::string& text) {
    RenderList list;
    list.Collect(fx->scene(), *fx->game().camera);
    return static_cast<size_t>(std::count_if(list.items().begin(), list.items().end(), [&](const RenderItem& item) {
      return item.kind == RenderItem::Kind::Text && *item.source == text;
    }));
  }
};

// The cells of row 0 with the towers reaching each and the damage a second, rounded as dumped.
json Road(const int (&towers)[6], const double (&dps)[6]) {
  json cells = json::array();
  for (int col = 0; col < 6; ++col)
    cells.push_back({{"row", 0}, {"col", col}, {"towers", towers[col]}, {"dps", dps[col]}});
  return cells;
}

TEST_F(CoverageMapTest, TheRoadShowsTheTowersReachingEachCellAndWhatTheyDealThere) {
  ASSERT_EQ(Run("press coverbtn\nframes 1\n"), 0) << err.str();
  // 刘备: attack 60 with armour break 10 against no armour is 75, or 112 on a 10 % critical hit:
  // 78.7 a kill, at one kill a second and a 10 % double, 86.57 a second. The two columns past
  // 2.5 of the tower's tile are out of reach.
  EXPECT_EQ(Dump()["coverage"],
            (json{{"shown", true}, {"cells", Road({1, 1, 1, 1, 0, 0}, {86.6, 86.6, 86.6, 86.6, 0, 0})}}));
  EXPECT_EQ(Tinted(CoverColor(1)), 4u);
  EXPECT_EQ(Tinted(CoverColor(0)), 2u);
  EXPECT_EQ(Texts("87"), 4u);
  EXPECT_EQ(fx->scene().Find("Canvas/battle/toolbar/tools/coverbtn/caption")->GetComponent<Label>()->text(), "关覆盖");

  // A second 刘备 at row 1, column 0 reaches three columns more.
  ASSERT_EQ(Run("tapcell 1 0\ncall TowerBag.CreatTower 0\nframes 1\n"), 0) << err.str();
  EXPECT_EQ(Dump()["coverage"]["cells"], Road({2, 2, 2, 1, 0, 0}, {173.1, 173.1, 173.1, 86.6, 0, 0}));
  EXPECT_EQ(Tinted(CoverColor(2)), 3u);
  EXPECT_EQ(Texts("173"), 3u);

  // A fallen tower reaches nothing.
  fx->game().towers->walllist(1, 0)->GetComponent<TowerScript>()->Death();
  ASSERT_EQ(Run("frames 1\n"), 0) << err.str();
  EXPECT_EQ(Tinted(CoverColor(1)), 4u);
  EXPECT_EQ(Tinted(CoverColor(2)), 0u);

  ASSERT_EQ(Run("call CoverageMap.Toggle\nframes 1\n"), 0) << err.str();
  EXPECT_EQ(Dump()["coverage"], (json{{"shown", false}, {"cells", json::array()}}));
  for (int towers = 0; towers < kCoverShades; ++towers) EXPECT_EQ(Tinted(CoverColor(towers)), 0u) << towers;
}

// Where the map says a tower reaches, an enemy standing there is in the tower's target list, and
// nowhere else: both come from the same contact rule.
TEST_F(CoverageMapTest, AgreesWithTheTargetListsOfARealRound) {
  ASSERT_EQ(Run("press coverbtn\ncall StartOutMoster\n"), 0) << err.str();
  int inside = 0, outside = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    fx->Frames(1);
    for (const Ref<GameObject>& enemy : fx->game().waves->GetMosterList()) {
      if (!enemy || enemy->IsDestroyed()) continue;
      const Vec3 p = enemy->localPosition();
      const int col = static_cast<int>(std::lround(p.x));
      if (std::fabs(p.x - static_cast<float>(col)) > 0.03f || std::fabs(p.z) > 0.03f) continue;
      const CellCover& cell = map().cells.at(static_cast<size_t>(col));
      ASSERT_EQ(cell.col, col);
      const bool targeted = ContainsRef(Leader().targetlist, enemy.get());
      EXPECT_EQ(targeted, cell.towers > 0) << "column " << col;
      ++(cell.towers > 0 ? inside : outside);
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

TEST_F(CoverageMapTest, ShowingItChangesNothingOfTheBattle) {
  auto battle = [this](bool covered) {
    Launch();
    const std::string script = std::string(covered ? "press coverbtn\n" : "") + "call StartOutMoster\nwait 25\ndump\n";
    EXPECT_EQ(Run(script), 0) << err.str();
    json state = json::parse(out.str());
    EXPECT_EQ(state["coverage"]["shown"], covered);
    state.erase("coverage");
    return state;
  };
  const json plain = battle(false);
  EXPECT_EQ(battle(true), plain);
}

}  // namespace
