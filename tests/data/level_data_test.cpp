#include "data/level_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/data_error.h"
#include "engine/context.h"
#include "progress/player_data.h"
#include "support/temp_dir.h"

using Rounds = std::vector<std::vector<int32_t>>;

class LevelDataTest : public ::testing::Test {
 protected:
  LevelDataTest() { ctx.SetDataRoot(dir.path()); }

  void WriteFile(const std::string& levelLines) { dir.Write("mosterleaveattr.csv", "关卡,第1波,第2波\n" + levelLines); }
  const Rounds& Read(int32_t level) {
    PlayerData::GetInstance().SetNowLevel(level);
    levels.ReadLevelAttr();
    return levels.levelattr;
  }

  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  LevelData& levels = LevelData::GetInstance();
};

TEST_F(LevelDataTest, EachRoundIsOneListOfItsLevelsLine) {
  WriteFile("第1关,7|8|9|10,100|105|110|115|99\n第2关,200|201|202|203");
  EXPECT_EQ(Read(1), (Rounds{{7, 8, 9, 10}, {100, 105, 110, 115, 99}}));
  EXPECT_EQ(levels.GetNowleverAttr(1), (std::vector<int32_t>{7, 8, 9, 10}));
  EXPECT_EQ(levels.GetNowleverAttr(2).size(), 5u);
}

TEST_F(LevelDataTest, ALaterLaunchDescribesOnlyItsOwnLevel) {
  WriteFile("第1关,100|100|100|100,110|110|110|110\n第2关,150|140|130|120");
  Read(1);
  Read(2);
  EXPECT_EQ(levels.GetNowleverAttr(1), (std::vector<int32_t>{150, 140, 130, 120}));
  EXPECT_EQ(levels.levelattr.size(), 1u);
}

TEST_F(LevelDataTest, ALevelWithoutALineHasNoRounds) {
  WriteFile("第1关,100|100|100|100\n\n第3关,100|100|100|100\n");
  for (int32_t level : {2, 4, 5, 99, 0, -1}) {
    Read(1);
    ASSERT_EQ(levels.levelattr.size(), 1u);
    EXPECT_TRUE(Read(level).empty()) << "level " << level;
  }
}

TEST_F(LevelDataTest, RoundsOutsideTheLevelAreRefused) {
  WriteFile("第1关,100|100|100|100,110|110|110|110");
  Read(1);
  for (int32_t round : {0, -1, 3}) EXPECT_THROW(levels.GetNowleverAttr(round), std::out_of_range) << round;
  Read(2);
  EXPECT_THROW(levels.GetNowleverAttr(1), std::out_of_range);
}

struct BadLevel {
  std::string line;
  std::string fragment;
  friend void PrintTo(const BadLevel& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class LevelDataErrors : public LevelDataTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(LevelDataErrors, NameTheFileTheLineAndTheRoundAndLeaveNoRounds) {
  const BadLevel& c = GetParam();
  WriteFile("第1关,100|100|100|100\n第2关,100|100|100|100\n" + c.line);
  Read(1);
  try {
    Read(3);
    FAIL() << "accepted \"" << c.line << "\"";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "mosterleaveattr.csv");
    EXPECT_EQ(e.line(), 4);
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("mosterleaveattr.csv:4: ", 0), 0u) << what;
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
  }
  EXPECT_TRUE(levels.levelattr.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, LevelDataErrors,
                         ::testing::Values(BadLevel{"第3关,100", "round 1: needs 4 percentages, has 1"},
                                           BadLevel{"第3关,1|2|3|4,1|2|3", "round 2: needs 4 percentages, has 3"},
                                           BadLevel{"第3关,1|2|3|4,1||2|3|4", "round 2: empty entry"},
                                           BadLevel{"第3关,1|2|3|4,", "round 2: empty field"},
                                           BadLevel{"第3关,1|2|x|4", "round 1 不是整数：\"x\""}));

TEST_F(LevelDataTest, AMissingFileLeavesNoRounds) {
  WriteFile("第1关,100|100|100|100");
  Read(1);
  std::filesystem::remove(dir / "mosterleaveattr.csv");
  EXPECT_THROW(Read(1), DataError);
  EXPECT_TRUE(levels.levelattr.empty());
}
