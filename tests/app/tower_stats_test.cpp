// The towers' numbers over a whole level played as a player would, and in the tower panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/ui_elements.h"
#include "screens/card_selection.h"
#include "screens/tower_bag.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

namespace {

using nlohmann::json;
constexpr float kDt = 1.0f / 60.0f;
const std::string kFixtures = SANGUO_FIXTURES_DIR;
const char* const kFeats[] = {"dealt", "kills", "taken", "dodges", "peaches", "deaths"};

using Cell = std::pair<int, int>;

// The towers' numbers of one scope ("round" or "level") by tile, as the dump's towers carry them.
std::map<Cell, json> TowerNumbers(const json& dump, const char* scope) {
  std::map<Cell, json> numbers;
  for (const json& t : dump["towers"])
    if (t["id"] != 0) numbers[{t["row"], t["col"]}] = t["stats"][scope];
  return numbers;
}

// The list's rows hold every built tower once, with its numbers of the shown scope, most first
// by the sorted number, ties in tile order.
void ExpectListOf(const json& dump, const char* scope, const char* sort) {
  const json& stats = dump["stats"];
  EXPECT_TRUE(stats["shown"]);
  EXPECT_EQ(stats["scope"], scope);
  EXPECT_EQ(stats["sort"], sort);
  const std::map<Cell, json> numbers = TowerNumbers(dump, scope);
  ASSERT_EQ(stats["rows"].size(), numbers.size());
  const json* before = nullptr;
  for (const json& row : stats["rows"]) {
    const json& tower = numbers.at({row["row"], row["col"]});
    for (const char* f : kFeats) EXPECT_EQ(row[f], tower[f]) << f;
    if (before) {
      EXPECT_GE((*before)[sort], row[sort]);
      if ((*before)[sort] == row[sort]) {
        EXPECT_LT(std::make_pair((*before)["row"], (*before)["col"]), std::make_pair(row["row"], row["col"]));
      }
    }
    before = &row;
  }
}

TEST(TowerStats, AWholeLevelAddsUpAndTheReportOverTheVictoryListsItSorted) {
  GameFixture fx(kFixtures + "/data", 42);
  fx.context().SetClock(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 24, 9, 0, 0)));
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), kDt, out);
  ConnectScriptRunner(runner, fx.game(), kDt);
  const std::string script = ReadBytes(kFixtures + "/level1_full.txt") +
                             "press reportbtn\ndump\n"
                             "call TowerStatsList.SortBy kills\ndump\n"
                             "call TowerStatsList.ShowScope round\ndump\n"
                             "call TowerStatsList.Close\ndump\n";
  ASSERT_EQ(runner.Run(script, "level1_full.txt", err), 0) << err.str();
  std::vector<json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
  ASSERT_GE(dumps.size(), 4u);
  const json& report = dumps[dumps.size() - 4];
  ASSERT_EQ(report["outcome"], "won");

  // Every enemy of the level either fell to a tower or escaped; kills happen only where damage
  // was dealt.
  const auto& rounds = fx.game().waves->roundmosternum;
  const int enemies = std::accumulate(rounds.begin(), rounds.end(), 0);
  int64_t kills = 0, escaped = 0;
  for (const auto& [cell, n] : TowerNumbers(report, "level")) {
    kills += n["kills"].get<int64_t>();
    if (n["kills"] > 0) {
      EXPECT_GT(n["dealt"], 0);
    }
  }
  for (const json& end : report["roadends"]) escaped += end["escaped"].get<int64_t>();
  EXPECT_EQ(kills + escaped, enemies);
  EXPECT_GT(kills, 0);

  ExpectListOf(report, "level", "dealt");
  const std::vector<std::string> screens = report["screens"];
  const auto at = [&screens](const char* name) { return std::find(screens.begin(), screens.end(), name); };
  EXPECT_GT(at("TowerStatsList"), at("wininter")) << "the list lies over the victory screen";
  EXPECT_NE(at("TowerStatsList"), screens.end());
  ExpectListOf(dumps[dumps.size() - 3], "level", "kills");
  ExpectListOf(dumps[dumps.size() - 2], "round", "kills");
  EXPECT_FALSE(dumps.back()["stats"]["shown"]);
  EXPECT_TRUE(dumps.back()["win"]["shown"]) << "closing it goes back to the victory screen";
}

TEST(TowerStats, TheToolsButtonOpensTheRoundsNumbersWithoutHoldingTheGame) {
  TempDir dir;
  WriteLevelFiles(dir, LevelFiles{});
  GameFixture fx(dir.path().string());
  fx.Start(540, 960);
  fx.FillStamina();
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), kDt, out);
  ConnectScriptRunner(runner, fx.game(), kDt);
  ASSERT_EQ(runner.Run("call StartMap\nframes 1\npress statsbtn\ndump\ncall TowerStatsList.Toggle\ndump\n", "t", err), 0)
      << err.str();
  std::istringstream lines(out.str());
  std::string open, closed;
  std::getline(lines, open);
  std::getline(lines, closed);
  const json shown = json::parse(open);
  EXPECT_EQ(shown["stats"]["shown"], true);
  EXPECT_EQ(shown["stats"]["scope"], "round");
  EXPECT_EQ(shown["flags"]["gameisstop"], false);
  EXPECT_EQ(json::parse(closed)["stats"]["shown"], false);
}

TEST(TowerStats, TheTowerPanelFollowsItsTowersNumbers) {
  TempDir dir;
  WriteLevelFiles(dir, LevelFiles{});
  GameFixture fx(dir.path().string());
  fx.Start();
  fx.FillStamina();
  ASSERT_TRUE(fx.game().manage->StartMap());
  fx.game().waves->NextRound();
  CardSelection& draft = *fx.game().cards;
  for (int i = 0; i < 20 && draft.showinter->activeSelf(); ++i)
    ASSERT_TRUE(draft.Card(0)->Find("choosebtn")->GetComponent<Button>()->Click());
  CreatTower& towers = *fx.game().towers;
  towers.ClickBuildWall({1, 0, -1});  // the leader's tile
  TowerBag& bag = *fx.game().bag;
  ASSERT_TRUE(bag.actioninter->activeSelf());
  TowerScript& leader = *towers.walllist(1, 1)->GetComponent<TowerScript>();
  const auto figure = [&bag](Feat f) { return bag.towerfigures[static_cast<size_t>(f)]->text(); };
  EXPECT_EQ(figure(Feat::Taken), "0");
  leader.SufferDamage(30, 0);
  fx.Frames(1);
  EXPECT_EQ(figure(Feat::Taken), "30");
  EXPECT_EQ(figure(Feat::Dealt), "0");
}

}  // namespace
