// The balance simulator: bots that only make moves a player could make, reports that depend on
// the seed alone, and the simulate command's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/bot_strategy.h"
#include "app/sim/sim_game.h"
#include "app/sim/sim_report.h"
#include "app/sim/simulate_command.h"
#include "support/temp_dir.h"

namespace {

const std::string kData = SANGUO_TEST_DATA_DIR;

// What the level reported, with the number of towers standing on the map when it ended.
struct Played {
  LevelResult result;
  int towers = 0;
};

Played Play(const std::string& strategy, int level, uint64_t seed) {
  SimGame game(kData, seed, level);
  auto bot = MakeStrategy(strategy);
  // The level is played to its end here, before the sites are counted below.
  Played p{PlayLevel(game, *bot), 0};
  for (const SimGame::Site& site : game.Sites()) p.towers += site.tower ? 1 : 0;
  return p;
}

// Takes its own copy, so the caller's report keeps its times. Wall time depends on the machine,
// not on the seed, and would make equal reports differ.
nlohmann::json WithoutWallTimes(nlohmann::json report) {
  for (auto& row : report["results"]) row.erase("wall_seconds");
  return report;
}

int Simulate(std::vector<std::string> args) {
  args.insert(args.begin(), "simulate");
  // These pointers lead into the strings of args, so args must not grow or shrink once they are
  // collected. The command name goes in first, as argv[0].
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RunSimulate(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

// Every move a bot makes goes through a script operation or touch; a refused one throws. Level 2
// has build tiles at the map's edge, reached only by panning.
TEST(Simulator, EveryStrategyPlaysWholeLevelsWithLegalMovesOnly) {
  for (const std::string& strategy : StrategyNames())
    for (int level : {1, 2})
      for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(strategy + " level " + std::to_string(level) + " seed " + std::to_string(seed));
        Played p;
        ASSERT_NO_THROW(p = Play(strategy, level, seed));
        EXPECT_GT(p.result.rounds, 0);
        // Level 1 runs for 6 rounds and level 2 for 8.
        EXPECT_EQ(p.result.maxRounds, level == 1 ? 6 : 8);
        // Reaching the last round is not enough to win: the leader must also be alive.
        EXPECT_EQ(p.result.won, p.result.rounds == p.result.maxRounds && p.result.leaderHealth > 0);
        // This strategy builds the leader's tower and no other, while greedy has to spread over
        // more than five sites.
        if (strategy == "leader") {
          EXPECT_EQ(p.towers, 1);
        }
        if (strategy == "greedy") {
          EXPECT_GT(p.towers, 5);
        }
      }
}

TEST(Simulator, UnknownStrategyIsRefusedByName) {
  // Given to the command instead, the same name ends in exit code 2.
  EXPECT_THROW(MakeStrategy("clever"), std::invalid_argument);
}

TEST(SimReport, WinRateIntervalIsWilsons) {
  struct Case {
    int wins, runs;
    double low, high;
  };
  // The bounds are those of a 95 % interval, z = 1.96. With no wins in 10 runs the upper one is z²
  // / (n + z²) = 3.84 / 13.84 = 0.2775, and ten wins mirror it: 1 - 0.2775 = 0.7225. Unlike a
  // plain normal interval, it keeps some width at 0 and at 100 %.
  for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
                        Case{190, 200, 0.9104, 0.9726}}) {
    std::vector<SimRun> runs;
    for (int i = 0; i < c.runs; ++i) {
      SimRun r;
      r.level = 1, r.strategy = "greedy", r.run = i;
      r.result.won = i < c.wins;
      runs.push_back(r);
    }
    const auto table = Summarise(runs, {"greedy"});
    // One level and one strategy make a single row, however many runs there are.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_NEAR(table[0].winLow, c.low, 1e-4) << c.wins << "/" << c.runs;
    EXPECT_NEAR(table[0].winHigh, c.high, 1e-4) << c.wins << "/" << c.runs;
  }
}

TEST(SimReport, RunsSurviveTheTripThroughAWorkerPipe) {
  SimRun r;
  // The seed needs all 64 bits; passing through a double would round it.
  r.level = 7, r.strategy = "random", r.run = 12, r.seed = 0xFFFFFFFFFFFFFFF1ull;
  // The last value is a fraction with no short decimal form, so it returns unchanged only if it is
  // written with full precision.
  r.result = {true, 14, 14, 1234, 9, 30, 487.13333333333333};
  r.wallSeconds = 0.25;
  r.error = "a \"quoted\" reason";
  const SimRun back = DecodeRun(EncodeRun(r));
  // Comparing the encoded texts covers the fields at once but would miss a loss in the encoding
  // itself, so the game time is also compared directly, bit for bit.
  EXPECT_EQ(EncodeRun(back), EncodeRun(r));
  EXPECT_EQ(back.result.gameSeconds, r.result.gameSeconds);
}

// One job and three worker processes play the same runs: the numbers must not move, and the
// report, table and chart files are written.
TEST(SimulateCommand, SameSeedSameReportWithAnyNumberOfJobs) {
  TempDir dir;
  const std::string one = (dir.path() / "one.json").string(), three = (dir.path() / "three.json").string();
  const std::string csv = (dir.path() / "sim.csv").string(), chart = (dir.path() / "sim.png").string();
  ASSERT_EQ(Simulate({"--data", kData, "--level", "1", "--runs", "3", "--seed", "9", "--strategy", "greedy,leader",
                      "--jobs", "1", "--report", one}),
            0);
  ASSERT_EQ(Simulate({"--data", kData, "--level", "1", "--runs", "3", "--seed", "9", "--strategy", "greedy,leader",
                      "--jobs", "3", "--report", three, "--csv", csv, "--chart", chart}),
            0);
  const auto a = nlohmann::json::parse(ReadBytes(one)), b = nlohmann::json::parse(ReadBytes(three));
  EXPECT_EQ(WithoutWallTimes(a), WithoutWallTimes(b));
  // One row for each strategy at the one level, in the order given on the command line. The three
  // runs are summed up within a row.
  ASSERT_EQ(a["results"].size(), 2u);
  EXPECT_EQ(a["results"][0]["strategy"], "greedy");
  EXPECT_EQ(a["results"][0]["runs"], 3);
  const std::string table = ReadBytes(csv);
  // The header line and the two rows.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
  // The eight bytes that open every PNG file.
  EXPECT_EQ(ReadBytes(chart).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(SimulateCommand, RefusesALevelWithoutAMap) {
  // An argument the command cannot use gives exit code 2, whether it is the level or the strategy.
  EXPECT_EQ(Simulate({"--data", kData, "--level", "11", "--runs", "1"}), 2);
  EXPECT_EQ(Simulate({"--data", kData, "--level", "1", "--strategy", "clever"}), 2);
}
