/*
 * Formats hundredth-scaled attribute values as short decimal text and turns percentages into a
 * random outcome or a probability.
 */
#include "core/attr_list.h"


#include "engine/context.h"

std::string Attr::Hundredths(int32_t valueX100) {
  // Widened first, because negating the smallest int32 would overflow in 32 bits.
  const int64_t v = valueX100;
  const int64_t magnitude = v < 0 ? -v : v;
  std::string text = v < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  const int64_t frac = magnitude % 100;
  if (frac != 0) {
    text += '.';
    text += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
  }
  return text;
}

bool PercentRoll(int32_t percent) { return Context::Current().random().Range(0, 100) < percent; }

float PercentChance(int32_t percent) {
  if (percent <= 0) return 0;
  return percent >= 100 ? 1.0f : static_cast<float>(percent) / 100.0f;
}
