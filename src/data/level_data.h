#pragma once
#include <cstdint>
#include <vector>

// The scaling percentages of every round of the level being launched, read from
// "mosterleaveattr.csv" at each launch.
class LevelData {
 public:
  static LevelData& GetInstance();

  // Entry r - 1 is round r's list: percentages for attributes 0 to 3, then values nobody reads.
  std::vector<std::vector<int32_t>> levelattr;

  // Reads the current level's line. A level without a line, or with an empty one, leaves the
  // list empty. Throws DataError naming the file, line and round of a bad field; the list is
  // then empty too, so nothing of an earlier level survives a failed launch.
  void ReadLevelAttr();
  // Round counts from 1; throws std::out_of_range outside the level's rounds.
  const std::vector<int32_t>& GetNowleverAttr(int32_t round) const;
};
