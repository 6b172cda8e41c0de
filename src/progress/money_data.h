#pragma once
#include <cstdint>
#include <string>

#include "engine/clock.h"

// Gold and stamina, both kept in the store; this object holds no state of its own.
class MoneyData {
 public:
  static MoneyData& GetInstance();

  static constexpr int32_t kPowerCap = 50;
  static constexpr int kPowerPeriodMinutes = 3;
  // The most a save may hold: far beyond anything play earns (advertisement rewards may pass
  // the stamina cap), far from the int32 bounds.
  static constexpr int32_t kGoldMax = 999'999'999;
  static constexpr int32_t kPowerMax = 99'999;

  // Sums are held at the int32 bounds rather than wrapping.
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

  // What a refresh makes of the stamina `power`: the points regenerated since the reference time
  // are added, up to the cap; below it, the reference time moves on by the whole periods and
  // `minutesLeft` counts to the next point. Stamina that a clock set back would take below 0
  // is 0, counted from now.
  struct Regenerated {
    int32_t power = 0;
    bool capped = false;  // reached the cap; the reference time stays
    DateTime reference;
    float minutesLeft = 0;
  };
  Regenerated Regenerate(int32_t power) const;
};
