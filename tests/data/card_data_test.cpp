/*
 * Checks how the combo and general tables are read from CSV into CardData, and how faults in them
 * are reported. ReadCombAttr has to run before ReadCombMessage, because each general names a
 * faction and a troop combo that must already be known. The fixture writes both tables into a
 * temporary folder, and the tests either compare the resulting records or expect a DataError
 * carrying file, line and message. Another rule is that a failed read leaves the earlier records
 * in place.
 */
#include "data/card_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data_error.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

class CardDataTest : public ::testing::Test {
 protected:
  CardDataTest() { ctx.SetDataRoot(dir.path()); }

  // The character table has rows for generals 1001 and 1002.
  void Write(const std::vector<std::string>& combattr, const std::vector<std::string>& cardchoose) {
    LoadGeneralRows(dir, 2);
    dir.Write("combattr.csv", JoinLines(combattr));
    dir.Write("cardchoose.csv", JoinLines(cardchoose));
  }
  // The order is required: the general reader checks its combo ids against what the first call has
  // loaded.
  void Read() {
    cards.ReadCombAttr();
    cards.ReadCombMessage();
  }

  // The declaration order is needed: the context has to be made current by the scope before
  // GetInstance is called for cards.
  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  CardData& cards = CardData::GetInstance();
};

TEST_F(CardDataTest, AComboRecordIsItsValuesFollowedByItsRow) {
  std::vector<std::string> combos = CombattrLines({{213, {1, {2, 0, 0}, {30, 0, 0}}}});
  // Blanks around a number are accepted in this table, so " 3 " reads as 3.
  combos[2] = "101, 3 ,2,4,6,10,20,-30";
  Write(combos, {"h", "1001,101,201,0,1"});
  Read();

  // A record is the seven values after the id, followed by the combo's row counted from 0. Combo
  // 101 is on row 0 and 213, the last of 23, on row 22.
  EXPECT_EQ(cards.GetComboList(101), (std::vector<int32_t>{3, 2, 4, 6, 10, 20, -30, 0}));
  EXPECT_EQ(cards.GetComboList(213), (std::vector<int32_t>{1, 2, 0, 0, 30, 0, 0, 22}));
  // GetNum gives the row as well: 201 follows the ten combos 101 to 110, which take rows 0 to 9.
  EXPECT_EQ(cards.GetNum(201), 10);
  EXPECT_EQ(cards.GetComboID(), std::vector<int32_t>(CardData::kComboIds.begin(), CardData::kComboIds.end()));
  EXPECT_EQ(cards.nowcombnum, std::vector<int32_t>(23, 0));
  EXPECT_EQ(cards.GetComboLevel(), std::vector<int32_t>(23, 0));
}

TEST_F(CardDataTest, AGeneralRecordKeepsEveryColumnAfterTheIdInFileOrder) {
  Write(CombattrLines({}), {"h", "1002,102,213,0,4", "1001,101,201,1,2,7,-8"});
  Read();
  // The ids keep the order of the file and are not sorted, so 1002 comes first.
  EXPECT_EQ(cards.GetGenList(), (std::vector<int32_t>{1002, 1001}));
  // The id is left out of the record, and columns past the fifth are kept too, including negative
  // ones.
  EXPECT_EQ(cards.GetGenerCombo(1001), (std::vector<int32_t>{101, 201, 1, 2, 7, -8}));
  EXPECT_EQ(cards.GetGenerCombo(1002), (std::vector<int32_t>{102, 213, 0, 4}));
  EXPECT_EQ(cards.hasgener, (std::vector<int32_t>{0, 0}));
}

TEST_F(CardDataTest, TheFirstRunGeneralsAreExactlyTheOnesFlaggedOne) {
  // Windows line ends and quotes are cleaned before the flag is compared.
  LoadGeneralRows(dir, 5);
  dir.Write("combattr.csv", JoinLines(CombattrLines({})));
  dir.Write(
      "cardchoose.csv",
      "h\r\n1001,101,201,1,1\r\n1002,101,201, 1,1\r\n1003,101,201,2,1\r\n1004,101,201,\"1\",1\r\n1005,101,201,0,1");
  Read();
  // The flag is compared as text: 1001 has a plain 1, and 1004 matches once its quotes are
  // removed. The leading blank in 1002's flag makes it differ, and 2 and 0 do not count.
  EXPECT_EQ(cards.GetFirstRunList(), (std::vector<int32_t>{1001, 1004}));
  EXPECT_FALSE(ctx.store().HasKey("GenerInit")) << "the roster unlocks them, not the reader";
}

