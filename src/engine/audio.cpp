/*
 * Loads sound files into clips and plays them through the current Context's backend. Each source
 * remembers one voice number, with 0 for none, and Play and Stop keep it in step with the backend.
 */
#include "engine/audio.h"

#include <sndfile.h>

#include <string>

#include "engine/audio_backend.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace {

// Seconds of sound in the file, or a negative number when it cannot be read as sound.
double MeasureSeconds(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
  if (!sound) return -1;
  sf_close(sound);
  // 22050 frames at 44100 a second give 0.5.
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : -1;
}

AudioBackend& Backend() { return Context::Current().audio(); }

}  // namespace

AudioClip LoadClip(AudioBackend& audio, const DataFolder& data, std::string_view relativePath) {
  if (!data.Exists(relativePath)) return {};
  const std::filesystem::path file = data.Root() / std::filesystem::path(relativePath);
  const double seconds = MeasureSeconds(file);
  if (seconds < 0) return {};
  const int id = audio.Load(file);
  // The backend may refuse a file that could be measured, and that too gives an empty clip.
  if (id == 0) return {};
  return {id, static_cast<float>(seconds)};
}

void AudioSource::Play() {
  Stop();
  // If nothing could start, voice_ becomes 0 and a later Stop does nothing.
  voice_ = Backend().Play(clip.id, loop, volume);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  Backend().Stop(voice_);
  voice_ = 0;
}

// Copies the settings but not the voice, so the new source is silent until played.
AudioSource& AudioSource::SpawnCopy(GameObject& parent) const {
  AudioSource* copy = nullptr;
  parent.scene().Spawn(
      [&](GameObject& root) {
        copy = &root.AddComponent<AudioSource>();
        copy->clip = clip;
        copy->volume = volume;
        copy->loop = loop;
      },
      &parent, gameObject().name);
  return *copy;
}
