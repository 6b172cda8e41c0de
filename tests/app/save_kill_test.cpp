// The game killed with SIGKILL at random moments while it writes progress, again and again: the
// save that the next start opens is always one the game had finished writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "progress/gener_data.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "screens/choose_gener.h"
#include "screens/game_win.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRuns = 200;
constexpr int kLongestStepRun = 20000;  // far more steps than a child makes before its kill
constexpr int32_t kFirstBought = 1002;
constexpr int32_t kBuyable = 30;

using SaveState = std::map<std::string, std::string>;

std::vector<std::string> Keys() {
  std::vector<std::string> keys = {"goldnum", "PowerNum", "PowerTime", "levelInfo", "nowlevel"};
  for (int32_t id = kFirstBought; id < kFirstBought + kBuyable; ++id)
    keys.push_back("generunlock" + std::to_string(id));
  return keys;
}

SaveState StateOf(const Store& store) {
  SaveState state;
  for (const std::string& key : Keys()) {
    if (!store.HasKey(key)) continue;
    const auto value = store.FindInt(key);
    state[key] = value ? "int " + std::to_string(*value) : "text " + store.GetString(key);
  }
  return state;
}

std::unique_ptr<Store> MemoryStoreWith(const SaveState& state) {
  auto store = std::make_unique<MemoryStore>();
  for (const auto& [key, value] : state) {
    if (value.rfind("int ", 0) == 0) {
      store->SetInt(key, std::stoi(value.substr(4)));
    } else {
      store->SetString(key, value.substr(5));
    }
  }
  return store;
}

// A player's session as the game's own code writes it: stamina refreshes, level fees and
// stamina rewards, gold rewards, generals bought with gold, level results. Each step is the same
// for the same save and run, so the steps can be replayed in memory.
class Session {
 public:
  Session(std::unique_ptr<Store> store, int run) : context_(Services(std::move(store), run, clock_)) {
    context_.log().SetSink(&Log::SilentSink);
    scene_.Build([&] {
      GameObject& screens = scene_.CreateObject("screens");
      gener_ = &screens.AddComponent<ChooseGener>();
      win_ = &screens.AddComponent<GameWin>();
    });
  }

  void Step(int k) {
    clock_->AdvanceSeconds(61);
    MoneyData& money = MoneyData::GetInstance();
    switch (k % 7) {
      case 0:
        money.ReshPower();
        break;
      case 1:
        money.AddPowerNum(money.GetPowerNum() >= 10 ? -10 : 20);
        break;
      case 2:
        money.AddGoldNum(1500);
        break;
      case 3:
        AfterTheLastLevelStartAgain();
        break;
      case 4:
        win_->GameWinNext(1001, 10);
        break;
      case 5:
        EveryGeneralBoughtLockThemAgain(k / 7 % kBuyable);
        break;
      default:
        gener_->nowchoosenum = kFirstBought + k / 7 % kBuyable;
        gener_->CoinUnlockGen();
        break;
    }
  }

  Context& context() { return context_; }

 private:
  static ContextServices Services(std::unique_ptr<Store> store, int run, ManualClock*& clock) {
    ContextServices services = WithManualClock(clock, DateTime::FromCivil(2026, 1, 1).AddSeconds(run * 86400LL));
    services.store = std::move(store);
    return services;
  }

  // Past the last level the results stop changing, and with every general bought the purchases
  // do: the test starts them again (each as one step of its own).
  void AfterTheLastLevelStartAgain() {
    PlayerData& player = PlayerData::GetInstance();
    if (player.getLevelInfo() <= PlayerData::kLevelCount) return;
    context_.store().Transaction([&] {
      player.setLevelInfo(1);
      player.SetNowLevel(1);
    });
  }
  void EveryGeneralBoughtLockThemAgain(int next) {
    if (next != 0) return;
    context_.store().Transaction([] {
      for (int32_t id = kFirstBought; id < kFirstBought + kBuyable; ++id)
        GenerData::GetInstance().SetGenerUnlock(id, 0);
    });
  }

  ManualClock* clock_ = nullptr;
  Context context_;
  ContextScope scope_{context_};
  Scene scene_{context_.time()};
  ChooseGener* gener_ = nullptr;
  GameWin* win_ = nullptr;
};

// Plays steps on the save file until the parent kills the process.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int run) {
  Log log;
  log.SetSink(&Log::SilentSink);
  Session session(OpenSqliteStore(file, log), run);
  for (int k = 0;; ++k) session.Step(k);
}

// The states the save passes through from `start` in run `run`, step by step.
bool IsAStateOfTheRun(const SaveState& start, int run, const SaveState& found, int& steps) {
  Session replay(MemoryStoreWith(start), run);
  for (steps = 0; steps <= kLongestStepRun; ++steps) {
    if (StateOf(replay.context().store()) == found) return true;
    replay.Step(steps);
  }
  return false;
}

std::string Describe(const SaveState& state) {
  std::string text;
  for (const auto& [key, value] : state) text += key + "=" + value + " ";
  return text;
}

}  // namespace

TEST(SaveUnderKills, EveryKillLeavesAStateTheGameFinishedWriting) {
  TempDir dir;
  const std::filesystem::path file = dir / "save.db";
  Log log;
  log.SetSink(&Log::SilentSink);
  SaveState state = StateOf(*OpenSqliteStore(file, log));
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicros(2000, 40000);
  int stepsSeen = 0;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) PlayUntilKilled(file, run);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the child ended on its own";

    auto store = OpenSqliteStore(file, log);
    ASSERT_EQ(store->RecoveryNotice(), "") << "run " << run << ": the save had to be moved aside";
    const SaveState found = StateOf(*store);
    int steps = 0;
    ASSERT_TRUE(IsAStateOfTheRun(state, run, found, steps))
        << "run " << run << " left a save no step left:\n  " << Describe(found) << "\nstarting from\n  "
        << Describe(state);
    stepsSeen += steps;
    state = found;
  }
  RecordProperty("steps", stepsSeen);
  std::printf("kill -9: %d runs, %d steps of progress finished between the kills\n", kRuns, stepsSeen);
  EXPECT_GT(stepsSeen, kRuns) << "the kills came before most children wrote anything";
}
