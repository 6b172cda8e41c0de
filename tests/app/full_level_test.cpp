// The whole of level 1 played headless through the game's own operations, as a player would:
// launch for stamina, draft the leader and fifteen generals, build them from the bag, level two
// towers up with copies, form combos, fire a charged skill with a double tap, win.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "support/game_fixture.h"

// On the frozen data the script was written for: tuning the shipped levels must not move it.
TEST(FullLevel, LevelOnePlayedThroughTheInterfaceIsWon) {
  GameFixture fx(SANGUO_FIXTURES_DIR "/data", 42);
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), 1.0f / 60.0f, out);
  ConnectScriptRunner(runner, fx.game(), 1.0f / 60.0f);
  const std::string script = ReadBytes(SANGUO_FIXTURES_DIR "/level1_full.txt");
  ASSERT_FALSE(script.empty());
  ASSERT_EQ(runner.Run(script, "level1_full.txt", err), 0) << err.str();

  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 9u);
  const auto& built = dumps.front();
  EXPECT_EQ(built["money"]["power"], 40);  // the launch cost 10 of a full 50
  EXPECT_EQ(built["draft"]["picks"], 0);
  int formed = 0;
  for (const auto& [id, combo] : built["combos"].items()) formed += combo["level"].get<int>() >= 1;
  EXPECT_GE(formed, 3);
  int levelled = 0;
  for (const auto& t : built["towers"]) levelled += t["level"].get<int>() >= 2;
  EXPECT_EQ(levelled, 2);

  // Round 5: charged before the double tap, then the banner holds the battle and the charge is spent.
  const auto& before = dumps[5];
  const auto& fired = dumps[6];
  auto chargeAt = [](const nlohmann::json& d, int row, int col) {
    for (const auto& t : d["towers"])
      if (t["row"] == row && t["col"] == col) return t["skill"]["charge"].get<int>();
    return -1;
  };
  EXPECT_EQ(chargeAt(before, 5, 3), 5);
  EXPECT_EQ(chargeAt(fired, 5, 3), 0);
  EXPECT_TRUE(fired["flags"]["gameisstop"]);
  EXPECT_TRUE(fired["banner"]["shown"]);

  const auto& last = dumps.back();
  EXPECT_EQ(last["round"], 6);
  EXPECT_EQ(last["outcome"], "won");
  EXPECT_TRUE(last["enemies"].empty());
}
