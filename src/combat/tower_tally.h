#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// What a tower did in the fight, counted by the rules where they apply it, for the player's
// numbers after a round. Counting never feeds back into the fight.
enum class Feat : size_t {
  Dealt,    // damage of its hits and reflections on enemies, as the damage numbers show it
  Kills,    // enemies credited to it
  Taken,    // damage it took
  Dodges,   // kills a 闪 cancelled
  Peaches,  // 桃 eaten
  Deaths,
};
inline constexpr size_t kFeatCount = 6;

struct TowerTally {
  std::array<int64_t, kFeatCount> n{};

  int64_t operator[](Feat f) const { return n[static_cast<size_t>(f)]; }
};

struct TowerStats {
  TowerTally round;  // since the fight of the current (or last) round began
  TowerTally level;  // since the general was built here

  void Count(Feat f, int64_t amount) {
    round.n[static_cast<size_t>(f)] += amount;
    level.n[static_cast<size_t>(f)] += amount;
  }
};
