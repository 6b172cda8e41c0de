#include "engine/audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio_backend.h"
#include "engine/context.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace {

constexpr size_t kPageHeader = 27;         // "OggS", version, flags, granule, serial, sequence, checksum, segments
constexpr size_t kLastPageSearch = 65536;  // an Ogg page is at most 65,307 bytes

uint64_t LittleEndian(const std::string& bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The length of the Ogg page starting at `at`, or 0 when no whole page starts there.
size_t PageLength(const std::string& bytes, size_t at) {
  if (at + kPageHeader > bytes.size() || bytes.compare(at, 4, "OggS") != 0 || bytes[at + 4] != 0) return 0;
  const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
  if (at + kPageHeader + segments > bytes.size()) return 0;
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
  return kPageHeader + segments + body;
}

// An Ogg Vorbis file's length read from two page headers instead of decoding it: the sample rate
// from the identification header on the first page, the samples from the granule position of the
// last whole page, so a file cut short is as long as what of it can be played (libsndfile calls
// its length unknown). Nothing for any other file, or an Ogg file not laid out so simply.
std::optional<double> OggVorbisSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  std::string first(64, '\0');
  if (!in || size < static_cast<std::streamoff>(first.size()) || !in.seekg(0).read(first.data(), 64)) return {};
  const size_t identification = kPageHeader + static_cast<unsigned char>(first[26]);
  if (PageLength(first, 0) == 0 || identification + 16 > first.size() ||
      first.compare(identification, 7, "\x01vorbis") != 0)
    return {};
  const uint64_t rate = LittleEndian(first, identification + 12, 4);
  const std::streamoff from = std::max<std::streamoff>(0, size - static_cast<std::streamoff>(kLastPageSearch));
  std::string tail(static_cast<size_t>(size - from), '\0');
  if (rate == 0 || !in.seekg(from).read(tail.data(), static_cast<std::streamsize>(tail.size()))) return {};
  for (size_t at = tail.rfind("OggS"); at != std::string::npos;
       at = at ? tail.rfind("OggS", at - 1) : std::string::npos) {
    // A whole page, followed by the end or by the next page (a file cut short ends in part of one).
    const size_t end = at + PageLength(tail, at);
    if (end == at || end > tail.size() || (end < tail.size() && tail.compare(end, 4, "OggS") != 0)) continue;
    const auto samples = static_cast<int64_t>(LittleEndian(tail, at + 6, 8));
    if (samples == -1) continue;  // no packet ends on this page
    if (samples <= 0) return {};
    return static_cast<double>(samples) / static_cast<double>(rate);
  }
  return {};
}

// Seconds of sound in the file, or a negative number when it cannot be read as sound.
double MeasureSeconds(const std::filesystem::path& file) {
  if (const auto seconds = OggVorbisSeconds(file)) return *seconds;
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &info);
  if (!sound) return -1;
  sf_close(sound);
  // A length libsndfile cannot tell (a file cut short) would keep every copy of the sound alive.
  if (info.samplerate <= 0 || info.frames <= 0 || info.frames == SF_COUNT_MAX) return -1;
  return static_cast<double>(info.frames) / info.samplerate;
}

AudioBackend& Backend() { return Context::Current().audio(); }

}  // namespace

AudioClip LoadClip(AudioBackend& audio, const DataFolder& data, std::string_view relativePath) {
  if (!data.Exists(relativePath)) return {};
  const std::filesystem::path file = data.Root() / std::filesystem::path(relativePath);
  const double seconds = MeasureSeconds(file);
  if (seconds < 0) return {};
  const int id = audio.Load(file);
  // The backend may refuse a file that could be measured, and that too gives an empty clip.
  if (id == 0) return {};
  return {id, static_cast<float>(seconds)};
}

void AudioSource::Play() {
  Stop();
  // If nothing could start, voice_ becomes 0 and a later Stop does nothing.
  voice_ = Backend().Play(clip.id, loop, volume);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  Backend().Stop(voice_);
  voice_ = 0;
}

// Copies the settings but not the voice, so the new source is silent until played.
AudioSource& AudioSource::SpawnCopy(GameObject& parent) const {
  AudioSource* copy = nullptr;
  parent.scene().Spawn(
      [&](GameObject& root) {
        copy = &root.AddComponent<AudioSource>();
        copy->clip = clip;
        copy->volume = volume;
        copy->loop = loop;
      },
      &parent, gameObject().name);
  return *copy;
}
