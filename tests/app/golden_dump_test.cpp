// The lock on behaviour: seeded headless runs over frozen copies of the data folder, whose dumps
// must match the recorded ones byte for byte. A change that moves one number of a battle shows
// here. When the dump format changes on purpose, `bash tools/update_goldens.sh` records them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/golden_runs.h"

namespace {

// The first line where the two differ, so a failure says where the battle went another way.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "the same lines, other bytes";
    if (x != y || moreA != moreB)
      return "dump " + std::to_string(line) + ", " +
             WhereLinesPart(moreA ? &x : nullptr, moreB ? &y : nullptr, "golden", "now");
  }
}

class GoldenDumps : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenDumps, ReplayMatchesTheRecordedDumps) {
  const GoldenRun& run = GetParam();
  const std::string file = kTestsFolder + "/golden/" + run.name + ".dump";
  const std::string got = PlayGolden(run);
  ASSERT_FALSE(got.empty()) << "the run printed no dump";
  if (std::getenv("SANGUO_UPDATE_GOLDENS")) {
    std::ofstream(file, std::ios::binary) << got;
    GTEST_SKIP() << "recorded " << file;
  }
  const std::string want = ReadBytes(file);
  ASSERT_FALSE(want.empty()) << "no golden dump at " << file << ": run tools/update_goldens.sh";
  EXPECT_TRUE(got == want) << FirstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenDumps, ::testing::ValuesIn(GoldenRuns()),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) { return info.param.name; });

}  // namespace
