#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"

struct GameScene;
class CreatTower;
class ScriptRunner;
class TowerScript;

// What the board shows, read alike by the bots and by the round forecast: the enemies escaped
// through every road end so far, and the leader tower's health (0 when dead or not built).
int EscapedEnemies(const Scene& scene);
int32_t LeaderHealth(const CreatTower& towers);

struct CellOutOfReach : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One level played by a bot in a fresh headless game of its own: a new player's save in memory,
// the shipped data, a seed. The bot sees the board through read-only views and acts only through
// the operations and touch commands a script uses, so every move is one a player could make; a
// refused move throws like a failed script line.
class SimGame {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  SimGame(const std::string& dataRoot, uint64_t seed, int level);
  ~SimGame();

  // A script line, e.g. "call ChooseCard 0" or "tapcell 7 3".
  void Do(const std::string& line);
  // A tap on a map cell, after dragging the battlefield until the cell is in easy reach, as a
  // player pans a big map. Throws CellOutOfReach, having tapped nothing, when the cell cannot be
  // brought clear of the screen's bands and the interface.
  void TapCell(int row, int col);
  void Wait(float seconds);
  void Frames(long count);

  // What is on the board.
  enum class Phase { BeforeRound, Draft, Prepare, Fight, Won, Lost };
  Phase phase() const;
  int round() const;
  int maxRound() const;
  // The generals dealt in the draft, by card index; empty between deals.
  std::vector<int32_t> Dealt() const;
  int refreshesLeft() const;
  bool leaderPick() const;
  const std::vector<int32_t>& bag() const;
  struct Site {
    int row, col;
    TowerScript* tower;  // null on an empty build tile
  };
  std::vector<Site> Sites() const;
  // The leader tile (its tower null before the leader is built).
  Site LeaderSite() const;
  // Road cells (every route's cells), as row * 100 + col.
  std::vector<int32_t> RoadCells() const;
  // The towers whose skill is charged and ready to fire.
  std::vector<Site> ChargedSkills() const;
  int escaped() const;
  // On the victory or defeat screen: waits for its confirm button, presses it and waits for the
  // coin to pay; returns the gold paid.
  int CollectReward();
  int32_t leaderHealth() const;
  int32_t gold() const;
  double gameSeconds() { return context_.time().time; }
  uint64_t random(uint64_t bound);

  GameScene& game() { return *game_; }

 private:
  void WaitOutSkillBanner();

  Context context_;
  ContextScope scope_;
  Scene scene_;
  std::unique_ptr<GameScene> game_;
  std::unique_ptr<ScriptRunner> runner_;
  uint64_t botState_;
};
