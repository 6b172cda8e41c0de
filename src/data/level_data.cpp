/*
 * Hands out the playing level's percentages by round, round 1 being entry 0.
 */
#include "data/level_data.h"

#include <stdexcept>
#include <string>

#include "engine/context.h"

LevelData& LevelData::GetInstance() { return Context::Current().Instance<LevelData>(); }

const std::vector<int32_t>& LevelData::GetNowleverAttr(int32_t round) const {
  // Ruling out rounds below 1 first keeps the cast from turning a negative into a huge size.
  if (round < 1 || static_cast<size_t>(round) > levelattr.size())
    throw std::out_of_range("round " + std::to_string(round) + " is outside the level's " +
                            std::to_string(levelattr.size()) + " rounds");
  return levelattr[round - 1];
}
