#include <algorithm>
#include <cmath>
#include <vector>

#include "clips.h"

using namespace synth;

namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * 4 * kBeat;
constexpr int kRest = -1;

struct Note {
  int k;        // pentatonic note, or kRest
  int eighths;  // length
};

// Sixteen bars: a phrase, its answer, a higher middle and the way home to D.
const Note kMelody[] = {
    {8, 2},  {9, 1},     {8, 1},  {7, 2},  {6, 2},  // 1
    {5, 2},  {6, 1},     {7, 1},  {8, 4},           // 2
    {9, 2},  {10, 2},    {9, 1},  {8, 1},  {7, 2},  // 3
    {6, 6},  {kRest, 2},                            // 4
    {8, 2},  {9, 1},     {8, 1},  {7, 2},  {8, 2},  // 5
    {10, 2}, {11, 1},    {10, 1}, {9, 4},           // 6
    {8, 2},  {7, 1},     {6, 1},  {5, 2},  {6, 2},  // 7
    {5, 6},  {kRest, 2},                            // 8
    {12, 2}, {11, 2},    {10, 2}, {9, 2},           // 9
    {8, 3},  {9, 1},     {10, 4},                   // 10
    {11, 2}, {12, 1},    {11, 1}, {10, 2}, {9, 2},  // 11
    {8, 6},  {kRest, 2},                            // 12
    {9, 2},  {10, 2},    {11, 2}, {12, 2},          // 13
    {13, 3}, {12, 1},    {11, 4},                   // 14
    {10, 2}, {9, 1},     {8, 1},  {7, 2},  {6, 2},  // 15
    {5, 6},  {kRest, 2},                            // 16
};

// The root of each bar, as a pentatonic note of the lowest octave (D E F# A B = 0..4).
const int kRoots[kBars] = {0, 0, 4, 1, 0, 4, 3, 0, 4, 3, 1, 3, 4, 3, 1, 0};

// The fifth above a root stays in the mode for every root used here.
int FifthAbove(int k) { return k + 3; }

struct Voice {
  Samples left, right;
  void Add(const Samples& note, double at, float gain, float pan) {
    MixInto(left, note, at, gain * (1 - pan));
    MixInto(right, note, at, gain * pan);
  }
};

void AddMelody(Voice& mix) {
  double at = 0;
  uint32_t seed = 100;
  for (const Note& n : kMelody) {
    const double length = n.eighths * kEighth;
    if (n.k != kRest) {
      const Samples note = Render({PentatonicNote(n.k), length * 1.5 + 0.6, 0.75f, 4.0, ++seed});
      mix.Add(note, at, 0.8f, 0.58f);
    }
    at += length;
  }
}

// Bass on beats one and three, a soft arpeggio of eighths between.
void AddAccompaniment(Voice& mix) {
  uint32_t seed = 500;
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kRoots[bar];
    const double start = bar * 4 * kBeat;
    for (int half = 0; half < 2; ++half) {
      const int bass = half == 0 ? root : FifthAbove(root);
      const Samples low = Render({PentatonicNote(bass) / 2, 2 * kBeat + 1.0, 0.4f, 5.0, ++seed});
      mix.Add(low, start + half * 2 * kBeat, 0.7f, 0.5f);
    }
    const int pattern[8] = {root,     FifthAbove(root),     root + 5, FifthAbove(root),
                            root + 5, FifthAbove(root) + 5, root + 5, FifthAbove(root)};
    for (int i = 0; i < 8; ++i) {
      const Samples note = Render({PentatonicNote(pattern[i]), kBeat * 2, 0.5f, 2.5, ++seed});
      mix.Add(note, start + i * kEighth, i % 2 == 0 ? 0.24f : 0.18f, 0.35f);
    }
  }
}

// A soft held chord of root, fifth and octave under each bar, swelling in and overlapping the next
// bar's, so the plucks never leave a gap.
void AddPad(Voice& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kRoots[bar];
    std::vector<Partial> chord;
    for (int k : {root, FifthAbove(root), root + 5})
      for (int harmonic = 1; harmonic <= 3; ++harmonic)
        chord.push_back({PentatonicNote(k) * harmonic, 0.3f / static_cast<float>(harmonic * harmonic), 30.0});
    const double length = 4 * kBeat + 1.0;
    Samples pad = RenderPartials(chord, length);
    // A slow swell and fall instead of the partials' own sharp start.
    for (size_t i = 0; i < pad.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      pad[i] *= static_cast<float>(std::min({1.0, t / 0.6, (length - t) / 1.2}));
    }
    mix.Add(pad, bar * 4 * kBeat, 0.12f, 0.5f);
  }
}

// What rings past the end of the loop is added to its start.
void FoldIntoLoop(Samples& channel) {
  const auto loop = static_cast<size_t>(Frames(kLoopSeconds));
  channel.resize(std::max(channel.size(), loop), 0.0f);
  for (size_t i = loop; i < channel.size(); ++i) channel[i - loop] += channel[i];
  channel.resize(loop);
}

}  // namespace

double PentatonicNote(int k) {
  constexpr int kSteps[5] = {0, 2, 4, 7, 9};
  constexpr double kD3 = 146.832;
  const int octave = k >= 0 ? k / 5 : (k - 4) / 5;
  const int degree = k - octave * 5;
  return kD3 * std::pow(2.0, octave + kSteps[degree] / 12.0);
}

Clip BackgroundMusic() {
  Voice mix;
  AddMelody(mix);
  AddAccompaniment(mix);
  AddPad(mix);
  // Room for the tails of the last notes and of the room itself before folding.
  const size_t length = static_cast<size_t>(Frames(kLoopSeconds + 4));
  mix.left.resize(length, 0.0f);
  mix.right.resize(length, 0.0f);
  Samples left = Room(mix.left, 0.3f, 0);
  Samples right = Room(mix.right, 0.3f, 23);
  FoldIntoLoop(left);
  FoldIntoLoop(right);
  // One gain for both channels keeps the balance.
  float loudest = 0;
  for (const Samples* c : {&left, &right})
    for (float s : *c) loudest = std::max(loudest, std::abs(s));
  for (Samples* c : {&left, &right})
    for (float& s : *c) s *= 0.85f / loudest;
  return {"background.ogg", {left, right}};
}
