// The whole game headless: level 10 played from the launch to its end with a fixed seed and a
// fixed build (every drafted card built on the first free tile in view, rows first), as fast as the machine steps it.
// Reports simulated seconds per wall second, the rounds played and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "screens/tower_bag.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 10;
constexpr uint64_t kSeed = 3;
std::string OpeningScript() {
  std::string s = "set level " + std::to_string(kLevel) + "\ncall StartMap\ncall NextRound\n";
  for (int i = 0; i < 16; ++i) s += "call ChooseCard 0\nwait 0.5\n";
  return s;
}

const char* const kNextRound = "call NextRound\nwait 0.5\ncall ChooseCard 0\nwait 0.5\n";

struct Played {
  long frames = 0;
  int rounds = 0;
  bool won = false;
};

void Run(ScriptRunner& runner, const std::string& script) {
  std::ostringstream err;
  if (runner.Run(script, "level", err) != 0) throw std::runtime_error(err.str());
}

// Empties the bag onto the free build tiles, rows first, tapping them as a player would; tiles
// under the interface or out of view refuse the tap and are passed over.
void BuildTheBag(ScriptRunner& runner, GameScene& game) {
  CreatTower& towers = *game.towers;
  for (int r = 0; r < towers.walllist.Rows() && !game.bag->GetBagList().empty(); ++r)
    for (int c = 0; c < towers.walllist.Cols() && !game.bag->GetBagList().empty(); ++c) {
      if (!towers.walllist(r, c) || towers.hastower(r, c) || towers.walllist(r, c)->tag != "buildpoint") continue;
      std::ostringstream err;
      const std::string tap = "tapcell " + std::to_string(r) + " " + std::to_string(c) + "\nwait 0.2\n";
      if (runner.Run(tap, "level", err) == 0) Run(runner, "call CreatTower 0\nwait 0.2\n");
    }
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
  BuildTheBag(runner, fx.game());
  Run(runner, "call StartOutMoster\n");
  while (waves.outcome == 0) {
    fx.Frames(1);
    if (waves.isoutmoster || !waves.mosterlist.empty()) continue;
    if (waves.nowroundnum >= waves.maxround) continue;  // the victory is on its way
    Run(runner, kNextRound);
    BuildTheBag(runner, fx.game());
    Run(runner, "call StartOutMoster\n");
  }
  return {static_cast<long>(fx.scene().time().frameCount - startFrame), waves.nowroundnum, waves.outcome == 1};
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
