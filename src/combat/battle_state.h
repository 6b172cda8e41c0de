#pragma once
#include <vector>

#include "engine/ref.h"

class GameObject;

// What a tower reads of the battle around it. The level's rules (the waves and the placement on
// the map object) answer; a tower finds them in the scene when it wakes.
class EnemyWaves {
 public:
  // The living enemies, in spawn order.
  virtual const std::vector<Ref<GameObject>>& GetMosterList() const = 0;
  // Whether the opening bonus of faction combo 109 still holds in this fight.
  virtual bool TaoQianBuff() const = 0;

 protected:
  ~EnemyWaves() = default;
};

class FallenTowers {
 public:
  // The built towers that are dead now, in the order they fell.
  virtual const std::vector<Ref<GameObject>>& GetDeathList() const = 0;

 protected:
  ~FallenTowers() = default;
};
