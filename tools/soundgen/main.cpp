// Writes the game's sounds as Ogg Vorbis files into the folder given on the command line. A file
// already there is a real recording placed in assets/ and is kept.
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "clips.h"
#include "ogg_serial.h"

namespace {

// Encodes one clip, then pins its stream's serial; each failure is reported on stderr and gives
// false. The clip needs at least one channel, and the others must be no shorter than the first,
// whose length sets the frame count.
bool Write(const std::filesystem::path& folder, const Clip& clip) {
  const std::filesystem::path file = folder / clip.file;
  SF_INFO info{};
  info.samplerate = synth::kRate;
  info.channels = static_cast<int>(clip.channels.size());
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot write %s: %s\n", file.string().c_str(), sf_strerror(nullptr));
    return false;
  }
  double quality = 0.5;
  // libsndfile takes the quality, from 0 to 1, only before the first samples are written.
  sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  const size_t frames = clip.channels.front().size();
  std::vector<float> interleaved(frames * clip.channels.size());
  // In stereo the right sample of frame 3 lands at index 3 * 2 + 1 = 7.
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < clip.channels.size(); ++c) interleaved[i * clip.channels.size() + c] = clip.channels[c][i];
  // In blocks: libvorbis fails on one very large write.
  constexpr size_t kBlock = 4096;
  size_t written = 0;
  // Counts are in frames: 10000 go out as 4096, 4096 and 1808. A short write leaves `written`
  // below `frames`, which is reported after closing.
  while (written < frames) {
    const size_t n = std::min(kBlock, frames - written);
    const float* from = interleaved.data() + written * clip.channels.size();
    if (sf_writef_float(out, from, static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n)) break;
    written += n;
  }
  // Closing flushes the last pages, so it must come before FixSerialNumber opens the same path.
  sf_close(out);
  if (written != frames) {
    std::fprintf(stderr, "soundgen: %s was cut short\n", file.string().c_str());
    return false;
  }
  if (!FixSerialNumber(file)) {
    std::fprintf(stderr, "soundgen: %s is not the Ogg stream it should be\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<Clip> clips = EffectClips();
  clips.push_back(BackgroundMusic());
  // The first failure ends the run and leaves the remaining clips unwritten.
  for (const Clip& clip : clips)
    if (!std::filesystem::exists(folder / clip.file) && !Write(folder, clip)) return 1;
  return 0;
}
