#pragma once
#include "engine/game_object.h"

// The settings panel: the sound switch, a pair of buttons of which exactly one is shown. The choice
// is stored as setting 0 (1 means off; anything else, a fresh install included, means on).
class Setting : public Behaviour {
 public:
  Setting() : Behaviour(FrameUpdates::No) {}
  // Set up with the scene.
  Ref<GameObject> AudioON;   // shown while sound is on
  Ref<GameObject> AudioOFF;  // shown while sound is off

  static constexpr int kSoundSetting = 0;
  static constexpr int kSoundOff = 1;

  // Shows the button that matches the stored choice and applies it.
  void RestSetting();
  void ResetSound(bool onoff);
  // The stored choice.
  static bool SoundIsOn();

 private:
  void Show(bool on);
};
