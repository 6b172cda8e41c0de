#pragma once
#include <cstdint>
#include <vector>

// The building blocks of the game's sounds. Everything is mono float samples at kRate; the same
// inputs always give the same samples (the noise comes from a seeded generator of our own).
namespace synth {

constexpr int kRate = 44100;
using Samples = std::vector<float>;

int Frames(double seconds);

// A small linear congruential generator: the same sequence on every machine and library.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

// A plucked string (Karplus-Strong with a fractional delay, so every note is in tune).
// `brightness` in (0, 1] shapes the pluck (1 a sharp nail, lower a soft finger); `sustain` is the
// time in seconds for the note to fall by 60 dB.
struct Pluck {
  double frequency;
  double seconds;
  float brightness = 0.7f;
  double sustain = 2.5;
  uint32_t seed = 1;
};
Samples Render(const Pluck& pluck);

// A sine partial whose amplitude falls exponentially (time constant `decay` seconds) and whose
// frequency glides from `frequency` to `frequency * glide` over the sound.
struct Partial {
  double frequency;
  float amplitude;
  double decay;
  double glide = 1;
};
Samples RenderPartials(const std::vector<Partial>& partials, double seconds);

// Noise through a band-pass whose centre sweeps from `fromHz` to `toHz`, with a rise and a fall.
Samples RenderSwish(double seconds, double fromHz, double toHz, double rise, uint32_t seed);

// Adds `sound` into `mix` starting at `atSeconds`, scaled by `gain`; the mix grows as needed.
void MixInto(Samples& mix, const Samples& sound, double atSeconds, float gain);
// A short fade at both ends, so a clip never starts or stops with a click.
void FadeEdges(Samples& samples, double seconds);
// Scales so the loudest sample is `peak`.
void Normalise(Samples& samples, float peak);
// A gentle room: a few combs and all-passes, mixed in at `wet`. `spread` changes the delay
// lengths, so the two channels of a stereo piece sound apart.
Samples Room(const Samples& dry, float wet, int spread);

}  // namespace synth
