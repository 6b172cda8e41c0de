#include "data/people_data.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/data_error.h"
#include "data/local_data.h"
#include "data/split.h"
#include "engine/context.h"

// Lines 0 and 1 are headers.
static constexpr size_t kFirstRecord = 2;

// The fields of one record: id, name, then at least the attributes that have a meaning.
static std::vector<std::string_view> RecordFields(const std::string& text, const std::string& file, int line) {
  std::vector<std::string_view> fields = SplitFields(text, ',');
  if (fields.size() < Attr::kCount + 2) {
    const size_t has = fields.size() < 2 ? 0 : fields.size() - 2;
    throw DataError(file, line,
                    "needs " + std::to_string(Attr::kCount) + " attribute values, has " + std::to_string(has));
  }
  return fields;
}

// The values each attribute may take. Wide enough for everything the attribute means (negative
// armour, reductions and reflects, chances past 100, a thousand actions a second, a range of a
// thousand tiles), and far enough inside the int32 bounds that wave scaling, levels and combos
// only reach them in the most extreme builds, where the combat arithmetic saturates.
constexpr ValueRange kAttrRanges[Attr::kCount] = {
    {1, 10'000'000},          // 0 maximum health
    {0, 1'000'000},           // 1 attack
    {-1'000'000, 1'000'000},  // 2 armour
    {-1'000'000, 1'000'000},  // 3 armour break
    {-1000, 1000},            // 4 critical chance, percent
    {0, 100'000},             // 5 critical damage, percent
    {0, 100'000},             // 6 kill rate, per second x 100
    {0, 100'000},             // 7 dodge rate
    {0, 100'000},             // 8 peach rate
    {-1000, 1000},            // 9 break-dodge chance, percent
    {-1000, 1000},            // 10 double chance, percent
    {0, 100'000},             // 11 range, tiles x 100
    {0, 10'000'000},          // 12 current health
    {-10'000, 10'000},        // 13 damage reduction, percent points
    {-10'000, 10'000},        // 14 final damage, percent points
    {-10'000, 10'000},        // 15 reflect, percent
};

// Values past the sixteen are carried along unread, so any integer will do there.
static AttrList ParseAttributes(const std::vector<std::string_view>& fields, const std::string& file, int line) {
  AttrList attributes;
  for (size_t k = 2; k < fields.size(); ++k) {
    const size_t index = k - 2;
    const int column = static_cast<int>(k) + 1;
    const std::string what = "attribute " + std::to_string(index);
    attributes.push_back(index < Attr::kCount ? ParseIntIn(fields[k], kAttrRanges[index], file, line, column, what)
                                              : ParseInt(fields[k], file, line, column, what));
  }
  return attributes;
}

static std::out_of_range UnknownId(int32_t key) {
  return std::out_of_range("no character with id " + std::to_string(key));
}

PeopleData& PeopleData::GetInstance() { return Context::Current().Instance<PeopleData>(); }

void PeopleData::ReadMosterList() {
  LocalData& data = LocalData::GetInstance();
  data.InitInfo("moster");
  const std::string& file = data._infoPath;
  // Read aside and swap in at the end, so a bad file leaves the tables as they were.
  std::map<int32_t, std::string> names;
  std::map<int32_t, AttrList> attributes;
  std::map<int32_t, int> lineOf;
  for (size_t i = kFirstRecord; i < data._infoDatas.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::vector<std::string_view> fields = RecordFields(data._infoDatas[i], file, line);
    const int32_t id = ParseInt(fields[0], file, line, 1, "id");
    AttrList values = ParseAttributes(fields, file, line);
    const auto [earlier, added] = lineOf.emplace(id, line);
    if (!added)
      throw DataError(file, line,
                      "duplicate id " + std::to_string(id) + ", already on line " + std::to_string(earlier->second));
    attributes.emplace(id, std::move(values));
    names.emplace(id, std::string(fields[1]));
  }
  peopleattribute.swap(attributes);
  peoplename.swap(names);
}

const std::string& PeopleData::GetPeopleName(int32_t key) const {
  auto it = peoplename.find(key);
  if (it == peoplename.end()) throw UnknownId(key);
  return it->second;
}

const AttrList& PeopleData::GetPeopleAttr(int32_t key) const {
  auto it = peopleattribute.find(key);
  if (it == peopleattribute.end()) throw UnknownId(key);
  return it->second;
}

bool PeopleData::HasPeople(int32_t key) const { return peopleattribute.count(key) != 0; }
