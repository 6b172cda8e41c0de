#pragma once
#include "engine/game_object.h"

class Label;

// The player's gold as a number, where the result screens' coin lands and on the general screen.
class GoldShow : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> goldinter;
  Ref<Label> goldnum;

  void ReshGold();
  // Showing also brings the number up to date.
  void ShowInter(bool onoff);

 protected:
  void Awake() override { ReshGold(); }
};
