#pragma once
#include "engine/frame_time.h"
#include "engine/game_object.h"
#include "engine/transforms.h"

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
  // Thousands fly at once: each reads its own and its target's place straight from the scene's
  // transforms, without reaching either object.
  TransformStore* transforms_ = nullptr;
  const FrameTime* time_ = nullptr;
  uint32_t slot_ = 0;
  TransformHandle targetPlace_;
};
