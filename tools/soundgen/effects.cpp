#include "clips.h"

using namespace synth;

namespace {

constexpr float kPeak = 0.89f;  // -1 dBFS: room for the encoder's ripple

Clip Finish(std::string file, Samples samples, float room = 0) {
  if (room > 0) samples = Room(samples, room, 0);
  FadeEdges(samples, 0.004);
  Normalise(samples, kPeak);
  return {std::move(file), {std::move(samples)}};
}

Samples Silence(double seconds) { return Samples(static_cast<size_t>(Frames(seconds)), 0.0f); }

// A soft wooden tap.
Clip Touch() {
  return Finish("touch.ogg", RenderPartials({{1240, 0.6f, 0.022}, {2790, 0.22f, 0.01}, {620, 0.3f, 0.035}}, 0.12));
}

// A run up the mode to a ringing high D over a low one.
Clip Start() {
  Samples mix = Silence(1.6);
  MixInto(mix, Render({PentatonicNote(0), 1.6, 0.5f, 3.0, 11}), 0, 0.7f);
  for (int i = 0; i < 6; ++i) {
    const double ring = i == 5 ? 1.2 : 0.5;
    MixInto(mix, Render({PentatonicNote(10 + i), ring, 0.85f, 2.0, 20u + static_cast<uint32_t>(i)}), i * 0.07, 0.55f);
  }
  mix.resize(static_cast<size_t>(Frames(1.6)));
  return Finish("start.ogg", mix, 0.25f);
}

// A rising call, a tremolo on the top notes as on a zither, then a full D chord over a gong.
Clip Victory() {
  Samples mix = Silence(3.0);
  const int call[] = {8, 10, 12, 13};
  for (int i = 0; i < 4; ++i)
    MixInto(mix, Render({PentatonicNote(call[i]), 0.6, 0.8f, 2.0, 40u + static_cast<uint32_t>(i)}), i * 0.15, 0.6f);
  for (int i = 0; i < 12; ++i) {
    const float gain = 0.45f - 0.025f * static_cast<float>(i);
    MixInto(mix, Render({PentatonicNote(15), 0.25, 0.7f, 1.5, 60u + static_cast<uint32_t>(i)}), 0.6 + i * 0.06, gain);
  }
  for (int k : {5, 10, 12, 13, 15})
    MixInto(mix, Render({PentatonicNote(k), 1.7, 0.7f, 3.0, 80u + static_cast<uint32_t>(k)}), 1.3, 0.45f);
  MixInto(mix, RenderPartials({{73.4, 0.5f, 0.8, 0.98}, {110.2, 0.25f, 0.6, 0.98}, {157, 0.15f, 0.4}}, 1.7), 1.3, 0.8f);
  mix.resize(static_cast<size_t>(Frames(3.0)));
  return Finish("victory.ogg", mix, 0.3f);
}

// A quick glide up and a sparkle on top.
Clip LevelUp() {
  Samples mix = Silence(0.9);
  for (int i = 0; i < 7; ++i)
    MixInto(mix, Render({PentatonicNote(7 + i), 0.4, 0.9f, 1.2, 100u + static_cast<uint32_t>(i)}), i * 0.04, 0.5f);
  MixInto(mix, RenderPartials({{2637, 0.3f, 0.2}, {3520, 0.2f, 0.15}, {4699, 0.1f, 0.1}}, 0.6), 0.28, 0.6f);
  mix.resize(static_cast<size_t>(Frames(0.9)));
  return Finish("levelup.ogg", mix, 0.2f);
}

// A dull thud with a short crack.
Clip Hit() {
  Samples mix = RenderPartials({{130, 0.9f, 0.05, 0.5}, {260, 0.35f, 0.025, 0.6}}, 0.18);
  MixInto(mix, RenderSwish(0.05, 2200, 500, 0.003, 7), 0, 0.8f);
  return Finish("hit.ogg", mix);
}

// A bow released: the string's twang and the arrow's whoosh.
Clip Sha() {
  Samples mix = RenderSwish(0.28, 3200, 900, 0.05, 9);
  MixInto(mix, Render({220, 0.12, 0.9f, 0.3, 13}), 0, 0.35f);
  return Finish("sha.ogg", mix);
}

// A blade: a swish and a short metallic ring.
Clip Shah() {
  Samples mix = RenderSwish(0.2, 5000, 1500, 0.02, 17);
  MixInto(mix, RenderPartials({{2093, 0.4f, 0.22}, {3150, 0.25f, 0.16}, {4410, 0.15f, 0.1}}, 0.4), 0.03, 0.5f);
  return Finish("shah.ogg", mix);
}

// A low gong that sinks, and the mode walking down to D.
Clip Death() {
  Samples mix = RenderPartials(
      {{98, 1.0f, 0.9, 0.97}, {144, 0.6f, 0.7, 0.97}, {205, 0.45f, 0.5}, {251, 0.3f, 0.4}, {314, 0.2f, 0.3}}, 2.0);
  const int fall[] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i)
    MixInto(mix, Render({PentatonicNote(fall[i]), 1.2, 0.6f, 1.5, 120u + static_cast<uint32_t>(i)}), 0.05 + i * 0.25,
            0.5f);
  mix.resize(static_cast<size_t>(Frames(2.0)));
  return Finish("death.ogg", mix, 0.3f);
}

}  // namespace

std::vector<Clip> EffectClips() { return {Touch(), Start(), Victory(), LevelUp(), Hit(), Sha(), Shah(), Death()}; }
