/*
 * Estimates the coming round by fighting it out in forked copies of the process. ForecastRound
 * asks ForecastRefusal first, then lets each copy run PlayCopy under its own seed. A copy's memory
 * is separate, so its result travels back as one line of text, written by Encode and read by
 * Decode in the parent.
 */
#include "app/round_forecast.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/forked_runs.h"
#include "app/game_scene.h"
#include "app/sim/sim_game.h"
#include "core/game_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "world/creat_moster.h"

namespace {

// A round that has not ended after this much game time is taken as it stands then.
constexpr float kLongestRound = 600;

bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

bool RoundRunning(const CreatMoster& waves) {
  // The enemy list can be empty while isoutmoster is still set, so either one keeps the round
  // going until an outcome is set.
  return waves.outcome == 0 && (waves.isoutmoster || !waves.GetMosterList().empty());
}

// In the copy: the fight starts at once, as its button would start it, and runs unpaused.
ForecastRun PlayCopy(GameScene& game, float dt, uint64_t seed) {
  Context& context = Context::Current();
  context.LeaveSharedServices();
  context.random().Seed(seed);
  GameData::GetInstance().gameisstop = false;
  CreatMoster& waves = *game.waves;
  // Taken before the fight so that only this round's escapes are reported: 3 before and 5 after
  // give 2.
  const int escapedBefore = EscapedEnemies(game.scene);
  waves.StartOutMoster();
  // With a dt of 1/60 this is 36000 steps. dt must be above zero.
  const long most = std::lround(kLongestRound / dt);
  for (long frame = 0; frame < most && RoundRunning(waves); ++frame) game.scene.Step(dt);
  // Only outcome 2 counts as lost, so a round cut off at the step limit with outcome 0 does not.
  return {EscapedEnemies(game.scene) - escapedBefore, LeaderHealth(*game.towers), waves.outcome == 2};
}

std::string Encode(const ForecastRun& run) {
  // The order of the three fields must match the reads in Decode.
  return std::to_string(run.escaped) + " " + std::to_string(run.leaderHealth) + " " + (run.lost ? "1" : "0");
}

ForecastRun Decode(const std::string& line) {
  std::istringstream in(line);
  ForecastRun run;
  int lost = 0;
  // An empty or malformed line throws, so one bad answer fails the whole forecast.
  if (!(in >> run.escaped >> run.leaderHealth >> lost)) throw std::runtime_error("a copy of the game answered nothing");
  run.lost = lost != 0;
  return run;
}

int Cores() {
  // sysconf gives -1 when it cannot tell, which falls back to one core.
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace

uint64_t ForecastSeed(int run) {
  // The random stream mixes its seed, so neighbouring numbers give unrelated games.
  constexpr uint64_t kFirstSeed = 0xF0CA57;
  return kFirstSeed + static_cast<uint64_t>(run);
}

const char* ForecastRefusal(const GameScene& game) {
  const CreatMoster& waves = *game.waves;
  if (!GameData::GetInstance().gameisstart || waves.outcome != 0) return "no level is being played";
  if (RoundRunning(waves)) return "the round is already being fought";
  if (!Shown(waves.fightbtn)) return "the coming round's draft is not done";
  return nullptr;
}

RoundForecast ForecastRound(GameScene& game, float dt, int runs) {
  if (const char* refusal = ForecastRefusal(game))
    throw std::runtime_error(std::string("nothing to forecast: ") + refusal);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> answers =
      RunInForkedCopies(runs, Cores(), [&](int run) { return Encode(PlayCopy(game, dt, ForecastSeed(run))); });
  RoundForecast forecast;
  // The fights ran in the copies, so the parent's round number is still that of the coming round.
  forecast.round = game.waves->nowroundnum;
  for (const std::string& answer : answers) forecast.runs.push_back(Decode(answer));
  forecast.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return forecast;
}
