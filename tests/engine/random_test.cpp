/*
 * Checks that Random repeats its sequence for equal seeds and keeps its integer and float draws
 * inside their ranges.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
  Random r(7);
  std::array<int, 6> seen{};
  for (int i = 0; i < 6000; ++i) {
    const int x = r.Range(-2, 4);
    ASSERT_GE(x, -2);
    ASSERT_LT(x, 4);
    ++seen[static_cast<size_t>(x + 2)];
  }
  // 6000 draws over six values average 1000 a slot, so 800 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 800);
  // An empty range gives back its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInside) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    const float f = r.Range(-1.5f, 2.5f);
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
    const float v = r.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
}
