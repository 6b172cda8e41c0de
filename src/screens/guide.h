#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/routine.h"

// The tutorial hand of the first levels: it taps at one control of the battle screen until the
// player starts the first round. Lives on the guide object, which the waves show at a level's
// start.
class Guide : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> hand;       // the hand's picture
  Ref<GameObject> guide1tr;   // the control it points at

  int32_t nowguid = 0;  // the running guide: 1 while it runs

  static constexpr int kTaps = 30;
  static constexpr float kTapSeconds = 1.2f;
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kTurnSeconds = 0.7f;
  static constexpr float kTurnDegrees = 50;
  static constexpr int kLastGuidedLevel = 3;

  void ComeGuide(int32_t num);
  void StopGuide();
  // Taps counted so far by the running routine.
  int taps() const { return taps_; }

 private:
  Routine Showguide1();

  RoutineHandle tapping_;
  int taps_ = 0;
};
