/*
 * Checks the game's sound clips as decoded audio, then the generator that makes them. Decode turns
 * a clip into interleaved floats, and Peak and Rms reduce those to the figures that the length,
 * loudness and silence tests compare with limits. The music gets its own test, which compares the
 * join between its end and its start with ordinary places inside the piece. The last test runs the
 * generator into two temporary folders and compares the files byte by byte.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(SANGUO_TEST_DATA_DIR) / "Sound";

struct Sound {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
  // The sample count covers all channels, so 88200 stereo samples at 44100 last one second.
  // Meaningless for the empty Sound of a failed Decode, so check channels first.
  double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

Sound Decode(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (!in) return {};
  Sound sound{info.channels, info.samplerate, std::vector<float>(static_cast<size_t>(info.frames * info.channels))};
  // sf_readf_float counts frames, one sample per channel, and may deliver fewer than the header
  // promised; the resize below cuts off the unread tail.
  const sf_count_t got = sf_readf_float(in, sound.samples.data(), info.frames);
  sf_close(in);
  sound.samples.resize(static_cast<size_t>(got * info.channels));
  return sound;
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// The range is half open, counts interleaved samples rather than frames, and must not be empty
// because its length is the divisor.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

struct Expected {
  const char* file;
  double shortest, longest;  // seconds
};

TEST(GeneratedSounds, EveryClipIsLoudEnoughShortAndNeverClips) {
  const Expected clips[] = {{"touch.ogg", 0.05, 0.2},  {"start.ogg", 0.8, 2},   {"victory.ogg", 1.5, 4},
                            {"levelup.ogg", 0.4, 1.2}, {"hit.ogg", 0.08, 0.3},  {"sha.ogg", 0.1, 0.4},
                            {"shah.ogg", 0.1, 0.6},    {"death.ogg", 0.8, 2.5}, {"background.ogg", 30, 60}};
  for (const Expected& e : clips) {
    SCOPED_TRACE(e.file);
    const Sound sound = Decode(kSounds / e.file);
    // A file that could not be opened has zero channels; stopping here keeps Seconds from dividing
    // by it.
    ASSERT_GT(sound.channels, 0);
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_GE(sound.Seconds(), e.shortest);
    EXPECT_LE(sound.Seconds(), e.longest);
    const float peak = Peak(sound.samples);
    EXPECT_GT(peak, 0.7f) << "normalised";
    EXPECT_LT(peak, 0.99f) << "head room left";
    EXPECT_GT(Rms(sound.samples, 0, sound.samples.size()), 0.03) << "not buried in silence";
  }
}

TEST(GeneratedSounds, ShortClipsStartAndEndInSilence) {
  for (const char* file :
       {"touch.ogg", "start.ogg", "victory.ogg", "levelup.ogg", "hit.ogg", "sha.ogg", "shah.ogg", "death.ogg"}) {
    const Sound sound = Decode(kSounds / file);
    ASSERT_FALSE(sound.samples.empty()) << file;
    EXPECT_LT(std::abs(sound.samples.front()), 0.02f) << file;
    EXPECT_LT(std::abs(sound.samples.back()), 0.02f) << file;
  }
}

// The music loops without a gap or a jump: where its end meets its start sounds like any other
// bar line of the piece (bars of four beats at 80 a minute).
TEST(GeneratedSounds, TheMusicLoopsWithoutASeam) {
  const Sound music = Decode(kSounds / "background.ogg");
  ASSERT_EQ(music.channels, 2);
  const size_t n = music.samples.size();
  // Each sample against the straight line through the two before it, the loop's end running on
  // into its start: a cut-off tail or a jump is a far worse guess there than anywhere usual.
  for (size_t c = 0; c < 2; ++c) {
    // Frames wrap round, so x(end) is frame 0 and x(end + 1) is frame 1.
    auto x = [&](size_t frame) { return static_cast<double>(music.samples[(frame % (n / 2)) * 2 + c]); };
    std::vector<double> misses;
    // After 0.1 and 0.2 the line predicts 0.3, so a sample of 0.25 misses by 0.05.
    for (size_t i = 2; i < n / 2; ++i) misses.push_back(std::abs(x(i) - (2 * x(i - 1) - x(i - 2))));
    // Only the median is needed, so a partial ordering is enough; a few sharp attacks in the music
    // barely move it.
    std::nth_element(misses.begin(), misses.begin() + static_cast<long>(misses.size() / 2), misses.end());
    const double usual = misses[misses.size() / 2];
    const size_t end = n / 2;
    // Two predictions straddle the join: frame 0 from the last two frames, and frame 1 from the
    // last frame and frame 0.
    const double atLoop =
        std::max(std::abs(x(end) - (2 * x(end - 1) - x(end - 2))), std::abs(x(end + 1) - (2 * x(end) - x(end - 1))));
    EXPECT_LT(atLoop, 5 * usual) << "channel " << c;
  }

  // Four beats at 80 a minute take 3 seconds, so a bar is 264600 samples over both channels and
  // the window, a quarter second, is 22050.
  const size_t bar = 2 * 44100 * 3, window = 2 * 44100 / 4;
  ASSERT_EQ(n % bar, 0u) << "whole bars";
  // How much louder the first quarter second of a bar is than the last of the bar before.
  auto rise = [&](size_t end, size_t next) {
    return Rms(music.samples, next, next + window) / Rms(music.samples, end - window, end);
  };
  std::vector<double> inside;
  // Inside the piece one index is both the end of a bar and the start of the next; a piece of k
  // bars gives k - 1 ratios. The loop differs: it ends at n and resumes at 0.
  for (size_t at = bar; at < n; at += bar) inside.push_back(rise(at, at));
  std::sort(inside.begin(), inside.end());
  const double usual = inside[inside.size() / 2], atLoop = rise(n, 0);
  EXPECT_GT(Rms(music.samples, n - window, n), 0.01) << "the end still rings";
  EXPECT_GT(atLoop, usual / 1.6);
  EXPECT_LT(atLoop, usual * 1.6);
}

int RunGenerator(const std::filesystem::path& folder) {
  return std::system((std::string(SANGUO_SOUNDGEN) + " '" + folder.string() + "'").c_str());
}

TEST(Soundgen, TheSameBuildMakesTheSameBytesAndKeepsARealRecording) {
  TempDir a, b;
  const std::string recording = "a composer's own take";
  b.Write("touch.ogg", recording);
  ASSERT_EQ(RunGenerator(a.path()), 0);
  ASSERT_EQ(RunGenerator(b.path()), 0);
  EXPECT_EQ(ReadBytes(b / "touch.ogg"), recording);
  // The first folder started empty, so its files are the generator's own output; touch.ogg is left
  // out because the second folder holds the recording under that name.
  for (const auto& entry : std::filesystem::directory_iterator(a.path())) {
    const auto name = entry.path().filename();
    if (name == "touch.ogg") continue;
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(b / name)) << name;
  }
  EXPECT_EQ(ReadBytes(a / "touch.ogg"), ReadBytes(kSounds / "touch.ogg"));
}

}  // namespace
