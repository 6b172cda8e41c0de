#include "data/level_data.h"

#include <stdexcept>
#include <string>

#include "data/data_error.h"
#include "data/local_data.h"
#include "data/round_lists.h"
#include "engine/context.h"
#include "progress/player_data.h"

// Attributes 0 to 3 of an enemy are scaled by a round's first four values.
static constexpr size_t kPercentages = 4;

LevelData& LevelData::GetInstance() { return Context::Current().Instance<LevelData>(); }

void LevelData::ReadLevelAttr() {
  levelattr.clear();
  LocalData& data = LocalData::GetInstance();
  data.InitInfo("mosterleaveattr");
  // Line 0 is the header; line L belongs to level L.
  const int32_t level = PlayerData::GetInstance().GetNowLevel();
  if (level < 1 || static_cast<size_t>(level) >= data._infoDatas.size()) return;
  const std::string& line = data._infoDatas[level];
  if (line.empty()) return;
  std::vector<std::vector<int32_t>> rounds = ParseRoundLists(line, data._infoPath, level + 1);
  for (size_t r = 0; r < rounds.size(); ++r) {
    if (rounds[r].size() < kPercentages)
      throw DataError(
          data._infoPath, level + 1,
          "round " + std::to_string(r + 1) + ": needs 4 percentages, has " + std::to_string(rounds[r].size()));
  }
  levelattr = std::move(rounds);
}

const std::vector<int32_t>& LevelData::GetNowleverAttr(int32_t round) const {
  if (round < 1 || static_cast<size_t>(round) > levelattr.size())
    throw std::out_of_range("round " + std::to_string(round) + " is outside the level's " +
                            std::to_string(levelattr.size()) + " rounds");
  return levelattr[round - 1];
}
