#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local (wall-clock) date and time to the second. Arithmetic is done on the civil calendar,
// as the device shows it; the text form "YYYY/MM/DD HH:MM:SS" parses back to the same value.
class DateTime {
 public:
  DateTime() = default;
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static std::optional<DateTime> Parse(std::string_view text);

  std::string ToString() const;
  DateTime AddSeconds(int64_t seconds) const { return DateTime(seconds_ + seconds); }
  // Whole seconds are kept; a fraction of a second is dropped toward zero.
  DateTime AddMinutes(double minutes) const { return AddSeconds(static_cast<int64_t>(minutes * 60.0)); }
  DateTime AddYears(int years) const;
  // Minutes from `earlier` to this instant (negative when this one is earlier).
  double MinutesSince(const DateTime& earlier) const { return (seconds_ - earlier.seconds_) / 60.0; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(SecondOfDay() / 3600); }
  int Minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
  int Second() const { return static_cast<int>(SecondOfDay() % 60); }

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(int64_t seconds) : seconds_(seconds) {}
  int64_t SecondOfDay() const;
  int64_t seconds_ = 0;  // seconds since 1970-01-01 00:00:00 on the local calendar
};

// The device clock. Game logic never reads the wall clock for play; only the stamina
// regeneration asks this for the local date and time, so tests can set it.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual DateTime Now() const = 0;
};

class SystemClock final : public DeviceClock {
 public:
  DateTime Now() const override;
};

class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(DateTime now = DateTime::FromCivil(2026, 1, 1, 12, 0, 0)) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void AdvanceSeconds(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};