TEST_F(CardDataTest, TheGeneralTableNeedsTheComboTableFirst) {
  Write(CombattrLines({}), {"h", "1001,101,201,1,1"});
  try {
    cards.ReadCombMessage();
    FAIL() << "read generals without combos";
  } catch (const DataError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("faction combo 101 is not a faction combo"), std::string::npos) << e.what();
  }
}

TEST_F(CardDataTest, AFailedReadKeepsWhatWasReadAndUnlocksNothing) {
  const std::vector<std::string> combos = CombattrLines({{101, {1, {2, 0, 0}, {5, 0, 0}}}});
  // The general table fails on its last line, after two flagged generals.
  const std::vector<std::string> badGenerals = {"h", "1001,101,201,1,1", "1002,102,202,1,1", "1003,102,202,1,x"};
  // Two generals precede the bad line, so a reader that stored or unlocked as it went along would
  // leave traces of them.
  Write(combos, badGenerals);
  cards.ReadCombAttr();
  EXPECT_THROW(cards.ReadCombMessage(), DataError);
  EXPECT_TRUE(cards.generalcomb.empty());
  EXPECT_FALSE(ctx.store().HasKey("generunlock1001"));
  EXPECT_FALSE(ctx.store().HasKey("GenerInit"));

  Write(combos, {"h", "1001,101,201,0,1"});
  cards.ReadCombMessage();
  // Owning the general raises the count of its faction combo to 1, which gives the second half of
  // the test something to lose.
  cards.AddGener(1001);
  // Copies, not references, so the later comparison is with the state before the failed reads.
  const auto combattr = cards.combattr;
  const auto generals = cards.generalcomb;

  std::vector<std::string> badCombos = CombattrLines({});
  // The last combo is one field short, so the 22 rows before it are fine when the reading fails.
  badCombos.back() = "213,1,2,0,0,30,0";
  Write(badCombos, badGenerals);
  EXPECT_THROW(cards.ReadCombAttr(), DataError);
  EXPECT_EQ(cards.combattr, combattr);
  // The counts of combos and owned generals must survive as well, not just the tables.
  EXPECT_EQ(cards.GetOneComboNum(101), 1);
  EXPECT_THROW(cards.ReadCombMessage(), DataError);
  EXPECT_EQ(cards.generalcomb, generals);
  EXPECT_EQ(cards.GetGenNum(1001), 1);
}

struct BadTables {
  // May contain spaces, since the suite is set up without a name generator and its tests are
  // numbered.
  const char* what;
  // Receives the lines of two valid tables and edits them in place, so each case holds just its
  // own fault.
  std::function<void(std::vector<std::string>& combos, std::vector<std::string>& cards)> change;
  std::string file;
  int line;  // 1-based line of the file, 0 for the whole file
  // Searched for within the message, so the rest of the wording is free to differ.
  std::string fragment;
  friend void PrintTo(const BadTables& c, std::ostream* out) { *out << c.what; }
};

// Combines the fixture with the parameter, so each case starts from freshly written tables.
class CardDataErrors : public CardDataTest, public ::testing::WithParamInterface<BadTables> {};

TEST_P(CardDataErrors, NameTheFileTheLineAndTheFault) {
  const BadTables& c = GetParam();
  std::vector<std::string> combos = CombattrLines({});
  std::vector<std::string> generals = {"h", "1001,101,201,1,1", "1002,110,213,0,4"};
  c.change(combos, generals);
  Write(combos, generals);
  try {
    Read();
    // FAIL returns from the test at once when a faulty table is accepted.
    FAIL() << "accepted " << c.what;
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
  }
}

