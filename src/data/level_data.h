#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The scaling percentages of every round of the level being played. The launch reads and checks
// "mosterleaveattr.csv" with the level's other files (world/level_def.h) and hands the rounds here.
class LevelData {
 public:
  static LevelData& GetInstance();

  // Entry r - 1 is round r's list: percentages for attributes 0 to 3, then values nobody reads.
  std::vector<std::vector<int32_t>> levelattr;

  // Replaces the rounds with the launched level's.
  void SetLevelAttr(std::vector<std::vector<int32_t>> rounds) { levelattr = std::move(rounds); }
  // Round counts from 1; throws std::out_of_range outside the level's rounds.
  const std::vector<int32_t>& GetNowleverAttr(int32_t round) const;
};
