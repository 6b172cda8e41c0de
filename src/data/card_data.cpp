/*
 * Keeps the combo counts and levels in step with the towers in play. AddGener and DelGener move a
 * general's tower count, and just the first tower built or the last one taken back reaches
 * AddCombo or DelCombo, which move a combo by at most one level. A level change of 212 goes on
 * through Formation to the other troop combos. Both calls clear and refill the shared
 * changegenmes, and the tables must have been read first.
 */
#include "data/card_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/context.h"

CardData& CardData::GetInstance() { return Context::Current().Instance<CardData>(); }

void CardData::InitGameMessage() {
  std::fill(nowcombnum.begin(), nowcombnum.end(), 0);
  std::fill(nowcomblevel.begin(), nowcomblevel.end(), 0);
  std::fill(hasgener.begin(), hasgener.end(), 0);
  // Only the troop combos ever move, under 阵兵; the faction combos' values are the file's anyway.
  for (auto& [id, record] : combattr) {
    // The levels were zeroed without going through Formation, so lowered requirements have to be
    // put back here. Positions 1 to 3 are overwritten; the level count, effect values and row
    // stay.
    const std::array<int32_t, 3>& require = filerequire.at(id);
    std::copy(require.begin(), require.end(), record.begin() + 1);
  }
}

void CardData::Reset() { InitGameMessage(); }

size_t CardData::GenerIndex(int32_t id) const {
  // Widened before subtracting, so an id near the int32 minimum cannot overflow; 1001 gives index
  // 0.
  const int64_t index = int64_t{id} - kFirstGener;
  if (index < 0 || index >= static_cast<int64_t>(hasgener.size()))
    throw std::out_of_range("no general with id " + std::to_string(id));
  return static_cast<size_t>(index);
}

const std::vector<ComboChange>& CardData::AddGener(int32_t id) {
  changegenmes.clear();
  const std::vector<int32_t>& record = GetGenerCombo(id);
  int32_t& towers = hasgener[GenerIndex(id)];
  towers += 1;
  // Combos count distinct generals: only the first tower of a general joins its combos.
  if (towers == 1) {
    AddCombo(record[0]);
    AddCombo(record[1]);
  }
  return changegenmes;
}

const std::vector<ComboChange>& CardData::DelGener(int32_t id) {
  changegenmes.clear();
  const std::vector<int32_t>& record = GetGenerCombo(id);
  int32_t& towers = hasgener[GenerIndex(id)];
  if (towers <= 0) {
    Context::Current().log().Warning("=错误删除塔=");
    return changegenmes;
  }
  towers -= 1;
  if (towers == 0) {
    DelCombo(record[0]);
    DelCombo(record[1]);
  }
  return changegenmes;
}

void CardData::AddCombo(int32_t comboid) {
  const std::vector<int32_t>& record = GetComboList(comboid);
  const size_t row = static_cast<size_t>(record[7]);
  nowcombnum[row] += 1;
  const int32_t level = nowcomblevel[row];
  // A combo with no member in play is not shown as changed, even when its level moves.
  const bool listed = nowcombnum[row] >= 1;
  if (listed) changegenmes.emplace_back(comboid, level);
  // record[level + 1] is the next level's requirement; the level test comes first, because at
  // level 3 that position holds an effect value. With requirements 2 and 4, the fourth member
  // lifts level 1 to 2.
  if (level >= record[0] || nowcombnum[row] < record[level + 1]) return;
  // Must happen before Formation, which can append entries of other combos and so change what
  // back() refers to.
  if (listed) changegenmes.back().second = level + 1;
  nowcomblevel[row] += 1;
  if (comboid == kFormationCombo) Formation(-1);
}

void CardData::DelCombo(int32_t comboid) {
  const std::vector<int32_t>& record = GetComboList(comboid);
  const size_t row = static_cast<size_t>(record[7]);
  if (nowcombnum[row] > 0) nowcombnum[row] -= 1;
  const int32_t level = nowcomblevel[row];
  const bool listed = nowcombnum[row] >= 1;
  if (listed) changegenmes.emplace_back(comboid, level);
  // record[level] is what the present level needs: with requirements 2 and 4, falling from 4
  // members to 3 drops level 2 to 1.
  if (level == 0 || nowcombnum[row] >= record[level]) return;
  if (listed) changegenmes.back().second = level - 1;
  nowcomblevel[row] -= 1;
  if (comboid == kFormationCombo) Formation(+1);
}

void CardData::Formation(int32_t step) {
  for (int32_t troop : kComboIds) {
    // Skipping 212 keeps its own requirements fixed and stops AddCombo or DelCombo from calling
    // back into this loop.
    if (!IsTroopCombo(troop) || troop == kFormationCombo) continue;
    std::vector<int32_t>& record = combattr.at(troop);
    for (int32_t level = 1; level <= record[0]; ++level) record[level] += step;
    // Take the member away and add it back (or the reverse), so the combo is measured again
    // against its moved requirements and shows in the change list if it has members.
    const size_t row = static_cast<size_t>(record[7]);
    if (step < 0) {
      // The count ends where it began; an empty combo passes through -1 and returns to 0.
      nowcombnum[row] -= 1;
      AddCombo(troop);
    } else {
      nowcombnum[row] += 1;
      DelCombo(troop);
    }
  }
}

int32_t CardData::GetNum(int32_t comboid) const { return GetComboList(comboid)[7]; }

const std::vector<int32_t>& CardData::GetGenerCombo(int32_t id) const {
  auto it = generalcomb.find(id);
  if (it == generalcomb.end()) throw std::out_of_range("no general with id " + std::to_string(id));
  return it->second;
}

const std::vector<int32_t>& CardData::GetComboList(int32_t comboid) const {
  auto it = combattr.find(comboid);
  if (it == combattr.end()) throw std::out_of_range("no combo with id " + std::to_string(comboid));
  return it->second;
}

int32_t CardData::GetGenNum(int32_t id) const { return hasgener[GenerIndex(id)]; }

int32_t CardData::GetOneComboLevel(int32_t comboid) const {
  return nowcomblevel.at(static_cast<size_t>(GetNum(comboid)));
}

int32_t CardData::GetOneComboNum(int32_t comboid) const { return nowcombnum.at(static_cast<size_t>(GetNum(comboid))); }
