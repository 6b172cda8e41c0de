// One frame of the whole battle (tests/support/endless_battle.h). The same scene is also timed
// with the contact search done the plainest way (every volume against every volume), and the
// summary at the end gives the ratio and how the cost grows with the number of enemies.
//
// The kills in flight pile up for the first few hundred frames (at 5,000 enemies from about 5,000
// to 26,000) and then hold, so every run settles that long first and then times the same number
// of frames: two builds, or two runs, are timed on the same frames of the same battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "support/endless_battle.h"

namespace {

// One frame on the clock; out of line so that a profiler can count exactly these
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(GameFixture& fx) { fx.Frames(1); }

constexpr int kSettleFrames = 600;
constexpr int kTimedFrames = 200;

void BM_BattleFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const int towerCount = static_cast<int>(state.range(1));
  const bool allPairs = state.range(2) != 0;
  EndlessBattle battle(enemies, towerCount);
  GameFixture& fx = battle.fixture();
  fx.Frames(kSettleFrames);
  TriggerWorld::Of(fx.scene()).SetAllPairsSearch(allPairs);
  for (auto _ : state) TimedFrame(fx);
  const double units = enemies + towerCount;
  state.counters["ns_per_unit"] = benchmark::Counter(units * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["enemies_left"] = static_cast<double>(battle.EnemiesLeft());
  state.counters["enemies"] = enemies;
  state.counters["all_pairs"] = allPairs;
}

// Keeps each run's time per frame, by number of enemies and search, for the summary (the best of
// repeated runs).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const int enemies = static_cast<int>(run.counters.at("enemies").value);
      const bool allPairs = run.counters.at("all_pairs").value != 0;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      // With --benchmark_repetitions=N the best of the N runs: the others waited on memory that
      // other work on the machine had taken from the shared cache.
      auto [it, added] = seconds_.try_emplace({allPairs, enemies}, seconds);
      if (!added) it->second = std::min(it->second, seconds);
    }
  }

  void PrintSummary() const {
    std::printf("\nsummary, %d towers, one core:\n", kTowers);
    for (const auto& [key, s] : seconds_)
      std::printf("  %-9s %5d enemies: %8.3f ms a frame, %6.1f ns per unit\n", key.first ? "all-pairs" : "grid",
                  key.second, s * 1e3, s * 1e9 / (key.second + kTowers));
    const double* grid500 = Find(false, 500);
    const double* grid5000 = Find(false, 5000);
    const double* all5000 = Find(true, 5000);
    if (grid5000 && all5000) std::printf("  all-pairs / grid at 5000 enemies: %.1fx\n", *all5000 / *grid5000);
    if (grid500 && grid5000) {
      std::printf("  slope 500 -> 5000 enemies: %.1f ns per added enemy\n", (*grid5000 - *grid500) * 1e9 / 4500);
      std::printf("  cost per unit at 5000 / at 500: %.2f (1 is linear)\n",
                  (*grid5000 / (5000 + kTowers)) / (*grid500 / (500 + kTowers)));
    }
  }

  static constexpr int kTowers = 200;

 private:
  const double* Find(bool allPairs, int enemies) const {
    auto it = seconds_.find({allPairs, enemies});
    return it == seconds_.end() ? nullptr : &it->second;
  }
  std::map<std::pair<bool, int>, double> seconds_;
};

// Every run times exactly kTimedFrames frames (--frames=N: N) after the settling, so that a
// profiler's count divided by N is the cost of one frame, the same from run to run.
void Register(int frames) {
  auto* grid = benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)
                   ->ArgNames({"enemies", "towers", "all_pairs"})
                   ->Args({500, SummaryReporter::kTowers, 0})
                   ->Args({1000, SummaryReporter::kTowers, 0})
                   ->Args({5000, SummaryReporter::kTowers, 0})
                   ->Unit(benchmark::kMillisecond);
  auto* allPairs = benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)
                       ->ArgNames({"enemies", "towers", "all_pairs"})
                       ->Args({5000, SummaryReporter::kTowers, 1})
                       ->Unit(benchmark::kMillisecond);
  grid->Iterations(frames > 0 ? frames : kTimedFrames);
  allPairs->Iterations(frames > 0 ? frames : 3);  // seconds a frame: a few are enough
}

// Takes --frames=N out of the arguments; 0 when it is not there.
int TakeFrames(int& argc, char** argv) {
  int frames = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--frames=", 0) == 0)
      frames = std::max(1, std::atoi(arg.c_str() + 9));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return frames;
}
}  // namespace

int main(int argc, char** argv) {
  Register(TakeFrames(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintSummary();
  return 0;
}
