#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The attribute list of every fighting unit: 32-bit integers read by position.
using AttrList = std::vector<int32_t>;

namespace Attr {
enum Index : int {
  MaxHealth = 0,
  Attack = 1,
  Armour = 2,
  ArmourBreak = 3,
  CritChance = 4,
  CritDamage = 5,
  KillRate = 6,
  DodgeRate = 7,
  PeachRate = 8,
  BreakDodge = 9,
  DoubleChance = 10,
  Range = 11,
  Health = 12,
  DamageReduction = 13,
  FinalDamage = 14,
  Reflect = 15,
};
inline constexpr int kCount = 16;  // positions with a meaning; rows may carry more, unread

// Seconds between two actions of a rate stored as per-second x 100; infinite for 0. Inline: every
// unit's timers ask it each frame.
inline float RateInterval(int32_t rateX100) {
  const float perSecond = static_cast<float>(rateX100) / 100.0f;
  if (perSecond == 0.0f) return std::numeric_limits<float>::infinity();
  return 1.0f / perSecond;
}
// A value stored x 100 (rates, ranges) as shown to the player: 150 -> "1.5", 200 -> "2".
std::string Hundredths(int32_t valueX100);
}  // namespace Attr

// The percent roll: a uniform integer in [0, 100) below `percent`. 0 never happens and 100 or
// more always does. Draws from the context's random numbers.
bool PercentRoll(int32_t percent);
// The chance that roll succeeds, 0 to 1.
float PercentChance(int32_t percent);
