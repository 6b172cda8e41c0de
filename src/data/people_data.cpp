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

static AttrList ParseAttributes(const std::vector<std::string_view>& fields, const std::string& file, int line) {
  AttrList attributes;
  for (size_t k = 2; k < fields.size(); ++k)
    attributes.push_back(
        ParseInt(fields[k], file, line, static_cast<int>(k) + 1, "attribute " + std::to_string(k - 2)));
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
