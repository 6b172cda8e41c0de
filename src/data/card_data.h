#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One entry of the change list: (combo id, level after the change).
using ComboChange = std::pair<int32_t, int32_t>;

// The general table ("cardchoose.csv"), the combo table ("combattr.csv") and the combo state of
// the level being played: which generals are built, how many members each combo has and the level
// it stands at.
class CardData {
 public:
  static CardData& GetInstance();

  // Every combo, in the order of the combo table's rows; other code reads a combo's level by row.
  static constexpr std::array<int32_t, 23> kComboIds = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 202,
                                                        203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213};
  static constexpr int32_t kFirstGener = 1001;
  // 阵兵: its levels lower every other troop combo's requirements by one.
  static constexpr int32_t kFormationCombo = 212;
  static bool IsFactionCombo(int32_t comboid) { return comboid >= 101 && comboid <= 110; }
  static bool IsTroopCombo(int32_t comboid) { return comboid >= 201 && comboid <= 213; }

  // General id -> faction combo, troop combo, first-run flag, skill number, then any extra columns.
  std::map<int32_t, std::vector<int32_t>> generalcomb;
  // Combo id -> number of levels, requirements of levels 1-3, effect values of levels 1-3, row.
  std::map<int32_t, std::vector<int32_t>> combattr;
  std::vector<int32_t> nowcombnum;     // by row: distinct generals in play of the combo
  std::vector<int32_t> nowcomblevel;   // by row: 0 (inactive) up to the number of levels
  std::vector<int32_t> hasgener;       // by general id - 1001: towers of the general built
  std::vector<int32_t> generlist;      // general ids in file order
  std::vector<int32_t> firstrunlist;   // the generals flagged "1", unlocked on the first run
  std::vector<int32_t> nowcombidlist;  // combo ids in file order
  std::vector<ComboChange> changegenmes;
  int32_t reshnum = 0;

  // Both readers throw DataError naming the file and line of the first bad record and then keep
  // everything as it was. The character table and then the combo table are read first: every
  // general must have a character row and its combos must be in the combo table.
  void ReadCombAttr();
  void ReadCombMessage();
  void InitGameMessage();
  void Reset();

  // A tower of the general was built / taken back. The change list lives until the next call.
  const std::vector<ComboChange>& AddGener(int32_t id);
  const std::vector<ComboChange>& DelGener(int32_t id);
  void AddCombo(int32_t comboid);
  void DelCombo(int32_t comboid);

  // Lookups throw std::out_of_range for ids the tables do not hold.
  int32_t GetNum(int32_t comboid) const;
  const std::vector<int32_t>& GetGenerCombo(int32_t id) const;
  const std::vector<int32_t>& GetComboList(int32_t comboid) const;
  const std::vector<int32_t>& GetGenList() const { return generlist; }
  const std::vector<int32_t>& GetFirstRunList() const { return firstrunlist; }
  int32_t GetGenNum(int32_t id) const;
  const std::vector<int32_t>& GetComboLevel() const { return nowcomblevel; }
  int32_t GetOneComboLevel(int32_t comboid) const;
  int32_t GetOneComboNum(int32_t comboid) const;
  const std::vector<int32_t>& GetComboID() const { return nowcombidlist; }

  void SetReshNum(int32_t num) { reshnum = num; }
  void AddReshNum(int32_t num) { reshnum += num; }
  int32_t GetReshNum() const { return reshnum; }

  // The texts of a combo (progress/combo_texts.cpp): its name, one level's description and all
  // levels on one line; empty for an id that is not a combo.
  std::string GetCombName(int32_t combnum) const;
  std::string GetCombMessage(int32_t combnum, int32_t level) const;
  std::string GetAllComMes(int32_t comnum) const;

 private:
  // Requirements of levels 1-3 as the file has them, for the reset after 阵兵 moved them.
  std::map<int32_t, std::array<int32_t, 3>> filerequire;

  size_t GenerIndex(int32_t id) const;
  // Moves every troop combo's requirements by `step` (-1 when 212 rises, +1 when it falls) and
  // measures each again.
  void Formation(int32_t step);
};
