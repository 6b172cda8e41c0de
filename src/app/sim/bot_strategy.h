#pragma once
#include <memory>
#include <string>
#include <vector>

class SimGame;

// A way of playing that a player would recognise. The bot is asked at each moment the game waits
// for a decision and answers with moves on the SimGame.
class BotStrategy {
 public:
  virtual ~BotStrategy() = default;
  // A deal is on offer: take one card (a refresh first is allowed).
  virtual void Draft(SimGame& game) = 0;
  // The draft is over and the fight not yet started: build and level up.
  virtual void Prepare(SimGame& game) = 0;
  // Every half second of a fight.
  virtual void Fight(SimGame& game) = 0;
};

// "greedy", "random" or "leader"; throws std::invalid_argument for any other name.
std::unique_ptr<BotStrategy> MakeStrategy(const std::string& name);
const std::vector<std::string>& StrategyNames();

// How one level ended for a bot.
struct LevelResult {
  bool won = false;
  int rounds = 0;  // rounds reached (the round being fought when the level ended)
  int maxRounds = 0;
  int leaderHealth = 0;
  int escaped = 0;
  int goldEarned = 0;
  double gameSeconds = 0;
};

// Plays the game's level from launch to victory or defeat; throws std::runtime_error when a move
// is refused or the level runs past any sensible length.
LevelResult PlayLevel(SimGame& game, BotStrategy& bot);

// Plays the game's level from launch, as PlayLevel does, up to round `round`'s fight: its draft
// taken and its towers built, the fight not started. Throws std::runtime_error when the level
// ends before.
void PlayUntilFight(SimGame& game, BotStrategy& bot, int round);
