#pragma once
#include <cstdint>

class GameObject;

// What the level's rules (the launch, the waves, the placement) publish on the scene's EventHub;
// the screens show it.

// A level's battlefield stands and its first round is being prepared: the draft, the bag and the
// combo strip start anew.
struct LevelStarted {};
// The player called the next round, `round`: its draft deals.
struct RoundCalled {
  int32_t round;
};
// The last enemy of round `round` is gone and another round follows.
struct RoundEnded {
  int32_t round;
};
// The last enemy of the last round is gone.
struct LevelWon {
  int32_t leader;  // the leader tower's general
  int32_t rounds;
};
// The leader tower fell in round `round`.
struct LevelLost {
  int32_t round;
};
// A build tile was touched and is now the selected one; `built` when a tower stands on it.
struct TileSelected {
  GameObject* tile;
  bool built;
};
// An enemy was touched.
struct EnemySelected {
  GameObject* enemy;
};
// No build tile is selected any more.
struct SelectionCleared {};
// The play button was pressed with less stamina than a level costs.
struct StaminaShort {};
