/*
 * Checks colour conversion between RGB and HSV in both directions, with hue as a fraction of a
 * full turn, plus scaling from bytes.
 */
#include "engine/color.h"

#include <gtest/gtest.h>

namespace {

struct HsvCase {
  Color rgb;
  Hsv hsv;
};

class ColorHsv : public ::testing::TestWithParam<HsvCase> {};

TEST_P(ColorHsv, ConvertsBothWays) {
  const auto& [rgb, hsv] = GetParam();
  const Hsv got = rgb.ToHSV();
  EXPECT_NEAR(got.h, hsv.h, 1e-5f);
  EXPECT_NEAR(got.s, hsv.s, 1e-5f);
  EXPECT_NEAR(got.v, hsv.v, 1e-5f);
  // Converts from the table's HSV, not from the computed one, so an error in ToHSV cannot hide one
  // in FromHSV.
  const Color back = Color::FromHSV(hsv, 0.25f);
  EXPECT_NEAR(back.r, rgb.r, 1e-5f);
  EXPECT_NEAR(back.g, rgb.g, 1e-5f);
  EXPECT_NEAR(back.b, rgb.b, 1e-5f);
  EXPECT_EQ(back.a, 0.25f);
}

// For (0.2, 0.4, 0.8), v = 0.8, s = 0.6 / 0.8 = 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 = 11 /
// 18.
INSTANTIATE_TEST_SUITE_P(Cases, ColorHsv,
                         ::testing::Values(HsvCase{{1, 0, 0}, {0, 1, 1}}, HsvCase{{0, 1, 0}, {1 / 3.0f, 1, 1}},
                                           HsvCase{{0, 0, 1}, {2 / 3.0f, 1, 1}},
                                           HsvCase{{1, 0, 1}, {5 / 6.0f, 1, 1}},  // magenta: the last sector
                                           HsvCase{{1, 1, 0}, {1 / 6.0f, 1, 1}},
                                           HsvCase{{0.2f, 0.4f, 0.8f}, {11 / 18.0f, 0.75f, 0.8f}},
                                           HsvCase{{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},  // grey has no hue
                                           HsvCase{{0, 0, 0}, {0, 0, 0}}));

TEST(Color, HueWrapsRoundTheWheel) {
  // Hue 1 is red again, and 1.5 keeps only its fraction, 0.5, which is cyan.
  const Color full = Color::FromHSV(1, 1, 1), past = Color::FromHSV(1.5f, 1, 1), cyan = Color::FromHSV(0.5f, 1, 1);
  EXPECT_EQ(full, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(past.g, cyan.g, 1e-6f);
  EXPECT_NEAR(past.b, cyan.b, 1e-6f);
  EXPECT_NEAR(past.r, cyan.r, 1e-6f);
}

TEST(Color, FromBytesScalesToUnitRange) { EXPECT_EQ(Color::FromBytes(255, 0, 51, 102), (Color{1, 0, 0.2f, 0.4f})); }

}  // namespace
