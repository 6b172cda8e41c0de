// The towers' numbers over a whole level played as a player would, and in the tower panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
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
#include "screens/tower_stats_list.h"
#include "screens/tower_bag.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

namespace {

using nlohmann::json;
// Both the runner and its connection to the game take this step, so a script's frames and seconds
// agree at 60 frames to a second.
constexpr float kDt = 1.0f / 60.0f;
const std::string kFixtures = SANGUO_FIXTURES_DIR;
// These keys are read from the list's rows and from the towers' own numbers alike, so both parts
// of the dump must spell them the same.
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
  // Equal counts alone would let one tower stand in twice for another. A repeated tile would carry
  // the same numbers, though, and so break the strict tile order among ties below; together the
  // checks give each tower exactly one row.
  ASSERT_EQ(stats["rows"].size(), numbers.size());
  const json* before = nullptr;
  for (const json& row : stats["rows"]) {
    // A row for a tile without a built tower makes at() throw, which fails the test.
    const json& tower = numbers.at({row["row"], row["col"]});
    for (const char* f : kFeats) EXPECT_EQ(row[f], tower[f]) << f;
    if (before) {
      EXPECT_GE((*before)[sort], row[sort]);
      if ((*before)[sort] == row[sort]) {
        // Pairs compare the row first and the column second: with 3 kills each, tile (0, 4) comes
        // before (1, 1).
        EXPECT_LT(std::make_pair((*before)["row"], (*before)["col"]), std::make_pair(row["row"], row["col"]));
      }
    }
    // The pointer stays good because the rows live in the dump, which outlasts the loop.
    before = &row;
  }
}

TEST(TowerStats, AWholeLevelAddsUpAndTheReportOverTheVictoryListsItSorted) {
  GameFixture fx(kFixtures + "/data", 42);
  // The clock is replaced before Start, so a date read while starting is the same on each run.
  fx.context().SetClock(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 24, 9, 0, 0)));
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), kDt, out);
  ConnectScriptRunner(runner, fx.game(), kDt);
  // Each added dump follows one change and the changes build up: opened, sorted by kills, narrowed
  // to the round, closed.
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
  // The dumps are counted from the end, since the level's own script may print some before the
  // four added here.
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
  // Without this, a level in which everything escaped would also balance the sum above.
  EXPECT_GT(kills, 0);

  ExpectListOf(report, "level", "dealt");
  const std::vector<std::string> screens = report["screens"];
  const auto at = [&screens](const char* name) { return std::find(screens.begin(), screens.end(), name); };
  EXPECT_GT(at("TowerStatsList"), at("wininter")) << "the list lies over the victory screen";
  // A missing list would give end(), which lies past the victory screen and passes the order
  // check, so its presence is checked separately.
  EXPECT_NE(at("TowerStatsList"), screens.end());
  ExpectListOf(dumps[dumps.size() - 3], "level", "kills");
  // Changing the scope must leave the sort by kills as it was.
  ExpectListOf(dumps[dumps.size() - 2], "round", "kills");
  EXPECT_FALSE(dumps.back()["stats"]["shown"]);
  EXPECT_TRUE(dumps.back()["win"]["shown"]) << "closing it goes back to the victory screen";
}

// The small level of the launch tests, its first round drafted.
struct SmallLevel {
  // Members are destroyed in reverse order: the runner goes before the stream and the scene it was
  // given, and the directory goes last.
  TempDir dir;
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;
  std::unique_ptr<ScriptRunner> runner;

  SmallLevel() {
    WriteLevelFiles(dir, LevelFiles{});
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start(540, 960);
    // Launching a level spends stamina, so it is filled before StartMap, which is expected to
    // succeed.
    fx->FillStamina();
    runner = std::make_unique<ScriptRunner>(fx->scene(), kDt, out);
    ConnectScriptRunner(*runner, fx->game(), kDt);
    EXPECT_TRUE(fx->game().manage->StartMap());
    fx->game().waves->NextRound();
    CardSelection& draft = *fx->game().cards;
    // Takes the first card until the draft closes; the limit of 20 keeps a draft that stays open
    // from looping forever.
    for (int i = 0; i < 20 && draft.showinter->activeSelf(); ++i)
      EXPECT_TRUE(draft.Card(0)->Find("choosebtn")->GetComponent<Button>()->Click());
  }
  // Runs the script and returns the state its last line dumped.
  json Run(const std::string& script) {
    out.str("");
    EXPECT_EQ(runner->Run(script, "t", err), 0) << err.str();
    const std::string printed = out.str();
    // The search starts before the final newline. For "{a}\n{b}\n", 8 characters long, it starts
    // at 6 and finds the newline at 3, so parsing begins at 4; a single line has none and is taken
    // from 0. The script must end with a dump.
    const size_t last = printed.rfind('\n', printed.size() - 2);
    return json::parse(printed.substr(last == std::string::npos ? 0 : last + 1));
  }
  std::string ToolCaption() {
    return fx->scene().Find("Canvas/battle/toolbar/tools/statsbtn/caption")->GetComponent<Label>()->text();
  }
};

TEST(TowerStats, TheToolsButtonTellsOfARoundsNumbersAndOpensThemWithoutHoldingTheGame) {
  SmallLevel level;
  CreatMoster& waves = *level.fx->game().waves;
  waves.StartOutMoster();
  // Stops at the frame that raises the news flag, or after 7200 frames, so a round that never ends
  // fails the next check instead of hanging.
  for (int i = 0; i < 60 * 120 && !level.fx->game().stats->news; ++i) level.fx->Frames(1);
  ASSERT_TRUE(level.fx->game().stats->news) << "the first round ended";
  ASSERT_EQ(waves.nowroundnum, 1);
  // The caption is read only after one more frame, which lets the button catch up with the flag.
  level.fx->Frames(1);
  EXPECT_EQ(level.ToolCaption(), "新战报");
  const json open = level.Run("press statsbtn\nframes 1\ndump\n");
  EXPECT_EQ(open["stats"]["shown"], true);
  // Opening the list uses up the news, which is why the caption below is back to its plain text.
  EXPECT_EQ(open["stats"]["news"], false);
  EXPECT_EQ(open["stats"]["scope"], "round");
  EXPECT_EQ(open["stats"]["rows"].size(), 1u) << "the leader";
  EXPECT_EQ(open["flags"]["gameisstop"], false);
  EXPECT_EQ(level.ToolCaption(), "战报");
  EXPECT_EQ(level.Run("call TowerStatsList.Toggle\ndump\n")["stats"]["shown"], false);
}

TEST(TowerStats, TheTowerPanelFollowsItsTowersNumbers) {
  SmallLevel level;
  CreatTower& towers = *level.fx->game().towers;
  towers.ClickBuildWall({1, 0, -1});  // the leader's tile
  TowerBag& bag = *level.fx->game().bag;
  ASSERT_TRUE(bag.actioninter->activeSelf());
  TowerScript& leader = *towers.walllist(1, 1)->GetComponent<TowerScript>();
  // The figures are indexed by the feat's numeric value, so their order must match the enum; the
  // text is read anew on each call.
  const auto figure = [&bag](Feat f) { return bag.towerfigures[static_cast<size_t>(f)]->text(); };
  EXPECT_EQ(figure(Feat::Taken), "0");
  leader.SufferDamage(30, 0);
  // The panel gets a frame to take up the new number.
  level.fx->Frames(1);
  EXPECT_EQ(figure(Feat::Taken), "30");
  EXPECT_EQ(figure(Feat::Dealt), "0");
}

}  // namespace
