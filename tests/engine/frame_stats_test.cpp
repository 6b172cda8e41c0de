/*
 * Checks that frame times added in seconds are summarised in milliseconds, with zeros before the
 * first frame.
 */
#include "engine/frame_stats.h"

#include <gtest/gtest.h>

TEST(FrameStats, MeanAndNearestRankPercentile) {
  FrameStats stats;
  EXPECT_EQ(stats.Summary(), "frames drawn 0, mean 0.00 ms, 99th percentile 0.00 ms");
  for (int i = 1; i <= 200; ++i) stats.Add(i / 1000.0);  // 1 ms to 200 ms
  EXPECT_EQ(stats.frames(), 200u);
  EXPECT_NEAR(stats.MeanMs(), 100.5, 1e-9);
  // Nearest rank picks a real sample: 0.99 * 200 = 198, so the 198th smallest.
  EXPECT_NEAR(stats.PercentileMs(99), 198, 1e-9);
  EXPECT_NEAR(stats.PercentileMs(100), 200, 1e-9);
  EXPECT_NEAR(stats.PercentileMs(0), 1, 1e-9);
  EXPECT_EQ(stats.Summary(), "frames drawn 200, mean 100.50 ms, 99th percentile 198.00 ms");
}
