#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "core/attr_list.h"

// Every character of the game, generals and enemies alike: its name and base attribute list,
// read once at start-up from "moster.csv".
class PeopleData {
 public:
  static PeopleData& GetInstance();

  std::map<int32_t, std::string> peoplename;
  std::map<int32_t, AttrList> peopleattribute;

  // Replaces both tables with the character file. Throws DataError naming the file and line of
  // the first bad record; the tables then keep what they held before.
  void ReadMosterList();
  // Both throw std::out_of_range for an id the file does not hold.
  const std::string& GetPeopleName(int32_t key) const;
  // The table's own list: a caller that changes values copies it first.
  const AttrList& GetPeopleAttr(int32_t key) const;
  bool HasPeople(int32_t key) const;
};
