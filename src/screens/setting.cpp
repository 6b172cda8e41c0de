#include "screens/setting.h"

#include "progress/player_data.h"

bool Setting::SoundIsOn() { return PlayerData::GetInstance().GetSetting(kSoundSetting) != kSoundOff; }

void Setting::Show(bool on) {
  SetShown(AudioON, on);
  SetShown(AudioOFF, !on);
}

void Setting::RestSetting() { Show(SoundIsOn()); }

void Setting::ResetSound(bool onoff) {
  Show(onoff);
  PlayerData::GetInstance().SetSetting(kSoundSetting, onoff ? 0 : kSoundOff);
}
