/*
 * Plays sound files through SDL_mixer. Loading records a path and hands out a number; the first
 * play of that number reads the file, and the result, good or bad, is kept. Short clips then go to
 * a free mixer channel and long ones to the single music stream. Both give back a voice, which can
 * stop its sound as long as nothing newer has taken the channel.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a tap's click
constexpr int kMusicChannel = SdlAudio::kChannels;

// The play count sits above the low byte, which holds the channel: the second play on channel 3
// gives 2 * 256 + 3 = 515. Counts are raised before use, so a first play is 1 and its voice
// differs from 0, the answer for no sound.
uint64_t VoiceOf(int channel, uint32_t play) {
  return (static_cast<uint64_t>(play) << 8) | static_cast<uint64_t>(channel);
}

int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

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
  // Playback stops before the clips are freed, and they are freed while the device is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (const Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Load(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file, error);
  if (error) return 0;
  clips_.push_back({file, bytes > kStreamedBytes});
  // Clip numbers start at 1, as 0 means failure; Play subtracts the 1 again.
  return static_cast<int>(clips_.size());
}

SdlAudio::Clip& SdlAudio::Read(Clip& clip) {
  if (clip.tried) return clip;
  clip.tried = true;
  if (clip.streamed)
    clip.music = Mix_LoadMUS(clip.file.string().c_str());
  else
    clip.chunk = Mix_LoadWAV(clip.file.string().c_str());
  return clip;
}

int SdlAudio::clipsRead() const {
  return static_cast<int>(std::count_if(clips_.begin(), clips_.end(), [](const Clip& c) { return c.tried; }));
}

uint64_t SdlAudio::Play(int clip, bool loop, float volume) {
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) return 0;
  const Clip& read = Read(clips_[static_cast<size_t>(clip - 1)]);
  if (read.music) return PlayMusic(read.music, loop, volume);
  return read.chunk ? PlayChunk(read.chunk, loop, volume) : 0;
}

uint64_t SdlAudio::PlayChunk(Mix_Chunk* chunk, bool loop, float volume) {
  // The channel is chosen here rather than by the mixer so its volume is set before it sounds.
  int channel = -1, voices = 0;
  // The loop runs on past the first free channel, since playing channels after it still count as
  // voices.
  for (int c = 0; c < kChannels; ++c) {
    if (!Mix_Playing(c))
      channel = channel < 0 ? c : channel;
    else if (Mix_GetChunk(c) == chunk)
      ++voices;
  }
  if (channel < 0 || voices >= kVoicesPerClip) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  return VoiceOf(channel, ++plays_[static_cast<size_t>(channel)]);
}

uint64_t SdlAudio::PlayMusic(Mix_Music* music, bool loop, float volume) {
  Mix_VolumeMusic(MixerVolume(volume));
  if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) return 0;
  return VoiceOf(kMusicChannel, ++plays_[kMusicChannel]);
}

void SdlAudio::Stop(uint64_t voice) {
  const int channel = static_cast<int>(voice & 0xff);
  // The low byte can reach 255 but plays_ has 33 slots, so the range is checked first. Voice 515
  // stops channel 3 only while that channel's count is still 2.
  if (channel > kMusicChannel || plays_[static_cast<size_t>(channel)] != static_cast<uint32_t>(voice >> 8)) return;
  if (channel == kMusicChannel)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(channel);
}

void SdlAudio::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}
