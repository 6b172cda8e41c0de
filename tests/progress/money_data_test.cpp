/*
 * Checks how MoneyData regenerates stamina from a stored reference time and how it sums gold, on a
 * clock that moves only when a test moves it. ReshPower grants one point for every three minutes
 * since the reference time, up to a cap of 50.
 */
#include "progress/money_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/context.h"
#include "support/manual_clock.h"

namespace {
struct MoneyFixture : ::testing::Test {
  // Must stand before context: WithManualClock sets this pointer while context is being built, and
  // a later declaration would reset it to null afterwards.
  ManualClock* clock = nullptr;
  Context context{WithManualClock(clock, DateTime::FromCivil(2026, 12, 23, 10, 0, 0))};
  ContextScope scope{context};
  MoneyData& money = MoneyData::GetInstance();
  // Takes negative minutes too, which sets the clock back.
  void Minutes(double m) { clock->AdvanceSeconds(static_cast<int64_t>(m * 60)); }
};
}  // namespace

TEST_F(MoneyFixture, FirstRefreshFillsStaminaToTheCapWithoutStoringATime) {
  EXPECT_EQ(money.GetPowerNum(), 0);
  // With no stored time the reference is one year before now, far more than a full refill needs.
  EXPECT_EQ(money.GetPowerTime(), "2025/12/23 10:00:00");
  money.ReshPower();
  EXPECT_EQ(money.GetPowerNum(), 50);
  EXPECT_FALSE(context.store().HasKey("PowerTime"));
}

TEST_F(MoneyFixture, SpendingFromTheCapStartsRegenerationAndRemaindersCarryOver) {
  money.SetPowerNum(50);
  money.AddPowerNum(-10);
  EXPECT_EQ(money.GetPowerNum(), 40);
  EXPECT_EQ(money.GetPowerTime(), "2026/12/23 10:00:00");
  Minutes(7);
  money.ReshPower();
  // Seven minutes give two points and leave one minute over, so the reference moves by six minutes
  // only; two more minutes then complete the third point.
  EXPECT_EQ(money.GetPowerNum(), 42);
  EXPECT_EQ(money.GetPowerTime(), "2026/12/23 10:06:00");
  Minutes(2);
  money.ReshPower();
  EXPECT_EQ(money.GetPowerNum(), 43);
  EXPECT_EQ(money.GetPowerTime(), "2026/12/23 10:09:00");
}

TEST_F(MoneyFixture, SpendingBelowTheCapKeepsTheReferenceTime) {
  money.SetPowerNum(45);
  money.SetPowerTime("2026/12/23 09:59:00");
  money.AddPowerNum(-10);
  EXPECT_EQ(money.GetPowerNum(), 35);
  // Regeneration was already running at 45, and a restart would lose the minute gathered since
  // 09:59.
  EXPECT_EQ(money.GetPowerTime(), "2026/12/23 09:59:00");
}

TEST_F(MoneyFixture, RewardAboveTheCapIsCutAtTheNextRefresh) {
  money.SetPowerNum(45);
  money.SetPowerTime(clock->Now().ToString());
  money.AddPowerNum(20);
  EXPECT_EQ(money.GetPowerNum(), 65);
  money.ReshPower();
  EXPECT_EQ(money.GetPowerNum(), 50);
}

TEST_F(MoneyFixture, ClockSetBackLowersStaminaAndNeverBelowZero) {
  money.SetPowerNum(1);
  money.SetPowerTime(clock->Now().ToString());
  Minutes(-9);
  money.ReshPower();
  // Nine minutes back count as -3 points, and 1 - 3 is raised to 0.
  EXPECT_EQ(money.GetPowerNum(), 0);
  EXPECT_EQ(money.GetPowerTime(), clock->Now().ToString());
}

TEST_F(MoneyFixture, GoldAddsWithoutBounds) {
  money.AddGoldNum(30);
  money.AddGoldNum(-1000);
  EXPECT_EQ(money.GetGoldNum(), -970);
}

TEST_F(MoneyFixture, UnreadableReferenceTimeCountsAsAbsent) {
  money.SetPowerNum(10);
  money.SetPowerTime("23.12.2026 10:00");
  money.ReshPower();
  EXPECT_EQ(money.GetPowerNum(), 50);
}

TEST_F(MoneyFixture, SumsStopAtTheIntegerBoundsInsteadOfWrapping) {
  context.store().SetInt("goldnum", INT32_MAX - 5);
  money.AddGoldNum(30);
  EXPECT_EQ(money.GetGoldNum(), INT32_MAX);
  money.SetPowerNum(INT32_MIN + 3);
  money.AddPowerNum(-10);
  EXPECT_EQ(money.GetPowerNum(), INT32_MIN);
  money.SetPowerNum(INT32_MIN);
  // A reference far in the future on top of the lowest stamina pushes the sum below the integer
  // range; it still ends at 0, with the reference set to now.
  money.SetPowerTime("9999/01/01 00:00:00");
  money.ReshPower();
  EXPECT_EQ(money.GetPowerNum(), 0);
  EXPECT_EQ(money.GetPowerTime(), clock->Now().ToString());
}
