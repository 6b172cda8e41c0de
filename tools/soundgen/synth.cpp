/*
 * Makes raw sounds from three sources: a plucked string fed back through a delay line, sums of
 * decaying sines, and filtered noise. Callers layer the results with MixInto, which neither limits
 * nor rescales, so levels are settled afterwards, by Normalise for instance. Room comes after
 * mixing and before the final fade and scaling, because it adds to the signal. Filters and noise
 * generators are created inside each call, so no state passes from one sound to the next.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Gain per sample for a fall of 60 dB over `seconds`.
double DecayPerSample(double seconds) { return std::pow(10.0, -3.0 / (seconds * kRate)); }

// The pluck's first period: noise softened by a one-pole low-pass, without offset, at a fixed
// loudness so that notes of one piece match.
std::vector<float> Excitation(size_t length, float brightness, uint32_t seed) {
  // At brightness 1 the low-pass passes the noise unchanged; lower values let `smooth` follow it
  // more slowly and dull the pluck.
  Noise noise(seed);
  std::vector<float> line(length);
  float smooth = 0;
  for (float& s : line) {
    smooth += brightness * (noise.Next() - smooth);
    s = smooth;
  }
  double mean = 0, power = 0;
  for (float s : line) mean += s;
  // The averaging filter in Render passes a constant offset in full, so one left here would
  // circulate with the note.
  mean /= static_cast<double>(length);
  for (float& s : line) {
    s -= static_cast<float>(mean);
    power += static_cast<double>(s) * s;
  }
  const double rms = std::sqrt(power / static_cast<double>(length));
  if (rms > 0)
    for (float& s : line) s *= static_cast<float>(0.5 / rms);
  return line;
}

// RBJ band-pass, constant peak gain.
struct BandPass {
  // The middle input coefficient of this band-pass is zero, so x1 is kept only to become x2. The
  // history survives Tune, which lets RenderSwish retune before every sample without restarting
  // the filter.
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Tune(double hz, double q) {
    const double w = kTwoPi * hz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

class Comb {
 public:
  Comb(size_t length, float feedback, float damp) : line_(length), feedback_(feedback), damp_(damp) {}
  float Step(float x) {
    const float out = line_[pos_];
    // A low-pass inside the feedback path: high frequencies lose more on each trip round the line,
    // as they do in a real room. Its gain never exceeds 1, so a feedback below 1 makes the echoes
    // die away.
    store_ = out + damp_ * (store_ - out);
    line_[pos_] = x + feedback_ * store_;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_, damp_, store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length) {}
  float Step(float x) {
    const float delayed = line_[pos_];
    const float out = delayed - 0.5f * x;
    line_[pos_] = x + 0.5f * delayed;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
};

}  // namespace

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

float Noise::Next() {
  // Unsigned wrap-around is the generator's modulus, 2^32. The low 8 bits, the least random ones,
  // are dropped; the other 24 fit a float exactly and are scaled to [0, 2) before the shift down.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Samples Render(const Pluck& p) {
  // The loop's delay: the line, half a sample of the averaging filter and the all-pass's
  // fraction, which tunes the note between whole samples.
  const double period = kRate / p.frequency;
  // For 440 Hz the period is 100.227 samples: the line takes 99 and the all-pass 0.727, so c is
  // about 0.158. The frequency must be low enough to leave at least one sample in the line.
  auto length = static_cast<size_t>(std::floor(period - 0.5));
  double fraction = period - 0.5 - static_cast<double>(length);
  // Borrowing a sample keeps the fraction between 0.1 and 1.1. Near 0, c would approach 1 and the
  // all-pass would itself ring for long.
  if (fraction < 0.1) {
    --length;
    fraction += 1;
  }
  const auto c = static_cast<float>((1 - fraction) / (1 + fraction));
  // Each sample meets the loss once per trip round the loop, so the per-sample gain is raised to
  // the period. At 440 Hz with a sustain of 2.5 s that is about 0.9937.
  const auto loss = static_cast<float>(std::pow(DecayPerSample(p.sustain), period));
  std::vector<float> line = Excitation(length, p.brightness, p.seed);
  Samples out(static_cast<size_t>(Frames(p.seconds)));
  float previous = 0, apIn = 0, apOut = 0;
  size_t pos = 0;
  for (float& s : out) {
    const float x = line[pos];
    s = x;
    const float average = 0.5f * (x + previous);
    previous = x;
    // The right-hand side needs the previous input and output, so apIn may change only after this
    // line.
    apOut = c * average + apIn - c * apOut;
    apIn = average;
    line[pos] = loss * apOut;
    pos = (pos + 1) % length;
  }
  FadeEdges(out, 0.02);
  return out;
}

Samples RenderPartials(const std::vector<Partial>& partials, double seconds) {
  Samples out(static_cast<size_t>(Frames(seconds)), 0.0f);
  for (const Partial& p : partials) {
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // A glide of 0.5 takes 130 Hz through about 92 Hz halfway to 65 Hz at the end. The phase is
      // summed step by step because sin(kTwoPi * hz * t) would bend the pitch too far while hz is
      // moving.
      const double hz = p.frequency * std::pow(p.glide, t / seconds);
      out[i] += static_cast<float>(p.amplitude * std::exp(-t / p.decay) * std::sin(phase));
      phase += kTwoPi * hz / kRate;
    }
  }
  FadeEdges(out, 0.003);
  return out;
}

Samples RenderSwish(double seconds, double fromHz, double toHz, double rise, uint32_t seed) {
  Samples out(static_cast<size_t>(Frames(seconds)));
  Noise noise(seed);
  BandPass filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    filter.Tune(fromHz * std::pow(toHz / fromHz, t / seconds), 2.5);
    // Squared, the fall starts at 1 where the rise ends and flattens out towards zero. With 0.2 s
    // and a rise of 0.02 s, the level at 0.11 s is 0.5 * 0.5 = 0.25. `rise` must be shorter than
    // `seconds`.
    const double fall = 1 - (t - rise) / (seconds - rise);
    const double envelope = t < rise ? t / rise : fall * fall;
    out[i] = static_cast<float>(envelope * filter.Step(noise.Next()));
  }
  return out;
}

void MixInto(Samples& mix, const Samples& sound, double atSeconds, float gain) {
  // `atSeconds` must not be negative, as the offset is unsigned.
  const auto start = static_cast<size_t>(Frames(atSeconds));
  if (mix.size() < start + sound.size()) mix.resize(start + sound.size(), 0.0f);
  for (size_t i = 0; i < sound.size(); ++i) mix[start + i] += gain * sound[i];
}

void FadeEdges(Samples& samples, double seconds) {
  // Capped at half the length so the two ramps never overlap in a very short sound. The outermost
  // samples get a gain of exactly 0.
  const size_t n = std::min(samples.size() / 2, static_cast<size_t>(Frames(seconds)));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

void Normalise(Samples& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence has no peak to scale by and stays as it is.
  if (loudest == 0) return;
  for (float& s : samples) s *= peak / loudest;
}

Samples Room(const Samples& dry, float wet, int spread) {
  std::vector<Comb> combs;
  for (size_t length : {1116u, 1188u, 1277u, 1356u})
    combs.emplace_back(length + static_cast<size_t>(spread), 0.8f, 0.3f);
  AllPass first(556 + static_cast<size_t>(spread)), second(441 + static_cast<size_t>(spread));
  // The result is as long as `dry`, so echoes past its end are lost; a caller that wants the tail
  // pads the input first, as BackgroundMusic does.
  Samples out(dry.size());
  for (size_t i = 0; i < dry.size(); ++i) {
    float sum = 0;
    // The combs run side by side, each on a quarter of the input, and their sum then passes
    // through both all-passes in turn.
    for (Comb& comb : combs) sum += comb.Step(dry[i] * 0.25f);
    out[i] = dry[i] + wet * second.Step(first.Step(sum));
  }
  return out;
}

}  // namespace synth
