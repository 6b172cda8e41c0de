#pragma once
#include <vector>

#include "engine/game_object.h"

// The register of built, living towers: the ones enemies may attack.
class DamageData {
 public:
  static DamageData& GetInstance();

  std::vector<Ref<GameObject>> towerlist;

  void AddTowerList(GameObject& tr);
  void DelTowerList(GameObject& tr);
  void RetTowerList() { towerlist.clear(); }
  bool HasTower(const GameObject& tr) const;
};
