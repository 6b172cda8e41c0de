/*
 * Checks the game's sound by what the device writes: SDL's disk driver puts the mix into a file in
 * a temporary directory, and the tests read its 16-bit samples back, where zeros are silence. Hear
 * runs the player inside a scene and splits the mix at the moment of the requests, while the tests
 * of the device alone open it themselves and listen through Next. The environment variables have
 * to be set before a device opens, which the fixture does in SetUp. The last test stands apart: it
 * names a driver that does not exist and checks the silent replacement.
 */
#include "app/audio_setup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/window_run.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_audio.h"
#include "progress/player_data.h"
#include "services/audio_manager.h"
#include "support/temp_dir.h"

namespace {

// 44100 frames of two 2-byte samples make 176400 bytes a second, so 0.3 seconds are 52920 bytes or
// 26460 samples.
constexpr size_t kBytesPerSecond = 44100 * 2 * sizeof(int16_t);  // the device: 16-bit stereo

// The game's sound player on a real SDL device whose driver writes the mix to a file instead of
// a sound card, so a test can hear what the player would.
class DiskAudio : public ::testing::Test {
 protected:
  // SDL chooses its driver from the environment when audio is initialised, so this has to happen
  // before a test body calls SdlAudio::Open.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds a buffer: many times faster than real time
  }
  // The variables belong to the process, not to the fixture: left set, they would carry over into
  // later tests run in it.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }

  struct Heard {
    std::vector<int16_t> before;  // written before the requests
    std::vector<int16_t> after;   // from the requests on
  };

  // Starts the player with the stored switch, lets `request` ask for sounds, and returns the mix
  // once the device has written `seconds` past the requests; nothing when no device opens.
  std::optional<Heard> Hear(bool soundOn, const std::function<void(AudioManager&)>& request, double seconds) {
    const std::filesystem::path file = dir / "mix.raw";
    size_t start = 0;
    {
      std::string error;
      auto device = SdlAudio::Open(error);
      if (!device) {
        skipReason = error;
        return std::nullopt;
      }
      // The context takes ownership of the device. The inner block ends before the file is read,
      // so the scene and then the context are destroyed first.
      ContextServices services;
      services.audio = std::move(device);
      services.dataRoot = SANGUO_TEST_DATA_DIR;
      Context context(std::move(services));
      ContextScope scope(context);
      Scene scene(context.time());
      // The stored value is inverted: 0 is sound on, 1 is sound off. It is written before the
      // manager is built, so the manager finds it from the start.
      PlayerData::GetInstance().SetSetting(0, soundOn ? 0 : 1);
      AudioManager* manager = nullptr;
      scene.Build([&] { manager = &BuildAudioManager(scene); });
      // The device is already writing by now, so the file's size just before the requests marks
      // where the two halves part.
      start = FileSize(file);
      request(*manager);
      scene.Step(1.0f / 60.0f);
      WaitForSize(file, start + static_cast<size_t>(seconds * kBytesPerSecond));
    }
    const std::string bytes = ReadBytes(file);
    // A size caught in mid-write need not end on a whole stereo frame of 4 bytes. Rounding down,
    // say from 1027 to 1024, keeps the samples aligned and moves at most 3 earlier bytes into the
    // second half.
    start -= start % 4;
    Heard heard;
    heard.before.resize(start / 2);
    heard.after.resize((bytes.size() - start) / 2);
    std::copy_n(bytes.data(), heard.before.size() * 2, reinterpret_cast<char*>(heard.before.data()));
    std::copy_n(bytes.data() + start, heard.after.size() * 2, reinterpret_cast<char*>(heard.after.data()));
    return heard;
  }

