/*
 * Pins down the small encodings that the combat code relies on, rates and ranges in hundredths,
 * percent chances and node ids, and shows that the game flags belong to the current Context.
 */
#include "core/attr_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/game_data.h"
#include "core/node_id.h"
#include "engine/context.h"

TEST(AttrList, RateEncoding) {
  // The interval is 100 divided by the rate, so 250 gives 0.4.
  EXPECT_FLOAT_EQ(Attr::RateInterval(100), 1.0f);
  EXPECT_FLOAT_EQ(Attr::RateInterval(250), 0.4f);
  EXPECT_FLOAT_EQ(Attr::RateInterval(50), 2.0f);
  // A rate of 0 gives an infinite wait, so the action never falls due.
  EXPECT_TRUE(std::isinf(Attr::RateInterval(0)));
}

TEST(AttrList, HundredthsDropTrailingZeros) {
  EXPECT_EQ(Attr::Hundredths(150), "1.5");
  EXPECT_EQ(Attr::Hundredths(200), "2");
  EXPECT_EQ(Attr::Hundredths(125), "1.25");
  EXPECT_EQ(Attr::Hundredths(5), "0.05");
  EXPECT_EQ(Attr::Hundredths(0), "0");
  EXPECT_EQ(Attr::Hundredths(-50), "-0.5");
}

TEST(AttrList, PercentRollBounds) {
  Context context;
  ContextScope scope(context);
  // Rolls are random, so each bound is tried many times.
  for (int i = 0; i < 500; ++i) {
    EXPECT_FALSE(PercentRoll(0));
    EXPECT_TRUE(PercentRoll(100));
    EXPECT_TRUE(PercentRoll(250));
  }
}

TEST(NodeId, RowAndColumnRoundTrip) {
  // The id is row * 100 + column.
  EXPECT_EQ(NodeId::Make(2, 2), 202);
  EXPECT_EQ(NodeId::Row(1207), 12);
  EXPECT_EQ(NodeId::Col(1207), 7);
}

TEST(GameData, FreshContextStartsWithInitialFlags) {
  {
    Context context;
    ContextScope scope(context);
    GameData::GetInstance().SetGameStart(true);
    GameData::GetInstance().gamechoosecard = false;
    EXPECT_TRUE(GameData::GetInstance().GetGameStart());
    EXPECT_FALSE(GameData::GetInstance().GetGameChooseCard());
  }
  // The first context has ended, so its changed flags must not show here.
  Context fresh;
  ContextScope scope(fresh);
  const GameData& data = GameData::GetInstance();
  EXPECT_FALSE(data.gameisstart);
  EXPECT_FALSE(data.gameisstop);
  EXPECT_TRUE(data.gamechoosecard);
  EXPECT_TRUE(data.gameisprepare);
}
