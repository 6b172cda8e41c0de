/*
 * Writes moster.csv into a temporary folder, has PeopleData read it and checks the two maps it
 * fills, peoplename and peopleattribute. Records are generated, so a test names just the id, the
 * name and the number of values it cares about. Two parameterised suites build on the same
 * fixture: one feeds records that must be refused with their line and reason, the other tries both
 * ends of each attribute's range and one step beyond.
 */
#include "data/people_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/data_error.h"
#include "engine/context.h"
#include "support/temp_dir.h"

static const std::string kHeaders = "id,name,hp\n编号,名称,生命\n";

// A record with `count` attribute values first, first + 1, ...
static std::string Row(const std::string& id, const std::string& name, int count, int first = 1) {
  // Row("8", "张飞", 3) gives "8,张飞,1,2,3". No line break is added, so tests that need several
  // records join them with one.
  std::string row = id + "," + name;
  for (int k = 0; k < count; ++k) row.append(",").append(std::to_string(first + k));
  return row;
}

class PeopleDataTest : public ::testing::Test {
 protected:
  PeopleDataTest() { ctx.SetDataRoot(dir.path()); }

  void WriteFile(const std::string& records) { dir.Write("moster.csv", kHeaders + records); }

  TempDir dir;
  Context ctx;
  ContextScope scope{ctx};
  // Initialised after scope, so GetInstance runs with this test's context in place. Keep the
  // members in this order.
  PeopleData& people = PeopleData::GetInstance();
};

TEST_F(PeopleDataTest, ReadsNamesExactlyAndEveryAttributeInOrder) {
  // Blanks inside and around the name must survive, while those around -3 must not stop it from
  // being read as a number.
  WriteFile(Row("7", " 关 羽 ", 16, 100) + "\n" + Row(" -3 ", "黄巾力士", 18, 1));
  people.ReadMosterList();

  EXPECT_EQ(people.GetPeopleName(7), " 关 羽 ");
  EXPECT_EQ(people.GetPeopleName(-3), "黄巾力士");
  AttrList expected;
  for (int k = 0; k < 16; ++k) expected.push_back(100 + k);
  EXPECT_EQ(people.GetPeopleAttr(7), expected);
  // Values past index 15 are carried along.
  ASSERT_EQ(people.GetPeopleAttr(-3).size(), 18u);
  EXPECT_EQ(people.GetPeopleAttr(-3)[17], 18);
  EXPECT_EQ(people.peoplename.size(), 2u);
}

TEST_F(PeopleDataTest, AttributesAreTheTablesOwnList) {
  WriteFile(Row("7", "关羽", 16));
  people.ReadMosterList();
  // Compares addresses: the getter returns a reference into the map, not a copy of the list.
  EXPECT_EQ(&people.GetPeopleAttr(7), &people.peopleattribute.at(7));
}

TEST_F(PeopleDataTest, UnknownIdsAreReportedNotInvented) {
  WriteFile(Row("7", "关羽", 16));
  people.ReadMosterList();
  EXPECT_TRUE(people.HasPeople(7));
  EXPECT_FALSE(people.HasPeople(8));
  EXPECT_THROW(people.GetPeopleName(8), std::out_of_range);
  EXPECT_THROW(people.GetPeopleAttr(8), std::out_of_range);
}

TEST_F(PeopleDataTest, RereadingReplacesTheTables) {
  WriteFile(Row("7", "关羽", 16) + "\n" + Row("8", "张飞", 16));
  people.ReadMosterList();
  // Merging the files would leave 7 behind, and keeping the earlier entry would leave 张飞 under 8.
  WriteFile(Row("8", "翼德", 16, 50));
  people.ReadMosterList();
  EXPECT_FALSE(people.HasPeople(7));
  EXPECT_EQ(people.peoplename.count(7), 0u);
  EXPECT_EQ(people.GetPeopleName(8), "翼德");
  EXPECT_EQ(people.GetPeopleAttr(8)[0], 50);
}

TEST_F(PeopleDataTest, AFailedReadKeepsTheTablesItHad) {
  WriteFile(Row("7", "关羽", 16));
  people.ReadMosterList();
  // These have to be copies; references would follow the maps and compare equal whatever the
  // failed read did.
  const auto names = people.peoplename;
  const auto attributes = people.peopleattribute;

  // The bad record comes after a good one that must not slip in.
  WriteFile(Row("9", "赵云", 16) + "\n" + Row("10", "马超", 15));
  EXPECT_THROW(people.ReadMosterList(), DataError);
  EXPECT_EQ(people.peoplename, names);
  EXPECT_EQ(people.peopleattribute, attributes);

  // The second way to fail is a file that is gone, which must not empty the tables either.
  std::filesystem::remove(dir / "moster.csv");
  EXPECT_THROW(people.ReadMosterList(), DataError);
  EXPECT_EQ(people.peoplename, names);
  EXPECT_EQ(people.peopleattribute, attributes);
}

struct BadRecords {
  const char* what;
  std::string records;  // after the two header lines
  int line;             // 1-based line of the file
  std::string fragment;
  friend void PrintTo(const BadRecords& c, std::ostream* out) { *out << c.what; }
};

// Adds WithParamInterface to the fixture; TestWithParam would bring in a second ::testing::Test
// base.
class PeopleDataErrors : public PeopleDataTest, public ::testing::WithParamInterface<BadRecords> {};

