#include "engine/math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

void ExpectSameBits(float x, float y) {
  const float want = std::fmod(x, y), got = ExactFmod(x, y);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << x << " mod " << y;
    return;
  }
  EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
      << std::hexfloat << x << " mod " << y << ": " << got << " instead of " << want;
}

}  // namespace

// The edges: zeros of both signs, exact multiples, quotients that round up to the next whole
// number, the largest quotient taken and the first one left to std::fmod, subnormals, infinities.
TEST(ExactFmodTest, EdgesGiveStdFmodsBits) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMin = std::numeric_limits<float>::denorm_min();
  const float below1 = std::nextafter(1.0f, 0.0f);
  const float cases[][2] = {
      {0.0f, 1.0f},        {-0.0f, 1.0f},       {3.0f, 1.5f},          {300.0f, 100.0f / 3},
      {below1, below1},    {1.0f, below1},      {below1, 1.0f},        {std::nextafter(2.0f, 3.0f), 1.0f},
      {268435455.0f, 1.0f}, {268435456.0f, 1.0f}, {1e30f, 3.0f},        {kMin, 3 * kMin},
      {7 * kMin, 3 * kMin}, {1e-40f, 1e-41f},    {5.0f, kInf},          {kInf, 5.0f},
      {-5.5f, 2.0f},       {5.5f, -2.0f},       {5.5f, 0.0f},          {std::nanf(""), 1.0f},
      {1.0f, std::nanf("")}, {1e-30f, 1e30f},    {0.1f * 3, 0.1f},      {6000.0f, 55.555557f},
  };
  for (const auto& c : cases) ExpectSameBits(c[0], c[1]);
}

// A walking enemy's use (a clock of up to a few thousand hundredths against a step of one cell),
// and random bit patterns across the whole positive range.
TEST(ExactFmodTest, RandomOperandsGiveStdFmodsBits) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> clock(0, 100000), step(1, 200);
  for (int i = 0; i < 200000; ++i) ExpectSameBits(clock(rng), step(rng));
  std::uniform_int_distribution<uint32_t> bits(1, 0x7f7fffffu);
  for (int i = 0; i < 200000; ++i) ExpectSameBits(std::bit_cast<float>(bits(rng)), std::bit_cast<float>(bits(rng)));
  for (int i = 0; i < 200000; ++i) {
    const float y = std::bit_cast<float>(bits(rng));
    const float n = static_cast<float>(bits(rng) % 100000);
    ExpectSameBits(std::nextafter(n * y, 0.0f), y);  // just below a multiple
    ExpectSameBits(n * y, y);
  }
}
