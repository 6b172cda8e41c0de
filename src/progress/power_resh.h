#pragma once
#include <cstdint>

#include "engine/game_object.h"

class Label;

// The stamina panel of the level select: the stamina, and a countdown to the next point while
// it is below the cap.
class PowerResh : public Behaviour {
 public:
  // Set up with the scene.
  Ref<Label> minutes;
  Ref<Label> seconds;
  Ref<Label> nowpowertext;
  Ref<GameObject> count;  // the countdown group

  int32_t nowpower = 0;
  int32_t nowminutes = 0;
  int32_t nowsecond = 0;
  float timer = 0;

  void ComePower();
  void ReshPower();
  void ReshNum();

 protected:
  void Update() override;

 private:
  void ShowPower();
};
