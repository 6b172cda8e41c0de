/*
 * Plays sound clips through SDL_mixer on a fixed set of channels. Open starts the device before
 * the object exists, so the destructor can undo every step. Load gives a clip number, Play turns
 * it into a voice number, and Stop checks that voice against the channel's play count.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a tap's click

// The low 8 bits hold the channel and the rest the play count: play 1 on channel 3 is 256 + 3 =
// 259.
uint64_t VoiceOf(int channel, uint32_t play) {
  return (static_cast<uint64_t>(play) << 8) | static_cast<uint64_t>(channel);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Load(const std::filesystem::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) return 0;
  chunks_.push_back(chunk);
  // Clip numbers start at 1, leaving 0 for failure; chunks stay in place until destruction, so
  // numbers remain valid.
  return static_cast<int>(chunks_.size());
}

uint64_t SdlAudio::Play(int clip, bool loop, float volume) {
  if (clip <= 0 || clip > static_cast<int>(chunks_.size())) return 0;
  Mix_Chunk* chunk = chunks_[static_cast<size_t>(clip - 1)];
  // The channel is chosen here rather than by the mixer so its volume is set before it sounds.
  int channel = -1, voices = 0;
  // One pass finds the first idle channel and counts the channels already sounding this clip.
  for (int c = 0; c < kChannels; ++c) {
    if (!Mix_Playing(c))
      channel = channel < 0 ? c : channel;
    else if (Mix_GetChunk(c) == chunk)
      ++voices;
  }
  if (channel < 0 || voices >= kVoicesPerClip) return 0;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  // Counting up before use makes channel 0's first voice 256, distinct from the 0 that means
  // nothing played.
  return VoiceOf(channel, ++plays_[static_cast<size_t>(channel)]);
}

void SdlAudio::Stop(uint64_t voice) {
  const int channel = static_cast<int>(voice & 0xff);
  if (channel >= kChannels || plays_[static_cast<size_t>(channel)] != static_cast<uint32_t>(voice >> 8)) return;
  Mix_HaltChannel(channel);
}

void SdlAudio::SetPaused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}
