// The round forecast on a shipped level: the greedy bot plays up to the fight of round `round`,
// then the whole forecast (every copy started, played and answered) is timed on that board.
// Level 10's later rounds are the longest and most crowded the game has.
#include <benchmark/benchmark.h>

#include <string>

#include "app/round_forecast.h"
#include "app/sim/bot_strategy.h"
#include "app/sim/sim_game.h"

namespace {

const std::string kData = SANGUO_DATA_DIR;

void BM_Forecast(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0)), round = static_cast<int>(state.range(1));
  const int runs = static_cast<int>(state.range(2));
  SimGame game(kData, 1, level);
  auto bot = MakeStrategy("greedy");
  PlayUntilFight(game, *bot, round);
  double seconds = 0;
  int escaped = 0;
  for (auto _ : state) {
    const RoundForecast f = ForecastRound(game.game(), SimGame::kStep, runs);
    seconds += f.seconds;
    escaped = f.runs.front().escaped;
  }
  state.counters["forecast_ms"] = 1000 * seconds / static_cast<double>(state.iterations());
  state.counters["runs"] = runs;
  state.counters["escaped_run0"] = escaped;
}

}  // namespace

// Arguments: level, round, runs. One run alone is the cost of one copy.
BENCHMARK(BM_Forecast)
    ->Args({1, 1, kForecastRuns})
    ->Args({1, 6, kForecastRuns})
    ->Args({10, 10, kForecastRuns})
    ->Args({10, 19, kForecastRuns})
    ->Args({10, 19, 1})
    ->Unit(benchmark::kMillisecond);
