/*
 * Keeps the button pair, the audio manager and the stored choice in step: RestSetting applies what
 * is stored, while ResetSound applies a new choice and stores it.
 */
#include "screens/setting.h"

#include "engine/scene.h"
#include "progress/player_data.h"
#include "services/audio_manager.h"

bool Setting::SoundIsOn() { return PlayerData::GetInstance().GetSetting(kSoundSetting) != kSoundOff; }

void Setting::Show(bool on) {
  SetShown(AudioON, on);
  SetShown(AudioOFF, !on);
  if (auto* audio = scene().FindObjectOfType<AudioManager>()) audio->soundIsOn = on;
}

void Setting::RestSetting() { Show(SoundIsOn()); }

void Setting::ResetSound(bool onoff) {
  Show(onoff);
  PlayerData::GetInstance().SetSetting(kSoundSetting, onoff ? 0 : kSoundOff);
}
