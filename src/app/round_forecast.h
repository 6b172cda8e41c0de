#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screens/forecast_panel.h"

struct GameScene;

// Runs per forecast: enough for a spread; two copies for each core of a 15-core machine, which
// plays them in two waves.
constexpr int kForecastRuns = 30;

// The random seed of forecast run `run`: the same board always gives the same forecast.
uint64_t ForecastSeed(int run);

// Why the coming round cannot be forecast now, or null when it can: its draft is done and its
// fight not started.
const char* ForecastRefusal(const GameScene& game);

struct RoundForecast {
  int round = 0;
  std::vector<ForecastRun> runs;  // by run, in the order of their seeds
  double seconds = 0;             // wall time, copies and all
};

// Plays the coming round to its end on `runs` copies of the board as it stands, one seed each,
// headless, with fixed steps of `dt` and no player input: each copy is a forked process of its
// own, so the game itself, its random numbers, its save and its sound are left as they were.
// Throws std::runtime_error when the round cannot be forecast now or a copy fails.
RoundForecast ForecastRound(GameScene& game, float dt, int runs = kForecastRuns);
