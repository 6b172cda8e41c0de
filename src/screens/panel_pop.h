#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"

class RectTransform;

// Makes a panel grow into place each time it is shown, and shrink away when it is hidden: short
// scales through the scene's tweens, so opening and closing read as movements, not cuts.
//
// Closing changes nothing of the game: the panel, or the shade it lies on, is hidden at once as it
// would be without this, takes no touches from then on and is only still drawn, shrinking, until
// the tween ends. A panel that goes with a whole screen put away further up goes at once.
class PanelPop : public Behaviour {
 public:
  PanelPop() : Behaviour(FrameUpdates::No) {}
  static constexpr float kStartScale = 0.85f;
  static constexpr float kSeconds = 0.16f;
  static constexpr float kEndScale = 0.8f;
  static constexpr float kCloseSeconds = 0.125f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* ClosedElement() const;
  void StopLingering();

  Vec3 restScale_{1, 1, 1};
  Ref<RectTransform> lingering_;  // the hidden element still drawn while this panel shrinks
};
