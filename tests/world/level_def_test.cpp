/*
 * Checks what ReadLevel makes of the map, wave and scaling files, and where it places the blame
 * when one is faulty. ReadWith writes the files to a temporary directory, selects a level under a
 * fresh Context and returns the LevelDef by value, so the result outlives both. The good cases
 * compare the parsed fields; the fault cases spoil one text and compare the file, line, column and
 * message of the DataError.
 */
#include "world/level_def.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/data_error.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "progress/player_data.h"
#include "support/level_files.h"

namespace {
using Rounds = std::vector<std::vector<int32_t>>;

LevelDef ReadWith(const LevelFiles& files, int level = 1) {
  TempDir dir;
  WriteLevelFiles(dir, files);
  // Stores the map under the number of the level asked for, so a test can read level 2 with the
  // same map.
  dir.Write("maps/map" + std::to_string(level) + ".csv", files.map);
  Context context;
  ContextScope scope(context);
  context.SetDataRoot(dir.path());
  PlayerData::GetInstance().SetNowLevel(level);
  PeopleData::GetInstance().ReadMosterList();
  return ReadLevel();
}

struct BadData {
  const char* what;
  std::function<void(LevelFiles&)> spoil;
  const char* file;
  int line;
  // Counted from 1 with the row label as column 1; 0 when the fault belongs to a whole line or a
  // whole file.
  int column;
  const char* message;  // a fragment of the message
};

void PrintTo(const BadData& c, std::ostream* os) { *os << c.what; }

class LevelDefErrors : public ::testing::TestWithParam<BadData> {};
}  // namespace

TEST(LevelDef, TheFixtureLevelReadsWhole) {
  const LevelDef def = ReadWith(LevelFiles{});
  // The header line and the label field are counted here, so the grid itself is 2 x 6, which gives
  // the 12 tiles below.
  EXPECT_EQ(def.lines, 3);
  EXPECT_EQ(def.fields, 7);
  EXPECT_EQ(def.starts, std::vector<int>{0});
  EXPECT_EQ(def.ends, std::vector<int>{5});
  // Cell ids are row * 100 + column: 101 is row 1, column 1, and the end 5 is row 0, column 5.
  EXPECT_EQ(def.leader, 101);
  EXPECT_EQ(def.tiles.size(), 12u);
  EXPECT_EQ(def.waves, (Rounds{{1, 1, 1, 1, 1}, {2, 3}}));
  EXPECT_EQ(def.scaling, (Rounds{{100, 100, 100, 100}, {150, 150, 100, 100}}));
}

TEST(LevelDef, EachLevelReadsItsOwnLines) {
  LevelFiles files;
  files.waves = "h\nl1,1\nl2,2,3|3";
  // Level 2 has five numbers in its first round and four in its second; both lists are kept whole,
  // so four is a minimum and not a fixed length.
  files.scaling = "h\nl1,1|2|3|4\nl2,5|6|7|8|9,10|11|12|13";
  const LevelDef def = ReadWith(files, 2);
  EXPECT_EQ(def.waves, (Rounds{{2}, {3, 3}}));
  EXPECT_EQ(def.scaling, (Rounds{{5, 6, 7, 8, 9}, {10, 11, 12, 13}}));
}

// Fields past the last round are read, not used: any list of numbers will do.
TEST(LevelDef, ScalingPastTheLastRoundNeedsNoFourPercentages) {
  LevelFiles files;
  // Adds two fields to the fixture's two rounds, one with a single number and one with two. Both
  // are short of four, yet all four fields are kept.
  files.scaling += ",100,1|2";
  EXPECT_EQ(ReadWith(files).scaling.size(), 4u);
}

TEST_P(LevelDefErrors, NameTheFileTheLineTheColumnAndTheFault) {
  LevelFiles files;
  GetParam().spoil(files);
  try {
    ReadWith(files);
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), GetParam().file);
    EXPECT_EQ(e.line(), GetParam().line);
    EXPECT_EQ(e.column(), GetParam().column);
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDefErrors,
    ::testing::Values(
        BadData{"no leader", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,5,5,4"; }, "maps/map1.csv", 0, 0,
                "地图（2 行 3 列）没有主公格"},
        BadData{"two leaders", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,6,6,4"; }, "maps/map1.csv", 3, 3,
                "第二个主公格（第一个在第 1 行第 0 列）"},
        BadData{"no start", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,3,3,2\nr1,5,6,4"; }, "maps/map1.csv", 0, 0,
                "出怪口"},
        BadData{"no end", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,3\nr1,5,6,4"; }, "maps/map1.csv", 0, 0, "终点"},
        BadData{"row longer than the first", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,5,6,4,4"; },
                "maps/map1.csv", 3, 0, "比第一行"},
        BadData{"end out of reach", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,4,2\nr1,5,6,4"; }, "maps/map1.csv", 2, 2,
                "出怪口（第 0 行第 0 列）走不到终点（第 0 行第 2 列，第 2 行第 4 栏）"},
        BadData{"second start out of reach", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,6,4,4\nr2,1,4,0"; },
                "maps/map1.csv", 4, 2, "出怪口（第 2 行第 0 列）走不到终点"},
        BadData{"wave id unknown", [](LevelFiles& f) { f.waves = "h\nl1,1|9,2"; }, "levelmoster.csv", 2, 2,
                "敌人 9 不在"},
        BadData{"level without waves", [](LevelFiles& f) { f.waves = "h"; }, "levelmoster.csv", 2, 0, "没有波次"},
        BadData{"level line with only its label", [](LevelFiles& f) { f.waves = "h\n第1关"; }, "levelmoster.csv", 2, 0,
                "只有名字"},
        BadData{"malformed wave number", [](LevelFiles& f) { f.waves = "h\nl1,1,1|x"; }, "levelmoster.csv", 2, 3, "x"},
        BadData{"round without scaling", [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|100"; },
                "mosterleaveattr.csv", 2, 0, "成长数值"},
        BadData{"scaling short of four", [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|100,150|150|100"; },
                "mosterleaveattr.csv", 2, 3, "需要 4 个百分比，只有 3 个"},
        BadData{"scaling past a hundredfold",
                [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|100,100|10001|100|100"; }, "mosterleaveattr.csv", 2,
                3, "第 2 波的第 2 个百分比须在 0 到 10000 之间，这里是 10001"},
        BadData{"negative scaling", [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|-1,100|100|100|100"; }, "mosterleaveattr.csv", 2,
                2, "第 1 波的第 4 个百分比"},
        BadData{"unused scaling not a number", [](LevelFiles& f) { f.scaling += ",1|x"; }, "mosterleaveattr.csv", 2, 4,
                "x"}));
