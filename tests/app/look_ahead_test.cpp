// The tools that look ahead at the coming round: the preview's numbers and route against the
// round as it is then played, and the forecast's copies against the game they were copied from.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "app/game_dump.h"
#include "app/game_scene.h"
#include "app/round_forecast.h"
#include "app/sim/bot_strategy.h"
#include "app/sim/sim_game.h"
#include "combat/moster_script.h"
#include "core/game_data.h"
#include "engine/context.h"
#include "screens/forecast_panel.h"
#include "screens/round_preview.h"
#include "world/creat_moster.h"

namespace {

using nlohmann::json;
const std::string kData = SANGUO_TEST_DATA_DIR;
constexpr float kStep = SimGame::kStep;

// A level played by a bot up to the moment before round `round`'s fight: its draft taken, its
// towers built.
struct Board {
  SimGame game;
  std::unique_ptr<BotStrategy> bot;

  Board(int level, uint64_t seed, const std::string& strategy, int round)
      : game(kData, seed, level), bot(MakeStrategy(strategy)) {
    PlayUntilFight(game, *bot, round);
  }
  CreatMoster& waves() { return *game.game().waves; }
  json Dump() { return json::parse(DumpGameState(game.game())); }
  bool Fighting() { return waves().outcome == 0 && (waves().isoutmoster || !waves().GetMosterList().empty()); }
};

}  // namespace

// Level 6 has two routes: between rounds the preview marks both, after the draw the one the
// enemies then walk; every enemy comes with the health and attack the preview gave its kind, in
// the numbers it gave.
TEST(RoundPreview, ShowsTheRoundAsItIsThenSpawnedAndWalked) {
  std::set<std::vector<int>> candidates;
  {
    SimGame game(kData, 3, 6);
    game.Do("call StartMap");
    game.Frames(1);
    game.Do("call RoundPreview.Toggle");
    game.Frames(1);
    const json before = json::parse(DumpGameState(game.game()))["preview"];
    EXPECT_EQ(before["round"], 1);
    EXPECT_FALSE(before["routeknown"]);
    ASSERT_EQ(before["routes"].size(), 2u);
    for (const json& r : before["routes"]) candidates.insert(r.get<std::vector<int>>());
    EXPECT_EQ(candidates.size(), 2u);
  }
  Board board(6, 3, "greedy", 1);
  ASSERT_FALSE(board.game.game().preview->IsOpen());
  board.game.Do("call RoundPreview.Toggle");
  board.game.Frames(1);
  const json preview = board.Dump()["preview"];
  EXPECT_EQ(preview["round"], 1);
  EXPECT_TRUE(preview["routeknown"]);
  ASSERT_EQ(preview["routes"].size(), 1u);
  const std::vector<int> route = preview["routes"][0];
  EXPECT_TRUE(candidates.count(route));

  std::map<int32_t, json> kinds;
  for (const json& k : preview["kinds"]) kinds[k["id"]] = k;
  std::map<int32_t, int> spawned;
  std::set<const GameObject*> seen;
  board.game.Do("call StartOutMoster");
  while (board.Fighting()) {
    for (const auto& m : board.waves().GetMosterList()) {
      if (!m || !seen.insert(m.get()).second) continue;
      auto* moster = m->GetComponent<MosterScript>();
      const json& kind = kinds.at(moster->GetId());
      EXPECT_EQ(moster->mosterattribute[0], kind["health"]);
      EXPECT_EQ(moster->mosterattribute[1], kind["attack"]);
      EXPECT_EQ(moster->Road, route);
      ++spawned[moster->GetId()];
    }
    board.game.Frames(1);
  }
  for (const auto& [id, kind] : kinds) EXPECT_EQ(spawned[id], kind["count"]) << "enemy " << id;
  EXPECT_EQ(spawned.size(), kinds.size());
  EXPECT_FALSE(board.game.game().preview->IsOpen());
}

// The copies share nothing with the game: its dumps after a forecast, and after the round that
// follows, are the dumps it would have had without one. (One game at a time: each is the
// current context while it lives.)
TEST(RoundForecast, LeavesTheGameAsItWas) {
  auto play = [](bool forecast) {
    Board board(1, 5, "greedy", 2);
    if (forecast) board.game.Do("call RoundForecast.Run");
    json dumps = json::array({board.Dump()});
    board.game.Do("call StartOutMoster");
    while (board.Fighting()) board.game.Frames(1);
    dumps.push_back(board.Dump());
    return dumps;
  };
  const json without = play(false);
  json with = play(true);
  ASSERT_TRUE(with[0].contains("forecast"));
  EXPECT_EQ(with[0]["forecast"]["runs"], kForecastRuns);
  for (json& dump : with) dump.erase("forecast");
  EXPECT_EQ(with, without);
}

// A copy is the board itself: seeded as run 0 was, the game plays the round to the very end run 0
// reached. The leader alone on level 1 leaks and bleeds differently from seed to seed.
TEST(RoundForecast, ACopyPlaysTheRoundAsTheGameThenDoes) {
  Board board(1, 2, "leader", 1);
  const RoundForecast forecast = ForecastRound(board.game.game(), kStep);
  ASSERT_EQ(forecast.runs.size(), static_cast<size_t>(kForecastRuns));
  EXPECT_EQ(forecast.round, 1);
  std::set<std::pair<int, int32_t>> outcomes;
  for (const ForecastRun& run : forecast.runs) outcomes.insert({run.escaped, run.leaderHealth});
  EXPECT_GT(outcomes.size(), 1u) << "every seed played the same round";

  const int escapedBefore = board.game.escaped();
  Context::Current().random().Seed(ForecastSeed(0));
  board.game.Do("call StartOutMoster");
  while (board.Fighting()) board.game.Frames(1);
  EXPECT_EQ(board.game.escaped() - escapedBefore, forecast.runs[0].escaped);
  EXPECT_EQ(board.game.leaderHealth(), forecast.runs[0].leaderHealth);
  EXPECT_EQ(board.waves().outcome == 2, forecast.runs[0].lost);
}

TEST(RoundForecast, OnlyBetweenTheDraftAndTheFight) {
  {
    SimGame game(kData, 1, 1);
    game.Do("call StartMap");
    EXPECT_THROW(game.Do("call RoundForecast.Run"), std::runtime_error);
  }
  Board board(1, 1, "greedy", 1);
  board.game.Do("call StartOutMoster");
  board.game.Frames(60);
  EXPECT_THROW(board.game.Do("call RoundForecast.Run"), std::runtime_error);
  EXPECT_THROW(board.game.Do("call RoundPreview.Toggle"), std::runtime_error);
}
