#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/card_data.h"
#include "data/people_data.h"
#include "support/temp_dir.h"

// One combo's line of a small combo table. By default a combo is out of reach of a few generals.
struct ComboRow {
  int32_t levels = 3;
  std::array<int32_t, 3> need{9, 10, 11};
  std::array<int32_t, 3> value{1, 2, 3};
};

// One general of a small general table; ids follow the position, from 1001.
struct GeneralRow {
  int32_t faction;
  int32_t troop;
  std::string flag = "0";
  int32_t skill = 1;
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text.append(i ? "\n" : "").append(lines[i]);
  return text;
}

// The lines of a combo table holding every combo in its fixed order; combos not named get the
// default row.
inline std::vector<std::string> CombattrLines(const std::map<int32_t, ComboRow>& rows) {
  std::vector<std::string> lines = {"id,levels,need1,need2,need3,value1,value2,value3", "组合,等级,需求,,,数值,,"};
  for (int32_t id : CardData::kComboIds) {
    auto it = rows.find(id);
    const ComboRow row = it == rows.end() ? ComboRow{} : it->second;
    std::string line = std::to_string(id) + "," + std::to_string(row.levels);
    for (int32_t n : row.need) line += "," + std::to_string(n);
    for (int32_t v : row.value) line += "," + std::to_string(v);
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> CardchooseLines(const std::vector<GeneralRow>& generals) {
  std::vector<std::string> lines = {"编号,势力,兵种,初始解锁,技能"};
  for (size_t i = 0; i < generals.size(); ++i) {
    const GeneralRow& g = generals[i];
    lines.push_back(std::to_string(CardData::kFirstGener + static_cast<int32_t>(i)) + "," + std::to_string(g.faction) +
                    "," + std::to_string(g.troop) + "," + g.flag + "," + std::to_string(g.skill));
  }
  return lines;
}

// The general table is only read against the generals' character rows: a test without its own
// character table gets one with a row for each of the first `count` generals.
inline void LoadGeneralRows(const TempDir& dir, size_t count) {
  if (std::filesystem::exists(dir / "moster.csv")) {
    PeopleData::GetInstance().ReadMosterList();
    return;
  }
  std::string text = "id,name,attributes\nheader2";
  for (size_t i = 0; i < count; ++i)
    text += "\n" + std::to_string(CardData::kFirstGener + static_cast<int32_t>(i)) +
            ",将,800,60,20,10,10,150,100,20,20,10,10,250,800,0,0,0";
  dir.Write("moster.csv", text);
  PeopleData::GetInstance().ReadMosterList();
}

// Writes the tables into `dir` and reads them the way the game's start does: characters, then
// combos, then generals.
inline void LoadCardTables(const TempDir& dir, const std::map<int32_t, ComboRow>& combos,
                           const std::vector<GeneralRow>& generals) {
  LoadGeneralRows(dir, generals.size());
  dir.Write("combattr.csv", JoinLines(CombattrLines(combos)));
  dir.Write("cardchoose.csv", JoinLines(CardchooseLines(generals)));
  CardData& cards = CardData::GetInstance();
  cards.ReadCombAttr();
  cards.ReadCombMessage();
}
