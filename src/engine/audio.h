#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

class AudioBackend;
class DataFolder;
class GameObject;

// A sound ready to play: the backend's name for it and its length.
struct AudioClip {
  int id = 0;
  float length = 0;  // seconds
  explicit operator bool() const { return id != 0; }
};

// Loads the sound file at `relativePath` of the data folder. The length is measured from the file
// itself, so it is the same with a device and without one. An empty clip when the file is
// missing or unreadable.
AudioClip LoadClip(AudioBackend& audio, const DataFolder& data, std::string_view relativePath);

// A sound source on a scene object. It falls silent when its object is disabled or destroyed.
class AudioSource : public Behaviour {
 public:
  AudioSource() : Behaviour(FrameUpdates::No) {}
  AudioClip clip;
  float volume = 1;
  bool loop = false;

  // Plays the clip from its beginning, cutting off what this source was playing.
  void Play();
  void Stop();
  float ClipLength() const { return clip.length; }
  // A new object under `parent` whose source has this one's clip, volume and loop.
  AudioSource& SpawnCopy(GameObject& parent) const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  uint64_t voice_ = 0;
};
