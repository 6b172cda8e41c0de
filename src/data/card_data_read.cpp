// Reading the combo table and the general table into CardData.
#include <string_view>

#include "data/card_data.h"
#include "data/data_error.h"
#include "data/local_data.h"
#include "data/people_data.h"
#include "data/split.h"

// Column names for error messages, in file order; the array's size is also the exact number of
// fields a combo record must have.
static const std::array<const char*, 8> kCombFields = {
    "combo id",      "number of levels", "level 1 requirement", "level 2 requirement", "level 3 requirement",
    "level 1 value", "level 2 value",    "level 3 value"};
// Only the leading columns have names; their number is the minimum for a general's record, which
// may carry more.
static const std::array<const char*, 5> kCardFields = {"general id", "faction combo", "troop combo", "first-run flag",
                                                       "skill number"};
static constexpr size_t kCombFirstRecord = 2;  // two header lines
// A level's value is a flat bonus, a percentage or a time in hundredths of a second.
static constexpr size_t kFirstCombValue = 5;
static constexpr ValueRange kCombValues = {-100'000, 100'000};
static constexpr size_t kCardFirstRecord = 1;  // one header line

static std::string Str(int64_t value) { return std::to_string(value); }

// Most often a line break after the last record, which the loader turns into one more line.
static void RefuseEmptyLine(const std::string& text, const std::string& file, int line) {
  if (text.empty()) throw DataError(file, line, "empty line (no blank lines, and no line break after the last record)");
}

// Levels 1 to 3, and requirements that rise from level to level so that one member more or fewer
// crosses at most one of them.
static void CheckLevels(const std::vector<int32_t>& values, const std::string& file, int line) {
  // The list still starts with the combo id here, so index 1 is the level count and level lv's
  // requirement sits at index lv + 1.
  const int32_t levels = values[1];
  if (levels < 1 || levels > 3) throw DataError(file, line, "number of levels must be 1 to 3, is " + Str(levels));
  if (values[2] < 1) throw DataError(file, line, "level 1 requirement must be at least 1, is " + Str(values[2]));
  // Levels past the count are not compared: with 2 levels, requirements 2, 4, 0 pass because only
  // 4 against 2 is checked.
  for (int32_t lv = 2; lv <= levels; ++lv) {
    if (values[lv + 1] <= values[lv])
      throw DataError(file, line,
                      "level " + Str(lv) + " requirement " + Str(values[lv + 1]) + " must be above level " +
                          Str(lv - 1) + "'s " + Str(values[lv]));
  }
}

// The eight integers of the combo on `row`, checked against the fixed order of the combos.
static std::vector<int32_t> ParseCombLine(const std::string& text, size_t row, const std::string& file, int line) {
  RefuseEmptyLine(text, file, line);
  // Must come before the lookup in kComboIds below, which has no bounds check of its own.
  if (row >= CardData::kComboIds.size())
    throw DataError(file, line, "more records than the " + Str(CardData::kComboIds.size()) + " combos");
  const std::vector<std::string_view> fields = SplitFields(text, ',');
  if (fields.size() != kCombFields.size())
    throw DataError(file, line, "needs " + Str(kCombFields.size()) + " fields, has " + Str(fields.size()));
  std::vector<int32_t> values;
  for (size_t k = 0; k < fields.size(); ++k) {
    const int column = static_cast<int>(k) + 1;
    // The first five fields may be any 32-bit integer at this point, as the id, the level count
    // and the requirements in use are checked below; the three level values are range-checked
    // while parsing.
    values.push_back(k < kFirstCombValue ? ParseInt(fields[k], file, line, column, kCombFields[k])
                                         : ParseIntIn(fields[k], kCombValues, file, line, column, kCombFields[k]));
  }
  // Row 0 must hold 101 and row 10 must hold 201, so the row number alone identifies a combo in
  // the lists kept by row.
  const int32_t expected = CardData::kComboIds[row];
  if (values[0] != expected)
    throw DataError(file, line,
                    "combo " + Str(values[0]) + " on row " + Str(row) + ", expected " + Str(expected) +
                        " (the combos keep a fixed order)");
  CheckLevels(values, file, line);
  return values;
}

