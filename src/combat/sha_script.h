#pragma once
#include "engine/game_object.h"

class Collider;
class CombatUnit;
class GameData;

// A kill in flight: flies level toward its target and, on reaching the target's hit box, hands
// the kill over. It is a child of its target, so it follows the target and goes with it.
class ShaScript : public Behaviour {
 public:
  Ref<GameObject> comecube;    // the attacker
  Ref<GameObject> targetcube;  // the target
  float shaspeed = 5;          // battlefield units per second

  void ComeMessage(CombatUnit& start, CombatUnit& target);

  void OnTriggerEnter(Collider& other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Whether both ends of the flight still stand: not removed, not dying this frame, and not a
  // tile whose tower was taken back.
  bool EndsStand() const;

  Ref<CombatUnit> come_, target_;
  const GameData* flags_ = nullptr;
};
