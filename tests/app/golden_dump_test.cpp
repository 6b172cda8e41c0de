// The lock on behaviour: seeded headless runs over frozen copies of the data folder, whose dumps
// must match the recorded ones byte for byte. A change that moves one number of a battle shows
// here. When the dump format changes on purpose, `bash tools/update_goldens.sh` records them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "support/game_fixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const DateTime kNow = DateTime::FromCivil(2026, 12, 24, 9, 0, 0);

struct GoldenRun {
  std::string name;    // the dump is tests/golden/NAME.dump
  std::string script;  // relative to the tests folder
  std::string data;    // a frozen data folder under tests/fixtures
  uint64_t seed;
};

void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.name; }

std::vector<GoldenRun> Runs() {
  std::vector<GoldenRun> runs = {{"level1_full", "fixtures/level1_full.txt", "data", 42},
                                 {"battle", "golden/battle.txt", "data_battle", 3}};
  for (int level = 1; level <= 10; ++level) {
    const std::string name = "level" + std::to_string(level) + "_rounds";
    runs.push_back({name, "golden/" + name + ".txt", "data", 3});
  }
  return runs;
}

const std::string kTests = SANGUO_FIXTURES_DIR "/..";

std::string Play(const GoldenRun& run) {
  GameFixture fx(kTests + "/fixtures/" + run.data, run.seed);
  fx.context().SetClock(std::make_unique<ManualClock>(kNow));
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), kDt, out);
  ConnectScriptRunner(runner, fx.game(), kDt);
  const std::string script = ReadBytes(kTests + "/" + run.script);
  if (script.empty()) ADD_FAILURE() << "cannot read " << run.script;
  if (runner.Run(script, run.script, err) != 0) ADD_FAILURE() << err.str();
  return out.str();
}

// The first line where the two differ, so a failure says where the battle went another way.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "the same lines, other bytes";
    if (x != y || moreA != moreB) {
      size_t at = 0;
      while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
      const size_t from = at < 80 ? 0 : at - 80;
      return "dump " + std::to_string(line) + ", byte " + std::to_string(at) +
             "\n  golden: " + (moreA ? x.substr(from, 200) : "(none)") +
             "\n  now:    " + (moreB ? y.substr(from, 200) : "(none)");
    }
  }
}

class GoldenDumps : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenDumps, ReplayMatchesTheRecordedDumps) {
  const GoldenRun& run = GetParam();
  const std::string file = kTests + "/golden/" + run.name + ".dump";
  const std::string got = Play(run);
  ASSERT_FALSE(got.empty()) << "the run printed no dump";
  if (std::getenv("SANGUO_UPDATE_GOLDENS")) {
    std::ofstream(file, std::ios::binary) << got;
    GTEST_SKIP() << "recorded " << file;
  }
  const std::string want = ReadBytes(file);
  ASSERT_FALSE(want.empty()) << "no golden dump at " << file << ": run tools/update_goldens.sh";
  EXPECT_TRUE(got == want) << FirstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenDumps, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) { return info.param.name; });

}  // namespace
