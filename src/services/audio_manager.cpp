/*
 * Plays sound effects by name and keeps the background music in step with the sound switch. Each
 * name is looked up in one table, which says whether it may restart its own source, be played as a
 * spawned copy, or both. Update compares the wanted state of the music with the state last applied
 * and acts only on a change.
 */
#include "services/audio_manager.h"

#include "engine/scene.h"

// The music follows the switch, which the settings screen may flip at any moment.
void AudioManager::Update() {
  const bool wanted = musicWanted_ && soundIsOn && backgroundMusic;
  if (wanted == musicPlaying_) return;
  musicPlaying_ = wanted;
  // Without a source wanted is already false, so only the flag changes and there is nothing to
  // stop.
  if (!backgroundMusic) return;
  if (wanted)
    backgroundMusic->Play();
  else
    backgroundMusic->Stop();
}

namespace {

// Every name the game asks for, with its source and the ways it may be played.
struct SoundName {
  std::string_view name;
  Ref<AudioSource> AudioManager::*source;
  bool restarts;
  bool copies;
};
constexpr SoundName kSoundNames[] = {
    {"touch", &AudioManager::touchSound, true, false},     {"startSound", &AudioManager::startSound, true, false},
    {"victory", &AudioManager::victorySound, true, false}, {"levelup", &AudioManager::levelupSound, true, false},
    {"hitSound", &AudioManager::hitSound, true, true},     {"shaSound", &AudioManager::shaSound, true, true},
    {"death", &AudioManager::deathSound, true, true},      {"shahSound", &AudioManager::shahSound, false, true},
};

}  // namespace

// The use picks which flag of the entry must be set: "shahSound" gives its source for Copy and
// null for Restart. An unknown name gives null as well.
AudioSource* AudioManager::Find(std::string_view name, Use use) const {
  for (const SoundName& entry : kSoundNames)
    if (entry.name == name)
      return (use == Use::Restart ? entry.restarts : entry.copies) ? (this->*entry.source).get() : nullptr;
  return nullptr;
}

void AudioManager::PlaySoundByName(std::string_view name) {
  if (!soundIsOn) return;
  if (AudioSource* source = Find(name, Use::Restart)) source->Play();
}

void AudioManager::PlayOtherSoundByName(std::string_view name) {
  if (!soundIsOn) return;
  AudioSource* source = Find(name, Use::Copy);
  if (!source) return;
  AudioSource& copy = source->SpawnCopy(gameObject());
  copy.Play();
  scene().Destroy(copy.gameObject(), copy.ClipLength());
}

AudioSource* AudioManager::GetSoundByName(std::string_view name) const {
  // The names that both restart and copy.
  if (!soundIsOn || !Find(name, Use::Restart)) return nullptr;
  return Find(name, Use::Copy);
}

void AudioManager::StopBackgroundMusic() {
  musicWanted_ = false;
  // Cleared here too, so the next Update sees no change and does not stop the music a second time.
  musicPlaying_ = false;
  if (backgroundMusic) backgroundMusic->Stop();
}
