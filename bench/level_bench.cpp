// The whole game headless: level 10 played from the launch to its end with a fixed build and a
// fixed seed, as fast as the machine steps it. Reports simulated seconds per wall second, the
// rounds played and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 10;
constexpr uint64_t kSeed = 3;
// Build tiles of level 10 in view of the opening camera; the fifteen drafted cards go on them.
constexpr int kTiles[][2] = {{8, 6},  {7, 6},  {8, 2},  {8, 4},  {8, 8},  {8, 10}, {10, 5}, {10, 7},
                             {11, 1}, {11, 3}, {13, 3}, {13, 4}, {13, 6}, {13, 7}, {14, 2}};

std::string OpeningScript() {
  std::string s = "set level " + std::to_string(kLevel) + "\ncall StartMap\ncall NextRound\n";
  for (int i = 0; i < 16; ++i) s += "call ChooseCard 0\nwait 0.5\n";
  for (const auto& t : kTiles)
    s += "tapcell " + std::to_string(t[0]) + " " + std::to_string(t[1]) + "\nwait 0.2\ncall CreatTower 0\nwait 0.2\n";
  return s + "call StartOutMoster\n";
}

const char* const kNextRound = "call NextRound\nwait 0.5\ncall ChooseCard 0\nwait 0.5\ncall StartOutMoster\n";

struct Played {
  long frames = 0;
  int rounds = 0;
  bool won = false;
};

void Run(ScriptRunner& runner, const std::string& script) {
  std::ostringstream err;
  if (runner.Run(script, "level", err) != 0) throw std::runtime_error(err.str());
}

Played PlayLevel() {
  GameFixture fx(SANGUO_DATA_DIR, kSeed);
  fx.Start(540, 960);
  fx.FillStamina();
  std::ostringstream out;
  ScriptRunner runner(fx.scene(), kDt, out);
  ConnectScriptRunner(runner, fx.game(), kDt);
  const long startFrame = fx.scene().time().frameCount;
  CreatMoster& waves = *fx.game().waves;
  Run(runner, OpeningScript());
  while (waves.outcome == 0) {
    fx.Frames(1);
    if (waves.isoutmoster || !waves.mosterlist.empty()) continue;
    if (waves.nowroundnum >= waves.maxround) continue;  // the victory is on its way
    Run(runner, kNextRound);
  }
  return {fx.scene().time().frameCount - startFrame, waves.nowroundnum, waves.outcome == 1};
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_WholeLevel(benchmark::State& state) {
  Played played;
  for (auto _ : state) played = PlayLevel();
  const double simulated = static_cast<double>(played.frames) * kDt;
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(simulated * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["simulated_s"] = simulated;
  state.counters["rounds"] = played.rounds;
  state.counters["won"] = played.won;
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024;
}

// From nothing to the first frame stepped: context, data tables, the whole scene, one step.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameFixture fx(SANGUO_DATA_DIR, kSeed);
    fx.Start(540, 960);
    fx.Frames(1);
  }
}

}  // namespace

BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