  // The device's own thread writes the file; give it time, with a generous limit.
  static void WaitForSize(const std::filesystem::path& file, size_t bytes) {
    // Running out of time is not reported here: the loop just ends, so a test that depends on the
    // length checks the number of samples itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FileSize(file) < bytes && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The error_code overload makes a file that does not exist yet count as 0 bytes instead of
  // throwing.
  static size_t FileSize(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  // What the device writes over the next `seconds`, past a few buffers already mixed.
  std::vector<int16_t> Next(double seconds) {
    const std::filesystem::path file = dir / "mix.raw";
    // Skips 17640 bytes, a tenth of a second, so that a call right after SetPaused or Stop does
    // not pick up sound mixed before it.
    const size_t from = FileSize(file) + kBytesPerSecond / 10;
    WaitForSize(file, from + static_cast<size_t>(seconds * kBytesPerSecond));
    const std::string bytes = ReadBytes(file);
    std::vector<int16_t> samples((bytes.size() - from) / 2);
    std::copy_n(bytes.data() + from, samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
  }
  // Widening to int first lets -32768 come out as 32768, which an int16_t cannot hold. No samples
  // at all also give 0, so a check for silence is stronger with a check of the length beside it.
  static int Loudest(const std::vector<int16_t>& samples) {
    int loudest = 0;
    for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
  }

  TempDir dir;
  std::string skipReason;
};

// The first run is the control: the same set-up without the request must give zeros, or the
// loudness of the second run would prove nothing.
TEST_F(DiskAudio, ARequestedSoundReachesTheMix) {
  // Without the music, so that what is heard is the request alone.
  const auto quiet = Hear(
      true, [](AudioManager& m) { m.StopBackgroundMusic(); }, 0.3);
  if (!quiet) GTEST_SKIP() << "no disk audio device: " << skipReason;
  EXPECT_EQ(Loudest(quiet->after), 0);
  const auto heard = Hear(
      true,
      [](AudioManager& m) {
        m.StopBackgroundMusic();
        m.PlaySoundByName("touch");
      },
      0.3);
  ASSERT_TRUE(heard);
  ASSERT_GE(heard->after.size(), 0.3 * kBytesPerSecond / 2);
  EXPECT_EQ(Loudest(heard->before), 0);
  // 3000 is about a tenth of the full range of 32767: well above silence, without tying the test
  // to the clip's exact level.
  EXPECT_GT(Loudest(heard->after), 3000);
}

TEST_F(DiskAudio, TheMusicPlaysByItselfWithSoundOn) {
  const auto heard = Hear(
      true, [](AudioManager&) {}, 0.5);
  if (!heard) GTEST_SKIP() << "no disk audio device: " << skipReason;
  EXPECT_GT(Loudest(heard->after), 3000);
}

TEST_F(DiskAudio, SoundOffMakesNoSamplesAtAll) {
  const auto heard = Hear(
      false,
      [](AudioManager& m) {
        for (const char* name : {"touch", "victory", "death", "hitSound"}) {
          m.PlaySoundByName(name);
          m.PlayOtherSoundByName(name);
        }
      },
      0.5);
  if (!heard) GTEST_SKIP() << "no disk audio device: " << skipReason;
  // At least 44100 samples must have been written, otherwise the zeros below could come from a
  // device that never ran.
  ASSERT_GE(heard->after.size(), 0.5 * kBytesPerSecond / 2);
  EXPECT_EQ(Loudest(heard->before), 0);
  EXPECT_EQ(Loudest(heard->after), 0) << "no music either";
}

TEST_F(DiskAudio, AFewVoicesOfOneClipAtATime) {
  std::string error;
  auto device = SdlAudio::Open(error);
  if (!device) GTEST_SKIP() << "no disk audio device: " << error;
  const int hit = device->Load(std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound/hit.ogg");
  const int touch = device->Load(std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound/touch.ogg");
  ASSERT_NE(hit, 0);
  std::vector<uint64_t> voices;
  // The voices loop so that they are still playing when the limit is tried; a short clip might end
  // by itself and free its place.
  for (int i = 0; i < SdlAudio::kVoicesPerClip; ++i) voices.push_back(device->Play(hit, true, 1));
  for (uint64_t v : voices) EXPECT_NE(v, 0u);
  // Play answers 0 when it starts no voice.
  EXPECT_EQ(device->Play(hit, false, 1), 0u) << "one more of the same is left out";
  EXPECT_NE(device->Play(touch, false, 1), 0u) << "another sound still plays";
  device->Stop(voices[0]);
  EXPECT_NE(device->Play(hit, false, 1), 0u) << "a stopped voice frees its place";
}

// Start-up decodes nothing: a clip is read when first played, the music opened as a stream.
TEST_F(DiskAudio, ClipsAreReadOnTheirFirstPlay) {
  std::string error;
  auto device = SdlAudio::Open(error);
  if (!device) GTEST_SKIP() << "no disk audio device: " << error;
  const std::filesystem::path sounds = std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound";
  const int hit = device->Load(sounds / "hit.ogg");
  const int music = device->Load(sounds / "background.ogg");
  // Guards the premise: the music must be larger than the streaming limit for this test to cover a
  // streamed clip.
  ASSERT_GT(std::filesystem::file_size(sounds / "background.ogg"), SdlAudio::kStreamedBytes);
  EXPECT_EQ(device->Load(sounds / "no-such.ogg"), 0);
  EXPECT_EQ(device->clipsRead(), 0);
  EXPECT_NE(device->Play(hit, false, 1), 0u);
  EXPECT_NE(device->Play(hit, false, 1), 0u);
  // The second play of the same clip reuses what the first one read.
  EXPECT_EQ(device->clipsRead(), 1);
  EXPECT_NE(device->Play(music, true, 1), 0u);
  // Opening the stream counts as a read too.
  EXPECT_EQ(device->clipsRead(), 2);
}

TEST_F(DiskAudio, APausedDeviceIsSilentUntilItGoesOn) {
  std::string error;
  auto device = SdlAudio::Open(error);
  if (!device) GTEST_SKIP() << "no disk audio device: " << error;
  const int hit = device->Load(std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound/hit.ogg");
  ASSERT_NE(device->Play(hit, true, 1), 0u);
  EXPECT_GT(Loudest(Next(0.3)), 3000);
  device->SetPaused(true);
  // Next measures by the growth of the file, so a paused device is expected to go on writing, only
  // zeros.
  EXPECT_EQ(Loudest(Next(0.3)), 0);
  device->SetPaused(false);
  EXPECT_GT(Loudest(Next(0.3)), 3000);
}

TEST_F(DiskAudio, TheStreamedMusicStopsAndPauses) {
  std::string error;
  auto device = SdlAudio::Open(error);
  if (!device) GTEST_SKIP() << "no disk audio device: " << error;
  const int music = device->Load(std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound/background.ogg");
  const uint64_t voice = device->Play(music, true, 1);
  EXPECT_GT(Loudest(Next(0.5)), 3000);
  device->SetPaused(true);
  EXPECT_EQ(Loudest(Next(0.3)), 0);
  device->SetPaused(false);
  EXPECT_GT(Loudest(Next(0.5)), 3000);
  device->Stop(voice);
  // The voice loops, so the silence comes from Stop and not from the end of the music.
  EXPECT_EQ(Loudest(Next(0.3)), 0);
}

TEST(AudioDevice, WithoutADeviceTheGameGoesOnSilentlyAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  std::vector<std::string> lines;
  // The sink collects every logged line, which lets the test see that the failure is told exactly
  // once.
  log.SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });
  auto audio = OpenAudioDevice(log);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
  EXPECT_EQ(audio->Play(audio->Load("anything.ogg"), false, 1), 1u) << "requests are taken and go nowhere";
}

}  // namespace
