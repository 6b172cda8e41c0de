#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio_backend.h"

// An audio backend that plays nothing and remembers every request, and which voices are still
// sounding (a voice sounds until it is stopped: the test decides when clips end).
class RecordingAudio final : public AudioBackend {
 public:
  struct Played {
    int clip;
    bool loop;
    float volume;
    uint64_t voice;
  };
  std::vector<Played> played;
  std::vector<uint64_t> stopped;

  int Load(const std::filesystem::path&) override { return ++clips_; }
  uint64_t Play(int clip, bool loop, float volume) override {
    if (clip == 0) return 0;
    played.push_back({clip, loop, volume, ++voices_});
    return voices_;
  }
  void Stop(uint64_t voice) override { stopped.push_back(voice); }
  void SetPaused(bool) override {}

  int PlaysOf(int clip) const {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
  }
  bool Sounding(uint64_t voice) const {
    return voice != 0 && std::find(stopped.begin(), stopped.end(), voice) == stopped.end();
  }

 private:
  int clips_ = 0;
  uint64_t voices_ = 0;
};
