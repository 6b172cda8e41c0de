#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Combat arithmetic that stays defined for any attribute values. The data's ranges keep a normal
// game far from the int32 bounds; these stop an extreme one (every combo on a level-3 tower, a
// huge wave scaling) at the bounds instead of wrapping. Inside the bounds they give exactly the
// plain operations' results.

// `value` clamped to the int32 range.
inline int32_t SaturateInt32(int64_t value) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

inline int32_t SaturatingAdd(int32_t a, int64_t b) { return SaturateInt32(int64_t{a} + b); }

// Truncation toward zero, like a cast, for every float: NaN gives 0 and values past the int32
// bounds stop at them.
inline int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
