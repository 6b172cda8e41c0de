/*
 * Checks how LocalData turns a table or map file into lines of text and how ParseInt turns one
 * field into a number. Each file test writes its input under a temporary data root, loads it by
 * type name or level through LocalData::_Instance(), and compares the lines left in _infoDatas.
 * Those lines are replaced by the next load, so the order of writes and reads within a test
 * matters. Bad input must surface as a DataError, whose file, line and column are checked along
 * with its text.
 */
#include "data/local_data.h"

#include <gtest/gtest.h>

#include "data/data_error.h"
#include "engine/context.h"
#include "engine/text.h"
#include "support/temp_dir.h"

class LocalDataTest : public ::testing::Test {
 protected:
  // The body runs once every member is built, so dir already has its path and ctx can take it.
  LocalDataTest() { ctx.SetDataRoot(dir.path()); }

  // Returns a copy of the lines, so a result kept by a test survives the next load.
  std::vector<std::string> Read(const std::string& type) {
    LocalData::_Instance().InitInfo(type);
    return LocalData::_Instance()._infoDatas;
  }
  std::vector<std::string> ReadMap(int32_t level) {
    LocalData::_Instance().InitMap(level);
    return LocalData::_Instance()._infoDatas;
  }

  // Order matters: scope refers to ctx, so ctx is built before it and destroyed after it.
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
};

using Lines = std::vector<std::string>;

TEST_F(LocalDataTest, CarriageReturnsAndQuotesAreRemovedBeforeSplitting) {
  dir.Write("moster.csv", "id,name\r\n\"7\",\"关羽\"\r\n1001, 8 \r\n");
  const Lines crlf = Read("moster");
  dir.Write("moster.csv", "id,name\n7,关羽\n1001, 8 \n");
  EXPECT_EQ(Read("moster"), crlf);
  // Three line ends give four entries, the last one empty. The blanks around 8 stay, as trimming
  // is left to ParseInt.
  EXPECT_EQ(crlf, (Lines{"id,name", "7,关羽", "1001, 8 ", ""}));
  EXPECT_EQ(ParseInt(crlf[1].substr(0, crlf[1].find(',')), "moster.csv", 2, 1, "id"), 7);
}

TEST_F(LocalDataTest, EmptyLinesAreKept) {
  dir.Write("levelmoster.csv", "head\n\n1|2\n\n");
  // Four line ends make five entries, so an entry's index still tells its line in the file. An
  // empty file gives one empty line, not none.
  EXPECT_EQ(Read("levelmoster"), (Lines{"head", "", "1|2", "", ""}));
  dir.Write("levelmoster.csv", "");
  EXPECT_EQ(Read("levelmoster"), (Lines{""}));
}

TEST_F(LocalDataTest, EachTypeReadsItsOwnFile) {
  for (const char* type : {"moster", "mosterleaveattr", "levelmoster", "cardchoose", "combattr"}) {
    // The content is the type's own name, so a read from another type's file would show up as the
    // wrong text.
    dir.Write(std::string(type) + ".csv", type);
    EXPECT_EQ(Read(type), (Lines{type}));
    EXPECT_EQ(LocalData::_Instance()._infoPath, std::string(type) + ".csv");
  }
}

TEST_F(LocalDataTest, MapFileIsNamedAfterItsLevelWithoutLeadingZeros) {
  dir.Write("maps/map3.csv", "three");
  dir.Write("maps/map12.csv", "twelve");
  // A decoy: padding level 12 to three digits would read "wrong" here.
  dir.Write("maps/map012.csv", "wrong");
  EXPECT_EQ(ReadMap(12), (Lines{"twelve"}));
  EXPECT_EQ(LocalData::_Instance()._infoPath, "maps/map12.csv");
  EXPECT_EQ(ReadMap(3), (Lines{"three"}));
}

