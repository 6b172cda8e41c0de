#include "engine/text.h"

#include <gtest/gtest.h>

#include <string>

struct Utf8Case {
  std::string text;
  size_t invalidAt;  // npos when the text is UTF-8
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, FindsTheFirstByteThatIsNotUtf8) { EXPECT_EQ(InvalidUtf8At(GetParam().text), GetParam().invalidAt); }

constexpr size_t kNone = std::string::npos;
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Check,
                         ::testing::Values(Utf8Case{"", kNone}, Utf8Case{"id,名称,刘备", kNone},
                                           Utf8Case{"\xF0\x9F\x8F\xAF", kNone},
                                           Utf8Case{"\xEF\xBB\xBFid", kNone},  // a byte order mark is a character
                                           Utf8Case{"ab\x80", 2},              // a lone continuation byte
                                           Utf8Case{"a\xE5\x88", 1},           // cut short by the end
                                           Utf8Case{"\xE5\x88"
                                                    "a",
                                                    0},                      // cut short by a new character
                                           Utf8Case{"\xC0\x80", 0},          // an overlong form
                                           Utf8Case{"\xE0\x80\xAF", 0},      // an overlong form
                                           Utf8Case{"x\xED\xA0\x80", 1},     // a surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", 0},  // past U+10FFFF
                                           Utf8Case{"刘\xFF", 3}, Utf8Case{"\xC3\xA9\xFE", 2}));

TEST(Printable, EscapesControlAndStrayBytesAndKeepsCharacters) {
  EXPECT_EQ(Printable("刘备 7"), "刘备 7");
  EXPECT_EQ(Printable("a\nb\x1b[2J\x7f"), "a\\x0Ab\\x1B[2J\\x7F");
  EXPECT_EQ(Printable("\xE5\x88x\xFF"), "\\xE5\\x88x\\xFF");
}

TEST(Printable, CutsLongTextAtACharacterAndSaysHowLongItWas) {
  EXPECT_EQ(Printable(std::string(1'000'000, 'x'), 5), "xxxxx…(1000000 bytes)");
  // Three bytes a character: the cut comes after the character that passes the limit.
  EXPECT_EQ(Printable("刘备刘备", 4), "刘备…(12 bytes)");
  EXPECT_EQ(Printable("abc", 3), "abc");
}