TEST_P(PeopleDataErrors, NameTheFileTheLineAndTheFault) {
  const BadRecords& c = GetParam();
  WriteFile(c.records);
  try {
    people.ReadMosterList();
    FAIL() << "accepted " << c.what;
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "moster.csv");
    EXPECT_EQ(e.line(), c.line);
    const std::string what = e.what();
    // The prefix stops after the line number, so these cases leave the column unchecked.
    EXPECT_EQ(what.rfind("moster.csv:" + std::to_string(c.line) + ":", 0), 0u) << what;
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, PeopleDataErrors,
    ::testing::Values(
        BadRecords{"fifteen values", Row("7", "关羽", 15), 3, "needs 16 attribute values, has 15"},
        BadRecords{"short second record", Row("7", "关羽", 16) + "\n" + Row("8", "张飞", 3), 4,
                   "needs 16 attribute values, has 3"},
        BadRecords{"trailing line break", Row("7", "关羽", 16) + "\n", 4, "needs 16 attribute values, has 0"},
        BadRecords{"id only", "7", 3, "has 0"},
        BadRecords{"id not a number", Row("7a", "关羽", 16), 3, "id 不是整数：\"7a\""},
        BadRecords{"empty id", Row("", "关羽", 16), 3, "id 不是整数"},
        BadRecords{"attribute not a number", "7,关羽,1,2,3,4,1.5,6,7,8,9,10,11,12,13,14,15,16", 3,
                   "attribute 4 不是整数：\"1.5\""},
        BadRecords{"empty extra value", Row("7", "关羽", 16) + ",", 3, "attribute 16 不是整数"},
        BadRecords{"attribute out of range", Row("7", "关羽", 16) + ",2147483648", 3, "attribute 16 超出整数范围"},
        BadRecords{"duplicate id", Row("7", "关羽", 16) + "\n" + Row("8", "张飞", 16) + "\n" + Row(" 7", "关羽", 16), 5,
                   "duplicate id 7, already on line 3"}));

// A plain record with attribute `index` set to `value`.
static std::string RowWith(int index, int64_t value) {
  // The other fifteen attributes hold their position plus one, which lies inside each range listed
  // below, so only the value under test can be refused.
  std::string row = "7,关羽";
  for (int k = 0; k < 16; ++k) row += "," + std::to_string(k == index ? value : k + 1);
  return row;
}

struct AttrBound {
  int index;
  int64_t lowest, highest;  // the range's ends, both accepted
};
void PrintTo(const AttrBound& c, std::ostream* out) { *out << "attribute " << c.index; }

class PeopleDataRanges : public PeopleDataTest, public ::testing::WithParamInterface<AttrBound> {};

TEST_P(PeopleDataRanges, TakeTheRangesEndsAndRefuseOneBeyondNamingTheColumn) {
  const AttrBound& c = GetParam();
  for (int64_t value : {c.lowest, c.highest}) {
    WriteFile(RowWith(c.index, value));
    ASSERT_NO_THROW(people.ReadMosterList()) << value;
    EXPECT_EQ(people.GetPeopleAttr(7)[static_cast<size_t>(c.index)], value);
  }
  for (int64_t value : {c.lowest - 1, c.highest + 1}) {
    WriteFile(RowWith(c.index, value));
    try {
      people.ReadMosterList();
      FAIL() << "accepted " << value;
    } catch (const DataError& e) {
      EXPECT_EQ(e.line(), 3);
      // Columns count from 1, and the id and name take the first two: attribute 0 is in column 3
      // and attribute 15 in column 18.
      EXPECT_EQ(e.column(), c.index + 3);
      EXPECT_NE(e.message().find("attribute " + std::to_string(c.index) + " 须在"), std::string::npos) << e.what();
    }
  }
}

// Attribute 0 is the one whose range leaves out zero: its lowest value is 1, so the step below
// tries 0 itself.
INSTANTIATE_TEST_SUITE_P(Attributes, PeopleDataRanges,
                         ::testing::Values(AttrBound{0, 1, 10'000'000}, AttrBound{1, 0, 1'000'000},
                                           AttrBound{2, -1'000'000, 1'000'000}, AttrBound{3, -1'000'000, 1'000'000},
                                           AttrBound{4, -1000, 1000}, AttrBound{5, 0, 100'000},
                                           AttrBound{6, 0, 100'000}, AttrBound{7, 0, 100'000}, AttrBound{8, 0, 100'000},
                                           AttrBound{9, -1000, 1000}, AttrBound{10, -1000, 1000},
                                           AttrBound{11, 0, 100'000}, AttrBound{12, 0, 10'000'000},
                                           AttrBound{13, -10'000, 10'000}, AttrBound{14, -10'000, 10'000},
                                           AttrBound{15, -10'000, 10'000}));

// The values past the sixteen are never read: any integer loads.
TEST_F(PeopleDataTest, ExtraValuesTakeAnyInteger) {
  // The extras are the two ends of a 32-bit int, the limit that still holds from index 16 on.
  WriteFile(Row("7", "关羽", 16) + ",-2147483648,2147483647");
  people.ReadMosterList();
  EXPECT_EQ(people.GetPeopleAttr(7).back(), 2147483647);
}
