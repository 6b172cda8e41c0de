#pragma once
#include <cstdint>

#include "engine/game_object.h"

class Collider;
class WorldText;

// A road end: enemies whose hit box reaches it escape and are counted here.
class RoadEnd : public Behaviour {
 public:
  Ref<WorldText> fleenum;  // set up with the tile: the world-space count
  int32_t nownum = 0;

  void OnTriggerEnter(Collider& other) override;
};
