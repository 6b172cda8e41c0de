/*
 * Feeds CheckLevel level files with one fault at a time and checks the DataError it throws. Each
 * case starts from the default LevelFiles and spoils one text; CheckWith then writes the files to
 * a temporary directory and checks them under a fresh Context. The default files must pass, so an
 * error in a fault case comes from the spoiled text.
 */
#include "world/level_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/data_error.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "progress/player_data.h"
#include "support/level_files.h"

namespace {
struct BadData {
  const char* what;
  std::function<void(LevelFiles&)> spoil;
  const char* file;
  int line;
  const char* message;  // a fragment of the message
};

void PrintTo(const BadData& c, std::ostream* os) { *os << c.what; }

class LevelCheckTest : public ::testing::TestWithParam<BadData> {};

void CheckWith(const LevelFiles& files) {
  TempDir dir;
  WriteLevelFiles(dir, files);
  Context context;
  ContextScope scope(context);
  // The root has to be set before anything is read from it, and the enemy list has to be loaded
  // before CheckLevel can tell that id 9 is unknown.
  context.SetDataRoot(dir.path());
  PlayerData::GetInstance().SetNowLevel(1);
  PeopleData::GetInstance().ReadMosterList();
  CheckLevel();
}
}  // namespace

TEST(LevelCheck, TheFixtureLevelPasses) { EXPECT_NO_THROW(CheckWith(LevelFiles{})); }

TEST_P(LevelCheckTest, NamesTheFileTheLineAndTheFault) {
  LevelFiles files;
  GetParam().spoil(files);
  try {
    CheckWith(files);
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), GetParam().file);
    EXPECT_EQ(e.line(), GetParam().line);
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelCheckTest,
    ::testing::Values(
        BadData{"no leader", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,5,5,4"; }, "maps/map1.csv", 0, "主公格"},
        BadData{"two leaders", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,6,6,4"; }, "maps/map1.csv", 3,
                "第二个主公格"},
        BadData{"no start", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,3,3,2\nr1,5,6,4"; }, "maps/map1.csv", 0, "出怪口"},
        BadData{"no end", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,3\nr1,5,6,4"; }, "maps/map1.csv", 0, "终点"},
        BadData{"row longer than the first", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,3,2\nr1,5,6,4,4"; },
                "maps/map1.csv", 3, "比第一行"},
        BadData{"end out of reach", [](LevelFiles& f) { f.map = "h,0,1,2\nr0,1,4,2\nr1,5,6,4"; }, "maps/map1.csv", 0,
                "走不到终点"},
        BadData{"wave id unknown", [](LevelFiles& f) { f.waves = "h\nl1,1|9,2"; }, "levelmoster.csv", 2,
                "敌人 9 不在"},
        BadData{"level without waves", [](LevelFiles& f) { f.waves = "h"; }, "levelmoster.csv", 2, "没有波次"},
        BadData{"malformed wave number", [](LevelFiles& f) { f.waves = "h\nl1,1|x,2"; }, "levelmoster.csv", 2, "x"},
        BadData{"round without scaling", [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|100"; },
                "mosterleaveattr.csv", 2, "成长数值"},
        BadData{"scaling short of four", [](LevelFiles& f) { f.scaling = "h\nl1,100|100|100|100,150|150|100"; },
                "mosterleaveattr.csv", 2, "4"}));
