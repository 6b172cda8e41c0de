// A long headless session at the busiest level, level after level in one game, with the resident
// memory sampled every game minute: after a warm-up it stays within 5 %. SANGUO_SOAK_MINUTES sets
// the game time: 20 minutes by default, up to 230 (the bot gives up on a session past four hours).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "app/sim/bot_strategy.h"
#include "app/sim/sim_game.h"
#include "engine/sanitizer.h"
#include "progress/money_data.h"
#include "progress/player_data.h"

namespace {

constexpr int kBusiestLevel = 10;  // the most rounds and the most enemies of any level
constexpr double kWarmUpSeconds = 5 * 60;

double SoakSeconds() {
  const char* minutes = std::getenv("SANGUO_SOAK_MINUTES");
  return 60 * (minutes && *minutes ? std::atof(minutes) : 20.0);
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The greedy player, with the memory read once per game minute of its fights.
class SampledPlayer : public BotStrategy {
 public:
  std::vector<long> samples;  // one per game minute

  void Draft(SimGame& game) override { bot_->Draft(game); }
  void Prepare(SimGame& game) override { bot_->Prepare(game); }
  void Fight(SimGame& game) override {
    bot_->Fight(game);
    while (game.gameSeconds() >= 60.0 * static_cast<double>(samples.size() + 1)) samples.push_back(ResidentKb());
  }

 private:
  std::unique_ptr<BotStrategy> bot_ = MakeStrategy("greedy");
};

// From the level select, where the collected reward leads, back to the start screen, as a player
// goes; the level select opens on the level just played.
void BackToTheStart(SimGame& game) {
  game.Wait(2);
  game.Do("call ChooseLevel.CloseLevel");
  game.Do("call ChooseLevel.Close");
  MoneyData::GetInstance().SetPowerNum(MoneyData::kPowerCap);
  PlayerData::GetInstance().SetNowLevel(kBusiestLevel);
}

}  // namespace

TEST(Soak, MemoryStaysFlatLevelAfterLevelAtTheBusiestLevel) {
  const double seconds = SoakSeconds();
  SimGame game(SANGUO_TEST_DATA_DIR, 11, kBusiestLevel);
  SampledPlayer player;
  int levels = 0;
  while (game.gameSeconds() < seconds) {
    PlayLevel(game, player);
    ++levels;
    BackToTheStart(game);
  }
  const auto warm = static_cast<size_t>(kWarmUpSeconds / 60);
  ASSERT_GT(player.samples.size(), warm + 1);
  const long base = player.samples[warm];
  const auto [least, most] =
      std::minmax_element(player.samples.begin() + static_cast<long>(warm), player.samples.end());
  std::printf("soak: %.0f s of game time, %d levels of level %d, RSS after the warm-up %ld kB, then %ld-%ld kB\n",
              game.gameSeconds(), levels, kBusiestLevel, base, *least, *most);
#if !SANGUO_ADDRESS_SANITIZER
  // AddressSanitizer holds freed memory back on purpose; the bound is for the real build.
  EXPECT_LE(*most, base + base / 20) << "grew more than 5 %";
  EXPECT_GE(*least, base - base / 20) << "shrank more than 5 %";
#endif
}
