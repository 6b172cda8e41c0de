#pragma once
#include <cstdint>

// Seeded random numbers with our own mapping from bits to ranges, so the same seed gives the
// same game with any standard library (the web build uses another one).
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1).
  float Value();
  uint64_t NextU64();

 private:
  uint64_t s_[4];
};
