/*
 * Checks ParseRoundLists, which cuts a line at its commas, skips the first field as a label and
 * turns each later field into one round of numbers separated by |.
 */
#include "data/round_lists.h"

#include <gtest/gtest.h>

#include "data/data_error.h"

using Rounds = std::vector<std::vector<int32_t>>;

TEST(RoundListsTest, FieldsAfterTheLabelAreRoundsInOrder) {
  EXPECT_EQ(ParseRoundLists("第1关,7|8|9|10", "f.csv", 2), (Rounds{{7, 8, 9, 10}}));
  // Blanks around a number are passed over, so " -3 |+4" gives -3 and 4.
  EXPECT_EQ(ParseRoundLists("第1关,5,1|2, -3 |+4", "f.csv", 2), (Rounds{{5}, {1, 2}, {-3, 4}}));
  // Without a comma the whole line is the label, which leaves no rounds.
  EXPECT_EQ(ParseRoundLists("label 1|2", "f.csv", 2), Rounds{});
  EXPECT_EQ(ParseRoundLists("", "f.csv", 2), Rounds{});
}

TEST(RoundListsTest, TheLabelIsNotRead) { EXPECT_EQ(ParseRoundLists("x|y||,3", "f.csv", 2), (Rounds{{3}})); }

struct BadLine {
  const char* line;
  std::string fragment;
  friend void PrintTo(const BadLine& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class RoundListErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(RoundListErrors, NameTheFileTheLineAndTheRound) {
  const BadLine& c = GetParam();
  try {
    ParseRoundLists(c.line, "levelmoster.csv", 4);
    FAIL() << "accepted \"" << c.line << "\"";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "levelmoster.csv");
    EXPECT_EQ(e.line(), 4);
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("levelmoster.csv:4:", 0), 0u) << what;
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
  }
}

// Rounds count from 1 after the label, so the comma ending "L,1,2," opens an empty round 3. An
// entry holding just a blank is not empty; it fails as a number instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, RoundListErrors,
    ::testing::Values(BadLine{"L,1|2,1||2", "round 2: empty entry in \"1||2\""},
                      BadLine{"L,|1", "round 1: empty entry"}, BadLine{"L,1|", "round 1: empty entry"},
                      BadLine{"L,1,,3", "round 2: empty field"}, BadLine{"L,1,2,", "round 3: empty field"},
                      BadLine{"L,", "round 1: empty field"}, BadLine{"L,1|2,3|x", "round 2 不是整数：\"x\""},
                      BadLine{"L,1| |2", "round 1 不是整数"}, BadLine{"L,1.5", "round 1 不是整数"}));