using Lines = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Tables, CardDataErrors,
    ::testing::Values(
        BadTables{"seven combo fields", [](Lines& c, Lines&) { c[2] = "101,3,1,2,3,10,20"; }, "combattr.csv", 3,
                  "needs 8 fields, has 7"},
        BadTables{"nine combo fields", [](Lines& c, Lines&) { c[3] += ",0"; }, "combattr.csv", 4,
                  "needs 8 fields, has 9"},
        BadTables{"combo value not a number", [](Lines& c, Lines&) { c[7] = "106,2,2,4,0,10,2x,0"; }, "combattr.csv", 8,
                  "level 2 value 不是整数：\"2x\""},
        BadTables{"combo value past the range", [](Lines& c, Lines&) { c[7] = "106,2,2,4,0,10,100001,0"; },
                  "combattr.csv", 8, "level 2 value 须在 -100000 到 100000 之间，这里是 100001"},
        BadTables{"combos out of order", [](Lines& c, Lines&) { std::swap(c[2], c[3]); }, "combattr.csv", 3,
                  "combo 102 on row 0, expected 101"},
        BadTables{"22 combos", [](Lines& c, Lines&) { c.pop_back(); }, "combattr.csv", 0,
                  "has 22 combos, needs all 23"},
        BadTables{"24 combos", [](Lines& c, Lines&) { c.push_back("214,1,1,0,0,1,0,0"); }, "combattr.csv", 26,
                  "more records than the 23 combos"},
        BadTables{"combo table ends with a line break", [](Lines& c, Lines&) { c.push_back(""); }, "combattr.csv", 26,
                  "empty line"},
        BadTables{"no levels", [](Lines& c, Lines&) { c[4] = "103,0,1,2,3,1,2,3"; }, "combattr.csv", 5,
                  "number of levels must be 1 to 3, is 0"},
        BadTables{"four levels", [](Lines& c, Lines&) { c[4] = "103,4,1,2,3,1,2,3"; }, "combattr.csv", 5, "is 4"},
        BadTables{"nobody needed", [](Lines& c, Lines&) { c[12] = "201,2,0,2,0,1,2,0"; }, "combattr.csv", 13,
                  "level 1 requirement must be at least 1, is 0"},
        BadTables{"requirements not rising", [](Lines& c, Lines&) { c[15] = "204,3,2,2,5,1,2,3"; }, "combattr.csv", 16,
                  "level 2 requirement 2 must be above level 1's 2"},
        BadTables{"four general fields", [](Lines&, Lines& g) { g[1] = "1001,101,201,1"; }, "cardchoose.csv", 2,
                  "needs at least 5 fields, has 4"},
        BadTables{"faction not a number", [](Lines&, Lines& g) { g[2] = "1002,1l0,213,0,4"; }, "cardchoose.csv", 3,
                  "faction combo 不是整数：\"1l0\""},
        BadTables{"extra column not a number", [](Lines&, Lines& g) { g[1] += ",7,x"; }, "cardchoose.csv", 2,
                  "column 6 不是整数"},
        BadTables{"id below the first", [](Lines&, Lines& g) { g[1] = "1000,101,201,1,1"; }, "cardchoose.csv", 2,
                  "general id 1000 outside 1001-1002 (the file has 2 generals)"},
        BadTables{"id gap", [](Lines&, Lines& g) { g[2] = "1003,110,213,0,4"; }, "cardchoose.csv", 3,
                  "general id 1003 outside 1001-1002"},
        BadTables{"duplicate id", [](Lines&, Lines& g) { g.push_back("1001,101,201,1,1"); }, "cardchoose.csv", 4,
                  "duplicate general id 1001, already on line 2"},
        BadTables{"troop as faction", [](Lines&, Lines& g) { g[1] = "1001,201,201,1,1"; }, "cardchoose.csv", 2,
                  "faction combo 201 is not a faction combo"},
        BadTables{"faction as troop", [](Lines&, Lines& g) { g[2] = "1002,110,110,0,4"; }, "cardchoose.csv", 3,
                  "troop combo 110 is not a troop combo"},
        BadTables{"troop past the table", [](Lines&, Lines& g) { g[2] = "1002,110,214,0,4"; }, "cardchoose.csv", 3,
                  "troop combo 214"},
        BadTables{"general without a character row", [](Lines&, Lines& g) { g.push_back("1003,101,201,0,1"); },
                  "cardchoose.csv", 4, "general 1003 has no row in moster.csv"},
        BadTables{"general table ends with a line break", [](Lines&, Lines& g) { g.push_back(""); }, "cardchoose.csv",
                  4, "empty line"},
        BadTables{"no generals", [](Lines&, Lines& g) { g.resize(1); }, "cardchoose.csv", 0, "has no generals"}));

// A skill number outside 1-4 names no skill and does nothing when fired, but the general plays.
TEST_F(CardDataTest, SkillNumbersOutsideTheSkillTableLoad) {
  Write(CombattrLines({}), {"h", "1001,101,201,1,0", "1002,110,213,0,-7"});
  Read();
  // Index 3 of the record is the skill, the fifth column of the file. It is stored as written,
  // with neither 0 nor -7 replaced or refused.
  EXPECT_EQ(cards.GetGenerCombo(1001)[3], 0);
  EXPECT_EQ(cards.GetGenerCombo(1002)[3], -7);
}
