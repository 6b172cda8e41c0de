/*
 * Checks that DateTime survives a trip through text, refuses malformed text, and carries
 * arithmetic across calendar boundaries.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

TEST(DateTime, TextFormParsesBackToTheSameInstant) {
  const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(t.ToString(), "2024/02/29 23:59:58");
  ASSERT_TRUE(DateTime::Parse(t.ToString()).has_value());
  EXPECT_EQ(*DateTime::Parse(t.ToString()), t);
}

TEST(DateTime, RejectsTextThatIsNotATime) {
  // Field ranges depend on the calendar: 2023 has no 29 February, and trailing characters also
  // fail.
  for (const char* bad : {"", "garbage", "2024/13/01 00:00:00", "2023/02/29 00:00:00", "2024/01/01 24:00:00",
                          "2024/01/01 00:00:00x"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, MinuteArithmeticCrossesDaysAndYears) {
  const DateTime t = DateTime::FromCivil(2026, 12, 31, 23, 58, 30);
  EXPECT_EQ(t.AddMinutes(3).ToString(), "2027/01/01 00:01:30");
  EXPECT_EQ(t.AddMinutes(-3.5).ToString(), "2026/12/31 23:55:00");
  EXPECT_DOUBLE_EQ(t.AddMinutes(7).MinutesSince(t), 7.0);
  // The result is signed: t lies 90 seconds before the other instant, hence -1.5.
  EXPECT_DOUBLE_EQ(t.MinutesSince(t.AddSeconds(90)), -1.5);
  // A missing leap day falls back to 28 February, not on to March.
  EXPECT_EQ(DateTime::FromCivil(2024, 2, 29).AddYears(-1).ToString(), "2023/02/28 00:00:00");
}
