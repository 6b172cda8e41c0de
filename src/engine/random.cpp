/*
 * Turns one 64-bit seed into a repeatable stream of 64-bit words and maps those words to integers
 * and floats.
 */
#include "engine/random.h"

namespace {
// Moves x on as well as returning a word, so Seed's four calls fill the state with four different
// words, even from seed 0.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: from INT_MIN to INT_MAX the span is 4294967295, too big for an
  // int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
  // Divides by 16777215, not 16777216, so the largest 24-bit draw gives t = 1 and the maximum can
  // come up.
  const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return minInclusive + (maxInclusive - minInclusive) * t;
}
