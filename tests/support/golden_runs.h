#pragma once
// The golden runs: seeded headless plays of the scripts in tests/golden over frozen copies of the
// data folder, the game's lock on behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

struct GoldenRun {
  std::string name;    // the dump is tests/golden/NAME.dump
  std::string script;  // relative to the tests folder
  std::string data;    // a frozen data folder under tests/fixtures
  uint64_t seed;
};

inline void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.name; }

inline std::vector<GoldenRun> GoldenRuns() {
  std::vector<GoldenRun> runs = {{"level1_full", "fixtures/level1_full.txt", "data", 42},
                                 {"battle", "golden/battle.txt", "data_battle", 3}};
  for (int level = 1; level <= 10; ++level) {
    const std::string name = "level" + std::to_string(level) + "_rounds";
    runs.push_back({name, "golden/" + name + ".txt", "data", 3});
  }
  return runs;
}

inline const std::string kTestsFolder = SANGUO_FIXTURES_DIR "/..";
inline constexpr float kGoldenStep = 1.0f / 60.0f;

// Plays the run's script on a fresh game and returns what it printed. `prepare` is handed the
// game and the runner once the game has started, before the script's first line.
inline std::string PlayGolden(const GoldenRun& run,
                              const std::function<void(GameFixture&, ScriptRunner&)>& prepare = {}) {
  GameFixture fx(kTestsFolder + "/fixtures/" + run.data, run.seed);
  fx.context().SetClock(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 24, 9, 0, 0)));
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), kGoldenStep, out);
  ConnectScriptRunner(runner, fx.game(), kGoldenStep);
  if (prepare) prepare(fx, runner);
  const std::string script = ReadBytes(kTestsFolder + "/" + run.script);
  if (script.empty()) ADD_FAILURE() << "cannot read " << run.script;
  if (runner.Run(script, run.script, err) != 0) ADD_FAILURE() << err.str();
  return out.str();
}

// Where two lines part: the first byte that differs, and what each says around it (a missing
// line is given as null).
inline std::string WhereLinesPart(const std::string* a, const std::string* b, const std::string& nameA,
                                  const std::string& nameB) {
  size_t at = 0;
  while (a && b && at < a->size() && at < b->size() && (*a)[at] == (*b)[at]) ++at;
  const size_t from = at < 80 ? 0 : at - 80;
  const size_t width = std::max(nameA.size(), nameB.size()) + 1;
  const auto show = [&](const std::string& name, const std::string* line) {
    return "\n  " + (name + ":").append(width - name.size(), ' ') + (line ? line->substr(from, 200) : "(none)");
  };
  return "byte " + std::to_string(at) + show(nameA, a) + show(nameB, b);
}
