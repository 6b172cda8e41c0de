#pragma once
#include <string_view>

#include "engine/audio.h"
#include "engine/game_object.h"

// The one way the game plays sounds: by name, either restarting a sound's own source or as a
// copy of it that overlaps whatever is already playing. While the switch is off no new sound
// starts and the background music stays silent.
class AudioManager : public Behaviour {
 public:
  // Set up with the scene, each a source on its own object.
  Ref<AudioSource> backgroundMusic;
  Ref<AudioSource> touchSound, hitSound, deathSound, victorySound, shaSound, shahSound, startSound, levelupSound;
  bool soundIsOn = true;

  void SetSoundOpen(bool onoff) { soundIsOn = onoff; }
  // "touch", "startSound", "victory", "levelup", "hitSound", "shaSound", "death".
  void PlaySoundByName(std::string_view name);
  // A copy of "hitSound", "shaSound", "shahSound" or "death" under this object, removed once it
  // has played.
  void PlayOtherSoundByName(std::string_view name);
  // The source of "death", "hitSound" or "shaSound"; none for other names or with the switch off.
  AudioSource* GetSoundByName(std::string_view name) const;
  // For good: the music does not come back with the switch.
  void StopBackgroundMusic();

 protected:
  void Update() override;

 private:
  enum class Use { Restart, Copy };
  AudioSource* Find(std::string_view name, Use use) const;
  bool musicWanted_ = true;
  bool musicPlaying_ = false;
};