// Parses every record into local tables, then replaces the members and zeroes the running counts
// and levels. It has to run before ReadCombMessage, which checks each general against combattr.
void CardData::ReadCombAttr() {
  LocalData& data = LocalData::GetInstance();
  data.InitInfo("combattr");
  const std::string& file = data._infoPath;
  // Read aside and swap in at the end, so a bad file leaves the tables as they were.
  std::map<int32_t, std::vector<int32_t>> records;
  std::map<int32_t, std::array<int32_t, 3>> require;
  std::vector<int32_t> ids;
  for (size_t i = kCombFirstRecord; i < data._infoDatas.size(); ++i) {
    const size_t row = i - kCombFirstRecord;
    std::vector<int32_t> values = ParseCombLine(data._infoDatas[i], row, file, static_cast<int>(i) + 1);
    const int32_t id = values[0];
    // The id becomes the map key and is dropped, which shifts the rest down: index 0 is the level
    // count, 1 to 3 the requirements, 4 to 6 the values, and the row appended next is 7.
    std::vector<int32_t> record(values.begin() + 1, values.end());
    record.push_back(static_cast<int32_t>(row));
    // Taken before the record is moved from on the next line.
    require[id] = {record[1], record[2], record[3]};
    records.emplace(id, std::move(record));
    ids.push_back(id);
  }
  if (ids.size() != kComboIds.size())
    throw DataError(file, 0, "has " + Str(ids.size()) + " combos, needs all " + Str(kComboIds.size()));
  combattr.swap(records);
  filerequire.swap(require);
  nowcombidlist.swap(ids);
  // Sized from the id list just swapped in, so the swap has to come first.
  nowcombnum.assign(nowcombidlist.size(), 0);
  nowcomblevel.assign(nowcombidlist.size(), 0);
}

// A general's faction and troop must be combos of the combo table, of the right kind.
static void CheckCombos(const std::vector<int32_t>& values, const std::map<int32_t, std::vector<int32_t>>& combos,
                        const std::string& file, int line) {
  const int32_t faction = values[1];
  const int32_t troop = values[2];
  // The range test settles the kind of combo; the lookup also fails for every id while the combo
  // table is still unread.
  if (!CardData::IsFactionCombo(faction) || combos.count(faction) == 0)
    throw DataError(file, line, "faction combo " + Str(faction) + " is not a faction combo (101-110) of combattr.csv");
  if (!CardData::IsTroopCombo(troop) || combos.count(troop) == 0)
    throw DataError(file, line, "troop combo " + Str(troop) + " is not a troop combo (201-213) of combattr.csv");
}

static std::vector<int32_t> ParseCardLine(const std::vector<std::string_view>& fields, const std::string& file,
                                          int line) {
  // Guarantees the columns that CheckCombos and the first-run test later index directly.
  if (fields.size() < kCardFields.size())
    throw DataError(file, line, "needs at least " + Str(kCardFields.size()) + " fields, has " + Str(fields.size()));
  std::vector<int32_t> values;
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string what = k < kCardFields.size() ? kCardFields[k] : "column " + Str(k);
    values.push_back(ParseInt(fields[k], file, line, static_cast<int>(k) + 1, what));
  }
  return values;
}

void CardData::ReadCombMessage() {
  LocalData& data = LocalData::GetInstance();
  data.InitInfo("cardchoose");
  const std::string& file = data._infoPath;

  // The comparison guards the unsigned subtraction, which would wrap to a huge count for an empty
  // list of lines.
  const size_t count = data._infoDatas.size() > kCardFirstRecord ? data._infoDatas.size() - kCardFirstRecord : 0;
  if (count == 0) throw DataError(file, 0, "has no generals");
  // Three generals must use 1001 to 1003. As duplicates are refused below, n records within n ids
  // leave no gap, so id - 1001 is a valid index into hasgener.
  const int32_t lastId = kFirstGener - 1 + static_cast<int32_t>(count);
  std::map<int32_t, std::vector<int32_t>> records;
  std::map<int32_t, int> lineOf;
  std::vector<int32_t> ids;
  std::vector<int32_t> flagged;
  for (size_t i = kCardFirstRecord; i < data._infoDatas.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    RefuseEmptyLine(data._infoDatas[i], file, line);
    const std::vector<std::string_view> fields = SplitFields(data._infoDatas[i], ',');
    const std::vector<int32_t> values = ParseCardLine(fields, file, line);
    const int32_t id = values[0];
    if (id < kFirstGener || id > lastId)
      throw DataError(file, line,
                      "general id " + Str(id) + " outside " + Str(kFirstGener) + "-" + Str(lastId) + " (the file has " +
                          Str(count) + " generals)");
    // On a repeated id emplace changes nothing, and `earlier` points to the entry with the line
    // that used it first.
    const auto [earlier, added] = lineOf.emplace(id, line);
    if (!added)
      throw DataError(file, line, "duplicate general id " + Str(id) + ", already on line " + Str(earlier->second));
    CheckCombos(values, combattr, file, line);
    if (!PeopleData::GetInstance().HasPeople(id))
      throw DataError(file, line, 1, "general " + Str(id) + " has no row in moster.csv");
    // Without the id, index 0 is the faction combo, 1 the troop combo, 2 the flag and 3 the skill
    // number.
    records.emplace(id, std::vector<int32_t>(values.begin() + 1, values.end()));
    ids.push_back(id);
    // Tests the raw text, not the parsed integer, so "01" is accepted as a number but does not
    // flag the general.
    if (fields[3] == "1") flagged.push_back(id);
  }
  generalcomb.swap(records);
  generlist.swap(ids);
  hasgener.assign(generlist.size(), 0);
  firstrunlist.swap(flagged);
}
