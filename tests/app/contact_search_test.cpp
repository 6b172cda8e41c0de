// The grid search for contacts is only a faster way to find what testing every volume against
// every other finds: a battle played with either goes the same way. Seeded golden runs are played
// with each and compared frame by frame, not only where their scripts dump: the kills in flight
// after every frame, and the whole game every few frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_dump.h"
#include "engine/physics.h"
#include "support/golden_runs.h"

namespace {

// Every so many frames the whole game is compared: a dump costs as much as a hundred frames.
constexpr size_t kDumpEvery = 20;

// What one play showed, frame by frame.
struct FrameTrace {
  std::vector<size_t> inFlight;    // after each frame
  std::vector<std::string> games;  // after frames kDumpEvery, 2 kDumpEvery, ...
};

FrameTrace Play(const GoldenRun& run, bool allPairs) {
  FrameTrace trace;
  PlayGolden(run, [&](GameFixture& fx, ScriptRunner& runner) {
    TriggerWorld::Of(fx.scene()).SetAllPairsSearch(allPairs);
    runner.SetFrame([&trace, &fx] {
      fx.scene().Step(kGoldenStep);
      trace.inFlight.push_back(ProjectilesInFlight(fx.scene()));
      if (trace.inFlight.size() % kDumpEvery == 0) trace.games.push_back(DumpGameState(fx.game()));
      return true;
    });
  });
  return trace;
}

// The first frame after which the two plays differ, and how; empty while they agree.
std::string FirstDifference(const FrameTrace& grid, const FrameTrace& all) {
  const size_t frames = std::min(grid.inFlight.size(), all.inFlight.size());
  for (size_t f = 0; f < frames; ++f) {
    if (grid.inFlight[f] != all.inFlight[f])
      return "frame " + std::to_string(f + 1) + ": " + std::to_string(grid.inFlight[f]) +
             " kills in flight with the grid search, " + std::to_string(all.inFlight[f]) + " with every pair";
    const size_t dump = f / kDumpEvery;
    if ((f + 1) % kDumpEvery == 0 && grid.games[dump] != all.games[dump])
      return "frame " + std::to_string(f + 1) + " (the games were the same at frame " +
             std::to_string(f + 1 - kDumpEvery) + "): the dumps part at " +
             WhereLinesPart(&grid.games[dump], &all.games[dump], "grid", "every pair");
  }
  if (grid.inFlight.size() != all.inFlight.size())
    return std::to_string(grid.inFlight.size()) + " frames played with the grid search, " +
           std::to_string(all.inFlight.size()) + " with every pair";
  return "";
}

// The battle: towers die and come back while their kills fly. The whole first level and the
// rounds of levels 5 and 8: many kills, and enemies falling while theirs fly.
std::vector<GoldenRun> Runs() {
  const std::vector<std::string> names = {"battle", "level1_full", "level5_rounds", "level8_rounds"};
  std::vector<GoldenRun> runs;
  for (const GoldenRun& run : GoldenRuns())
    if (std::find(names.begin(), names.end(), run.name) != names.end()) runs.push_back(run);
  return runs;
}

class ContactSearch : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(ContactSearch, EveryPairSearchedPlaysTheSameEveryFrame) {
  const FrameTrace grid = Play(GetParam(), false);
  const FrameTrace all = Play(GetParam(), true);
  ASSERT_GT(grid.inFlight.size(), kDumpEvery) << "the run played no frames";
  const std::string difference = FirstDifference(grid, all);
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(GoldenRuns, ContactSearch, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) { return info.param.name; });

}  // namespace
