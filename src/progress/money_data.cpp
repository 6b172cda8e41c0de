#include "progress/money_data.h"

#include "engine/context.h"

namespace {
const char* const kGoldKey = "goldnum";
const char* const kPowerKey = "PowerNum";
const char* const kPowerTimeKey = "PowerTime";

Store& TheStore() { return Context::Current().store(); }
DateTime Now() { return Context::Current().clock().Now(); }
}  // namespace

MoneyData& MoneyData::GetInstance() { return Context::Current().Instance<MoneyData>(); }

void MoneyData::AddGoldNum(int32_t amount) { TheStore().SetInt(kGoldKey, GetGoldNum() + amount); }
int32_t MoneyData::GetGoldNum() const { return TheStore().GetInt(kGoldKey); }
void MoneyData::SetPowerNum(int32_t value) { TheStore().SetInt(kPowerKey, value); }
int32_t MoneyData::GetPowerNum() const { return TheStore().GetInt(kPowerKey); }
void MoneyData::SetPowerTime(const std::string& text) { TheStore().SetString(kPowerTimeKey, text); }

void MoneyData::AddPowerNum(int32_t amount) {
  const int32_t p = GetPowerNum();
  if (p >= kPowerCap && p + amount < kPowerCap) SetPowerTime(Now().ToString());
  SetPowerNum(p + amount);
}

std::string MoneyData::GetPowerTime() const {
  const std::string stored = TheStore().GetString(kPowerTimeKey);
  // A text that does not parse (a save from a device with another date format) counts as
  // absent, so the stamina fills up instead of the game stopping.
  if (!stored.empty() && DateTime::Parse(stored)) return stored;
  return Now().AddYears(-1).ToString();
}

void MoneyData::ReshPower() {
  int32_t p = GetPowerNum();
  const DateTime reference = *DateTime::Parse(GetPowerTime());
  const float minutes = static_cast<float>(Now().MinutesSince(reference));
  const int32_t periods = static_cast<int32_t>(minutes / kPowerPeriodMinutes);
  p += periods;
  if (p >= kPowerCap) {
    p = kPowerCap;
  } else {
    SetPowerTime(reference.AddMinutes(kPowerPeriodMinutes * static_cast<double>(periods)).ToString());
    if (p < 0) {
      SetPowerTime(Now().ToString());
      p = 0;
    }
  }
  SetPowerNum(p);
}
