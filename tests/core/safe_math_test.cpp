/*
 * Checks that conversions and sums stop at the int32 bounds instead of wrapping.
 */
#include "core/safe_math.h"

#include <gtest/gtest.h>

#include <limits>

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SafeMath, TruncationIsACastInsideTheBoundsAndStopsAtThem) {
  EXPECT_EQ(TruncateToInt32(10.9f), 10);
  EXPECT_EQ(TruncateToInt32(-10.9f), -10);
  EXPECT_EQ(TruncateToInt32(-2147483648.0f), kMin);
  EXPECT_EQ(TruncateToInt32(2147483520.0f), 2147483520);  // the largest float below 2^31
  // 2^31 is one past kMax, where a plain cast is undefined.
  EXPECT_EQ(TruncateToInt32(2147483648.0f), kMax);
  EXPECT_EQ(TruncateToInt32(1e30f), kMax);
  EXPECT_EQ(TruncateToInt32(-1e30f), kMin);
  EXPECT_EQ(TruncateToInt32(std::numeric_limits<float>::infinity()), kMax);
  EXPECT_EQ(TruncateToInt32(-std::numeric_limits<float>::infinity()), kMin);
  // NaN has no nearest bound, so it becomes 0.
  EXPECT_EQ(TruncateToInt32(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(SafeMath, SumsStopAtTheBounds) {
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
  EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
  // The exact sum is about -2^32, well below kMin, so the addition itself must be done in 64 bits.
  EXPECT_EQ(SaturatingAdd(kMin, -int64_t{kMax}), kMin);
  EXPECT_EQ(SaturateInt32(int64_t{20} * kMax), kMax);
}
