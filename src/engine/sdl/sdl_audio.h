#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_backend.h"

struct Mix_Chunk;

// Sound through SDL_mixer: every clip is decoded once into memory and played on one of a fixed
// set of channels, so copies of a sound overlap. A few voices of one clip at a time: a crowd of
// the same hit is no louder, only a clipped mix.
class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kVoicesPerClip = 6;
  // Nothing, with `error` set, when no audio device can be opened.
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int Load(const std::filesystem::path& file) override;
  uint64_t Play(int clip, bool loop, float volume) override;
  void Stop(uint64_t voice) override;
  void SetPaused(bool paused) override;

 private:
  SdlAudio() = default;
  std::vector<Mix_Chunk*> chunks_;
  // A voice is its channel and that channel's count of plays, so stopping a voice that has ended
  // never cuts off a newer sound on the same channel.
  std::vector<uint32_t> plays_ = std::vector<uint32_t>(kChannels, 0);
};
