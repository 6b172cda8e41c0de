#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/script_runner.h"
#include "engine/clock.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "support/card_tables.h"
#include "support/game_fixture.h"

// The whole game on a 1080 x 1920 screen (one canvas unit a pixel) over the small level of
// LevelFiles, with a roster of `generals` (1001 on), driven by script lines as a player's
// presses would be.
struct LevelScreens : ::testing::Test {
  static constexpr float kDt = 1.0f / 60.0f;
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;

  // By default two generals, 1001 unlocked and 1002 locked. Without `build` the scene waits for
  // fx->Start(), so a test can store progress the game's start then finds.
  void Start(const std::vector<GeneralRow>& generals = {{101, 201, "1"}, {102, 202, "0"}}, bool build = true) {
    files.moster = LevelFiles{}.moster.substr(0, LevelFiles{}.moster.find("\n1001,"));
    for (size_t i = 0; i < generals.size(); ++i)
      files.moster += "\n" + std::to_string(1001 + i) + ",将" + std::to_string(i + 1) +
                      ",800,60,20,10,10,150,250,100,0,20,20,300,800,0,0,0";
    files.cardchoose = JoinLines(CardchooseLines(generals));
    WriteLevelFiles(dir, files);
    fx.reset();
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->context().SetClock(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 24, 10, 0, 0)));
    if (build) fx->Start(1080, 1920);
  }
  GameScene& game() { return fx->game(); }
  // Runs script lines; 0, or 2 with the reason in err.
  int Run(const std::string& text) {
    ScriptRunner runner(fx->scene(), kDt, out);
    ConnectScriptRunner(runner, fx->game(), kDt);
    return runner.Run(text, "test.txt", err);
  }
  nlohmann::json Dump() { return nlohmann::json::parse(DumpGameState(fx->game())); }
  void Seconds(float s) { fx->Frames(static_cast<int>(s / kDt + 0.5f)); }
  // Stamina as stored a moment ago, so no regeneration adds to it.
  void SetPower(int32_t power) {
    MoneyData::GetInstance().SetPowerNum(power);
    MoneyData::GetInstance().SetPowerTime(fx->context().clock().Now().ToString());
  }
  static void SetProgress(int32_t highest, int32_t now) {
    PlayerData::GetInstance().setLevelInfo(highest);
    PlayerData::GetInstance().SetNowLevel(now);
  }
};
