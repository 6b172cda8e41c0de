#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"

// Makes a panel grow into place each time it is shown: a short scale from a little smaller to
// its own size through the scene's tweens, so opening reads as a movement, not a cut.
class PanelPop : public Behaviour {
 public:
  PanelPop() : Behaviour(FrameUpdates::No) {}
  static constexpr float kStartScale = 0.85f;
  static constexpr float kSeconds = 0.16f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Vec3 restScale_{1, 1, 1};
};
