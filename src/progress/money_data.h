#pragma once
#include <cstdint>
#include <string>

// Gold and stamina, both kept in the store; this object holds no state of its own.
class MoneyData {
 public:
  static MoneyData& GetInstance();

  static constexpr int32_t kPowerCap = 50;
  static constexpr int kPowerPeriodMinutes = 3;

  void AddGoldNum(int32_t amount);
  int32_t GetGoldNum() const;
  void SetPowerNum(int32_t value);
  // Regeneration starts when stamina drops below the cap; no upper bound is applied here.
  void AddPowerNum(int32_t amount);
  int32_t GetPowerNum() const;
  void SetPowerTime(const std::string& text);
  // The stored reference time, or one year before now when none is stored (or it is unreadable).
  std::string GetPowerTime() const;
  // Brings the stored stamina up to date with the time that has passed.
  void ReshPower();
};
