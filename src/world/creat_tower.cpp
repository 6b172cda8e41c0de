#include "world/creat_tower.h"

#include <algorithm>
#include <cmath>

#include "combat/damage_data.h"
#include "combat/tower_script.h"

void CreatTower::ResetSize(int row, int col) {
  walllist.Assign(row - 1, col - 1, Ref<GameObject>());
  hastower.Assign(row - 1, col - 1, false);
  nowleadercor = -1;
  nowchooserow = -1;
  nowchoosecol = -1;
  DamageData::GetInstance().RetTowerList();
  deathlist.clear();
}

void CreatTower::AddBuildWall(int row, int col, GameObject& tr) {
  if (walllist.Contains(row, col)) walllist(row, col) = tr.ref();
}

template <class F>
void CreatTower::ForEachBuiltTower(F&& f) {
  for (int r = 0; r < hastower.Rows(); ++r)
    for (int c = 0; c < hastower.Cols(); ++c)
      if (hastower(r, c) && walllist(r, c))
        if (auto* tower = walllist(r, c)->GetComponent<TowerScript>()) f(*tower);
}

void CreatTower::ReshAllTowerRound() {
  ForEachBuiltTower([](TowerScript& t) { t.ResetRound(); });
}

void CreatTower::ReshAllTowerCombo() {
  ForEachBuiltTower([](TowerScript& t) {
    t.ReshAllCombo();
    t.ReshFinalattr();
  });
}

void CreatTower::MosterDeathRemove(GameObject& tr) {
  ForEachBuiltTower([&](TowerScript& t) { t.RemoveTarget(tr); });
}

void CreatTower::AddDeatList(GameObject& tr) { deathlist.push_back(tr.ref()); }

void CreatTower::DelDeatList(GameObject& tr) {
  auto it = std::find_if(deathlist.begin(), deathlist.end(), [&](const Ref<GameObject>& d) { return d.get() == &tr; });
  if (it != deathlist.end()) deathlist.erase(it);
}

void CreatTower::GetRowCol(Vec3 vec, int& row, int& col) {
  // nearbyint rounds half to even under the default rounding mode.
  row = -static_cast<int>(std::nearbyint(vec.z));
  col = static_cast<int>(std::nearbyint(vec.x));
}
