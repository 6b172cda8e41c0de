/*
 * Checks that SetLevelAttr replaces the whole list of rounds and that GetNowleverAttr counts them
 * from 1: with two rounds set, 0, -1 and 3 throw, and after a list of one round, 2 throws too.
 */
#include "data/level_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/context.h"

TEST(LevelDataTest, RoundsCountFromOneAndOnlyTheLaunchedLevelsExist) {
  Context ctx;
  ContextScope scope{ctx};
  LevelData& levels = LevelData::GetInstance();
  levels.SetLevelAttr({{7, 8, 9, 10}, {100, 105, 110, 115, 99}});
  EXPECT_EQ(levels.GetNowleverAttr(1), (std::vector<int32_t>{7, 8, 9, 10}));
  EXPECT_EQ(levels.GetNowleverAttr(2).size(), 5u);
  for (int32_t round : {0, -1, 3}) EXPECT_THROW(levels.GetNowleverAttr(round), std::out_of_range) << round;
  levels.SetLevelAttr({{150, 140, 130, 120}});
  EXPECT_EQ(levels.GetNowleverAttr(1), (std::vector<int32_t>{150, 140, 130, 120}));
  EXPECT_THROW(levels.GetNowleverAttr(2), std::out_of_range);
}
