/*
 * Checks the length LoadClip finds for sound files and the way AudioSource starts, stops and
 * copies sounds. No sound needs to be heard: the context is given a RecordingAudio, and the tests
 * read its played list and ask whether a voice is still sounding. Files are written to a temporary
 * data root, while the source tests use a made-up clip and need no file.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "support/recording_audio.h"
#include "support/temp_dir.h"

namespace {

// A mono 16-bit PCM WAV file of `frames` silent frames.
std::string Wav(uint32_t rate, uint32_t frames) {
  std::string bytes;
  // Appends the low byte first, as WAV requires: 8000 is 0x1F40 and goes out in four bytes as 40
  // 1F 00 00.
  auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  const uint32_t data = frames * 2;
  bytes += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  put(36 + data, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(data, 4);
  bytes.append(data, '\0');
  return bytes;
}

struct AudioTest : ::testing::Test {
  TempDir dir;
  // Must stay above context: Services() sets it while context is being built, and a later
  // initializer would reset it to null. dir comes first for the same reason, as its path is used
  // there.
  RecordingAudio* audio = nullptr;
  Context context{Services()};
  ContextScope scope{context};
  Scene scene{context.time()};

  ContextServices Services() {
    ContextServices s;
    auto recording = std::make_unique<RecordingAudio>();
    // Keeps a plain pointer before ownership moves into the services; the fixture never deletes
    // it.
    audio = recording.get();
    s.audio = std::move(recording);
    s.dataRoot = dir.path();
    return s;
  }
  AudioSource& Source(GameObject* parent = nullptr) {
    AudioSource* source = nullptr;
    scene.Build([&] { source = &scene.CreateObject("source", parent).AddComponent<AudioSource>(); });
    // Clip id 7 lasting half a second, the values later tests expect to see played or copied.
    source->clip = {7, 0.5f};
    return *source;
  }
};

TEST_F(AudioTest, AClipIsMeasuredFromItsFile) {
  // 4000 frames at 8000 a second last 0.5 seconds.
  dir.Write("Sound/a.wav", Wav(8000, 4000));
  dir.Write("Sound/broken.ogg", "not a sound");
  const AudioClip clip = LoadClip(*audio, context.data(), "Sound/a.wav");
  EXPECT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
  // No file, a file that holds no sound, and a directory all give an empty clip of length 0
  // instead of an exception.
  for (const char* path : {"Sound/missing.ogg", "Sound/broken.ogg", "Sound"}) {
    const AudioClip none = LoadClip(*audio, context.data(), path);
    EXPECT_FALSE(none) << path;
    EXPECT_EQ(none.length, 0) << path;
  }
}

// Ogg Vorbis lengths come from the page headers without decoding; they must be what decoding the
// whole file tells. A file cut short lasts as long as what is left of it, never longer than the
// whole, and one with no whole page of sound left is no sound.
TEST_F(AudioTest, AnOggClipMeasuresWhatDecodingItWouldTell) {
  const std::filesystem::path shipped = std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound";
  int measured = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    const std::string bytes = ReadBytes(entry.path());
    const std::string name = entry.path().filename().string();
    dir.Write("Sound/" + name, bytes);
    // Three versions of each sound: whole, without its last 100 bytes, and only its first 200
    // bytes.
    dir.Write("Sound/cut-" + name, bytes.substr(0, bytes.size() - 100));
    dir.Write("Sound/bare-" + name, bytes.substr(0, 200));
    SF_INFO info{};
    SNDFILE* decoded = sf_open(entry.path().c_str(), SFM_READ, &info);
    ASSERT_NE(decoded, nullptr) << name;
    sf_close(decoded);
    // Divides as double, since two integers would drop the fraction of a second.
    const float seconds = static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
    EXPECT_FLOAT_EQ(LoadClip(*audio, context.data(), "Sound/" + name).length, seconds) << name;
    EXPECT_LT(LoadClip(*audio, context.data(), "Sound/cut-" + name).length, seconds) << name;
    ++measured;
  }
  // Without this count, an empty directory would pass with nothing measured.
  EXPECT_GE(measured, 9) << "the generated sounds are missing";
  EXPECT_GT(LoadClip(*audio, context.data(), "Sound/cut-background.ogg").length, 1) << "the music plays to its cut";
  EXPECT_FALSE(LoadClip(*audio, context.data(), "Sound/cut-touch.ogg")) << "its only page of sound is cut";
  EXPECT_FALSE(LoadClip(*audio, context.data(), "Sound/bare-hit.ogg"));
}

TEST_F(AudioTest, PlayingAgainCutsOffTheSourcesOwnSound) {
  AudioSource& source = Source();
  source.volume = 0.25f;
  source.loop = true;
  source.Play();
  // Stops the test here if nothing was played, before played[0] is read.
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0].clip, 7);
  EXPECT_TRUE(audio->played[0].loop);
  EXPECT_EQ(audio->played[0].volume, 0.25f);
  // A second Play adds a new entry with its own voice; the first voice must be silent by then,
  // even though it loops.
  source.Play();
  ASSERT_EQ(audio->played.size(), 2u);
  EXPECT_FALSE(audio->Sounding(audio->played[0].voice));
  EXPECT_TRUE(audio->Sounding(audio->played[1].voice));
  source.Stop();
  EXPECT_FALSE(audio->Sounding(audio->played[1].voice));
}

TEST_F(AudioTest, ASourceFallsSilentWithItsObject) {
  GameObject& holder = scene.CreateObject("holder");
  AudioSource& hidden = Source(&holder);
  hidden.Play();
  // Hides the parent, not the source's own object, and the sound must stop at once, without a
  // scene step.
  holder.SetActive(false);
  EXPECT_FALSE(audio->Sounding(audio->played.back().voice));

  AudioSource& destroyed = Source();
  destroyed.Play();
  scene.Destroy(destroyed.gameObject());
  // For a destroyed object the silence is checked after a step. played.back() is now the second
  // source's voice, as it played last.
  scene.Step(0.01f);
  EXPECT_FALSE(audio->Sounding(audio->played.back().voice));
}

TEST_F(AudioTest, ACopyHasTheSameClipUnderItsNewParent) {
  GameObject& parent = scene.CreateObject("player");
  AudioSource& source = Source();
  // Changed on the source before copying, so the copy has to take the current volume and not a
  // default.
  source.volume = 0.4f;
  AudioSource& copy = source.SpawnCopy(parent);
  EXPECT_EQ(copy.gameObject().parent(), &parent);
  EXPECT_EQ(copy.gameObject().name, "source");
  EXPECT_EQ(copy.clip.id, 7);
  EXPECT_EQ(copy.ClipLength(), 0.5f);
  EXPECT_EQ(copy.volume, 0.4f);
  EXPECT_TRUE(audio->played.empty()) << "a copy waits to be played";
}

}  // namespace
