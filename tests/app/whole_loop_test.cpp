// The game's loop played headless through its own buttons: level 1 won, the reward collected and
// tripled, a general unlocked with it, level 2 launched with that general in the draft, left, and
// the level select back at level 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "support/game_fixture.h"

TEST(WholeLoop, WinCollectUnlockAndPlayTheNextLevel) {
  // The frozen data the level-1 script was written for: tuning the shipped levels must not move it.
  GameFixture fx(SANGUO_FIXTURES_DIR "/data", 42);
  fx.Start(540, 960);
  std::ostringstream out, err;
  ScriptRunner runner(fx.scene(), 1.0f / 60.0f, out);
  ConnectScriptRunner(runner, fx.game(), 1.0f / 60.0f);
  const std::string level1 = ReadBytes(SANGUO_FIXTURES_DIR "/level1_full.txt");
  const std::string after = ReadBytes(SANGUO_FIXTURES_DIR "/loop_after_level1.txt");
  ASSERT_FALSE(level1.empty() || after.empty());
  ASSERT_EQ(runner.Run(level1, "level1_full.txt", err), 0) << err.str();
  out.str("");
  ASSERT_EQ(runner.Run(after, "loop_after_level1.txt", err), 0) << err.str();

  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);

  // Six rounds and the first clear: 560, tripled.
  const auto& collected = dumps[0];
  EXPECT_EQ(collected["money"]["gold"], 1680);
  EXPECT_FALSE(collected["win"]["shown"]);
  EXPECT_TRUE(collected["levels"]["detail"]);
  EXPECT_EQ(collected["levels"]["level"], 2);
  EXPECT_EQ(collected["levels"]["enabled"][1], true);
  EXPECT_EQ(collected["levels"]["enabled"][2], false);

  const auto& unlocked = dumps[1];
  EXPECT_EQ(unlocked["money"]["gold"], 680);
  EXPECT_EQ(unlocked["geners"]["selected"], 1004);
  EXPECT_FALSE(unlocked["geners"]["coinbtn"]["shown"]);

  const auto& drafting = dumps[2];
  EXPECT_EQ(drafting["level"], 2);
  EXPECT_EQ(drafting["money"]["power"], 30) << "two launches of a full 50";
  EXPECT_TRUE(drafting["draft"]["shown"]);
  const auto pool = drafting["draft"]["pool"].get<std::vector<int>>();
  EXPECT_EQ(pool.back(), 1004) << "the new general is dealt from";

  const auto& back = dumps[3];
  EXPECT_FALSE(back["flags"]["gameisstart"]);
  EXPECT_TRUE(back["levels"]["shown"]);
  EXPECT_EQ(back["levels"]["level"], 2);
  EXPECT_EQ(back["money"]["gold"], 680);
}
