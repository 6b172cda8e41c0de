/*
 * Turns calendar dates into a single count of seconds and back, so that comparing and adding times
 * is plain integer arithmetic. DateTime stores only that count; each calendar field is worked out
 * on demand by splitting it into a day number and a second of the day. Parsing checks every field
 * after the year before converting.
 */
#include "engine/clock.h"

#include <cstdio>
#include <ctime>

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, which puts the leap day last; January and February belong
  // to the year before.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1, not 0, which keeps yoe within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t y;
  unsigned m, d;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out leap days before dividing, or the last day of a leap year would spill into the next:
  // day 1460 gives 1459 / 365 = 3, not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// Integer division truncates toward zero, so instants before 1970 need this: second -1 falls on
// day -1, at second 86399 of it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return DateTime(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                  hour * 3600 + minute * 60 + second);
}

int64_t DateTime::SecondOfDay() const { return seconds_ - FloorDiv(seconds_, 86400) * 86400; }
int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, 86400)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, 86400)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, 86400)).d); }

DateTime DateTime::AddYears(int years) const {
  const Civil c = CivilFromDays(FloorDiv(seconds_, 86400));
  const int64_t y = c.y + years;
  // 29 February becomes 28 February when the target year has no leap day.
  const unsigned d = c.d > DaysInMonth(y, c.m) ? DaysInMonth(y, c.m) : c.d;
  return DateTime(DaysFromCivil(y, c.m, d) * 86400 + SecondOfDay());
}

std::string DateTime::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int y, mo, d, h, mi, s;
  char tail;
  const std::string copy(text);
  // The final %c must find nothing: a seventh conversion means text follows the seconds.
  if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
  // The month is tested first because DaysInMonth uses it as a table index.
  if (mo < 1 || mo > 12 || d < 1 || static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(mo)) || h < 0 ||
      h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s);
}

DateTime SystemClock::Now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}
