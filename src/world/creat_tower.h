#pragma once
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "world/grid.h"

class TowerScript;

// The register of the build tiles and of the towers built on them, and the handler of touches on
// the battlefield. Lives on the map object.
class CreatTower : public Behaviour {
 public:
  Grid<Ref<GameObject>> walllist;
  int32_t nowchooserow = -1, nowchoosecol = -1;
  Ref<GameObject> nowchoosemoster;
  int32_t nowleadercor = -1;
  int32_t nowleadernum = 0;
  Grid<bool> hastower;
  std::vector<Ref<GameObject>> deathlist;
  Vec2 oldPos1, oldPos2;
  Vec2 clickdowpoint;
  int32_t actiontype = 0;
  Vec2 lastclick;

  void ResetSize(int row, int col);
  void AddBuildWall(int row, int col, GameObject& tr);
  void ReshAllTowerRound();
  void ReshAllTowerCombo();
  void MosterDeathRemove(GameObject& tr);
  void AddDeatList(GameObject& tr);
  void DelDeatList(GameObject& tr);
  const std::vector<Ref<GameObject>>& GetDeathList() const { return deathlist; }
  void SetLeaderTower(int32_t num) { nowleadercor = num; }
  int32_t GetLeaderTower() const { return nowleadernum; }
  // The cell under a world point: rounded to the nearest cell, ties to even.
  static void GetRowCol(Vec3 vec, int& row, int& col);

 private:
  // Every built tower, rows in increasing order and columns within a row.
  template <class F>
  void ForEachBuiltTower(F&& f);
};
