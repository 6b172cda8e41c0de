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
  // What Update reads comes first, beside the behaviour's own fields: thousands fly at once, and
  // each then costs the update pass two cache lines instead of three. Each reads its own and its
  // target's place straight from the scene's transforms, without reaching either object.
  const GameData* flags_ = nullptr;
  TransformStore* transforms_ = nullptr;
  const FrameTime* time_ = nullptr;
  uint32_t slot_ = 0;
  TransformHandle targetPlace_;

 public:
  float shaspeed = 5;          // battlefield units per second
  Ref<GameObject> comecube;    // the attacker
  Ref<GameObject> targetcube;  // the target

  void ComeMessage(CombatUnit& start, CombatUnit& target);
  // `unit` no longer holds a general (its tower was taken back): a kill it fired, or one flying at
  // it, now ends on any hit box it enters.
  void EndFalls(const CombatUnit& unit);

  void OnTriggerEnter(Collider& other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Whether both ends of the flight still stand: not removed, not dying this frame, and not a
  // tile whose tower was taken back.
  bool EndsStand() const;

  // The two ends. Each is there for exactly as long as its object's handle holds (a handle goes
  // with its object, when the object is removed), so an end is reached only through a handle
  // that holds, and the check reads the transforms rather than both ends' objects.
  CombatUnit* come_ = nullptr;
  CombatUnit* target_ = nullptr;
  TransformHandle comePlace_;
};
