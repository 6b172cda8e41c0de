#include "progress/money_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/context.h"

namespace {
const char* const kGoldKey = "goldnum";
const char* const kPowerKey = "PowerNum";
const char* const kPowerTimeKey = "PowerTime";

// Minutes to the next point, with a hundredth of a minute to spare so the countdown never shows
// a point as due before the store grants it.
constexpr float kCountdownMinutes = 3.01f;
// Further from the reference time than this the stamina is at the cap or at 0 either way; the
// bound keeps the minutes exact in single precision.
constexpr float kMinutesBound = 1 << 24;

Store& TheStore() { return Context::Current().store(); }
DateTime Now() { return Context::Current().clock().Now(); }

int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

MoneyData& MoneyData::GetInstance() { return Context::Current().Instance<MoneyData>(); }

void MoneyData::AddGoldNum(int32_t amount) { TheStore().SetInt(kGoldKey, SaturatingAdd(GetGoldNum(), amount)); }
int32_t MoneyData::GetGoldNum() const { return TheStore().GetInt(kGoldKey); }
void MoneyData::SetPowerNum(int32_t value) { TheStore().SetInt(kPowerKey, value); }
int32_t MoneyData::GetPowerNum() const { return TheStore().GetInt(kPowerKey); }
void MoneyData::SetPowerTime(const std::string& text) { TheStore().SetString(kPowerTimeKey, text); }

void MoneyData::AddPowerNum(int32_t amount) {
  TheStore().Transaction([&] {
    const int32_t p = GetPowerNum();
    const int32_t after = SaturatingAdd(p, amount);
    if (p >= kPowerCap && after < kPowerCap) SetPowerTime(Now().ToString());
    SetPowerNum(after);
  });
}

std::string MoneyData::GetPowerTime() const {
  const std::string stored = TheStore().GetString(kPowerTimeKey);
  // A text that does not parse (a save from a device with another date format) counts as
  // absent, so the stamina fills up instead of the game stopping.
  if (!stored.empty() && DateTime::Parse(stored)) return stored;
  return Now().AddYears(-1).ToString();
}

MoneyData::Regenerated MoneyData::Regenerate(int32_t power) const {
  const DateTime now = Now();
  const DateTime reference = *DateTime::Parse(GetPowerTime());
  const auto sinceReference = static_cast<float>(now.MinutesSince(reference));
  const float m = std::clamp(sinceReference, -kMinutesBound, kMinutesBound);
  const auto b = static_cast<int32_t>(m / kPowerPeriodMinutes);
  const int64_t p = static_cast<int64_t>(power) + b;
  if (p >= kPowerCap) return {kPowerCap, true, reference, 0};
  if (p < 0) return {0, false, now, kCountdownMinutes};
  const float left = static_cast<float>(kPowerPeriodMinutes * b) - m + kCountdownMinutes;
  return {static_cast<int32_t>(p), false, reference.AddMinutes(kPowerPeriodMinutes * static_cast<double>(b)), left};
}

void MoneyData::ReshPower() {
  TheStore().Transaction([&] {
    const Regenerated r = Regenerate(GetPowerNum());
    if (!r.capped) SetPowerTime(r.reference.ToString());
    SetPowerNum(r.power);
  });
}