TEST_F(LocalDataTest, AMissingFileIsADataErrorNamingItsPath) {
  dir.Write("moster.csv", "old");
  // Fills _infoDatas first, so the final check shows that the failed load emptied it rather than
  // leaving the old table.
  Read("moster");
  try {
    ReadMap(3);
    FAIL() << "read a missing map";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "maps/map3.csv");
    EXPECT_EQ(e.line(), 0);
    EXPECT_EQ(std::string(e.what()).rfind("maps/map3.csv: ", 0), 0u) << e.what();
  }
  EXPECT_TRUE(LocalData::_Instance()._infoDatas.empty());
}

TEST_F(LocalDataTest, TypeNamesAreExact) {
  // Both spellings exist on a case-sensitive file system, so "Moster" is refused for its name and
  // not for want of a file.
  dir.Write("moster.csv", "x");
  dir.Write("Moster.csv", "x");
  for (const char* type : {"Moster", "moster.csv", "", "maps", "map"}) EXPECT_THROW(Read(type), DataError) << type;
}

struct ParseCase {
  const char* field;
  std::optional<int> value;  // nothing: the field is rejected
  friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.field << '"'; }
};

class ParseIntCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntCases, ReadsSignedDecimalsWithBlanksAround) {
  const ParseCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(ParseInt(c.field, "f.csv", 2, 3, "攻击"), *c.value);
    return;
  }
  try {
    // Reached only by cases without a value. If ParseInt returns, FAIL records it and leaves the
    // test.
    ParseInt(c.field, "moster.csv", 5, 3, "攻击");
    FAIL() << "accepted \"" << c.field << "\"";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "moster.csv");
    EXPECT_EQ(e.line(), 5);
    EXPECT_EQ(e.column(), 3);
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("moster.csv:5:3: 攻击", 0), 0u) << what;
    // The message quotes the field in its Printable form, so the search has to convert it in the
    // same way.
    EXPECT_NE(what.find("\"" + Printable(c.field) + "\""), std::string::npos) << what;
  }
}

// Both ends of the 32-bit range are accepted and the numbers one past them refused. The lowest is
// written as -2147483647 - 1 because 2147483648 does not fit an int. Blanks and tabs may surround
// a number, but a line feed may not.
INSTANTIATE_TEST_SUITE_P(Fields, ParseIntCases,
                         ::testing::Values(ParseCase{" 7", 7}, ParseCase{"-3", -3}, ParseCase{"+4", 4},
                                           ParseCase{"\t12 \t", 12}, ParseCase{"007", 7},
                                           ParseCase{"2147483647", 2147483647},
                                           ParseCase{"-2147483648", -2147483647 - 1}, ParseCase{"7a", {}},
                                           ParseCase{"", {}}, ParseCase{"  ", {}}, ParseCase{"1.5", {}},
                                           ParseCase{"99999999999", {}}, ParseCase{"2147483648", {}},
                                           ParseCase{"-2147483649", {}}, ParseCase{"-", {}}, ParseCase{"- 3", {}},
                                           ParseCase{"+-3", {}}, ParseCase{"1 2", {}}, ParseCase{"0x10", {}},
                                           ParseCase{"\n7", {}}));

// Names and everything shown or dumped from the tables must be UTF-8.
TEST_F(LocalDataTest, TextThatIsNotUtf8IsRefusedAtItsLineAndField) {
  dir.Write("moster.csv", "id,name\n7,关羽\n8,\xB9\xD8\xD3\xF0,1");
  try {
    Read("moster");
    FAIL() << "read GBK text";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "moster.csv");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 2);
    EXPECT_NE(e.message().find("不是 UTF-8"), std::string::npos) << e.what();
  }
}

// A field echoed in a message never carries control bytes or a megabyte to the terminal.
TEST(ParseIntMessages, EscapeAndCutTheField) {
  try {
    ParseInt("\x1b[2J" + std::string(1'000'000, '9'), "moster.csv", 3, 4, "攻击");
    FAIL();
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_LT(what.size(), 200u) << what;
    EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
    // The escape byte is spelled out as the four characters \x1B, and the start of the field
    // survives the cut.
    EXPECT_NE(what.find("\\x1B[2J999"), std::string::npos) << what;
  }
}
