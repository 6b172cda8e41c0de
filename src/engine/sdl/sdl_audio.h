#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Sound through SDL_mixer. A short clip is decoded into memory the first time it is played (a few
// milliseconds for the game's clips, so the game starts without decoding any) and then plays on one
// of a fixed set of channels, so copies of a sound overlap. A few voices of one clip at a time: a
// crowd of the same hit is no louder, only a clipped mix. A long clip (the music) is streamed from
// its file as it plays; one streamed clip sounds at a time, a new one replacing it.
class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kVoicesPerClip = 6;
  // Files longer than this are streamed rather than decoded whole.
  static constexpr uintmax_t kStreamedBytes = 256 * 1024;
  // Nothing, with `error` set, when no audio device can be opened.
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Takes note of the file; 0 when there is none. It is read on the clip's first play.
  int Load(const std::filesystem::path& file) override;
  uint64_t Play(int clip, bool loop, float volume) override;
  void Stop(uint64_t voice) override;
  void SetPaused(bool paused) override;
  // How many clips have been decoded or opened for streaming so far.
  int clipsRead() const;

 private:
  struct Clip {
    std::filesystem::path file;
    bool streamed = false;
    bool tried = false;  // read once: a file SDL_mixer cannot decode stays silent, not retried
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  SdlAudio() = default;
  Clip& Read(Clip& clip);
  uint64_t PlayChunk(Mix_Chunk* chunk, bool loop, float volume);
  uint64_t PlayMusic(Mix_Music* music, bool loop, float volume);
  std::vector<Clip> clips_;
  // A voice is its channel and that channel's count of plays, so stopping a voice that has ended
  // never cuts off a newer sound on the same channel; the streamed clip has a channel number of
  // its own past the mixer's.
  std::vector<uint32_t> plays_ = std::vector<uint32_t>(kChannels + 1, 0);
};
