#pragma once
#include <cstdint>
#include <filesystem>

// Where sounds are heard: a device (engine/sdl) or nowhere (SilentAudio). Clips and voices are
// named by numbers the backend hands out; 0 names none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a sound file; 0 when it cannot be read.
  virtual int Load(const std::filesystem::path& file) = 0;
  // Starts a clip from its beginning; 0 when nothing could start (no clip, every channel busy).
  // A looping voice plays until stopped.
  virtual uint64_t Play(int clip, bool loop, float volume) = 0;
  // Stops a voice; one that has already ended (or was never started) is left alone.
  virtual void Stop(uint64_t voice) = 0;
  // Holds every voice where it is (while the game is out of sight) or lets them all go on.
  virtual void SetPaused(bool paused) = 0;
};

// For headless runs, tests and machines without a sound device: accepts everything, plays nothing.
class SilentAudio final : public AudioBackend {
 public:
  int Load(const std::filesystem::path&) override { return ++clips_; }
  uint64_t Play(int clip, bool, float) override { return clip == 0 ? 0 : ++voices_; }
  void Stop(uint64_t) override {}
  void SetPaused(bool) override {}

 private:
  int clips_ = 0;
  uint64_t voices_ = 0;
};
