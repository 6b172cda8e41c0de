/*
 * Formats where a data file went wrong and reads integers strictly, failing with a DataError that
 * carries the position. ParseInt checks the characters and the int32 bounds, and ParseIntIn puts a
 * narrower range on its result.
 */
#include "data/data_error.h"

#include <cstdint>
#include <limits>

#include "engine/text.h"

static std::string Describe(const std::string& file, int line, int column, const std::string& message) {
  if (file.empty()) return message;
  std::string text = file;
  if (line > 0) text.append(":").append(std::to_string(line));
  // A column without a line is left out of the text, since it would read as a line number.
  if (line > 0 && column > 0) text.append(":").append(std::to_string(column));
  return text.append(": ").append(message);
}

DataError::DataError(std::string file, int line, std::string message)
    : DataError(std::move(file), line, 0, std::move(message)) {}

// The base is built first, so Describe reads file and message before the members move them away.
DataError::DataError(std::string file, int line, int column, std::string message)
    : std::runtime_error(Describe(file, line, column, message)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      message_(std::move(message)) {}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int ParseInt(std::string_view field, const std::string& file, int line, int column, std::string_view what) {
  auto fail = [&](const char* problem) {
    return DataError(file, line, column, std::string(what) + problem + "：\"" + Printable(field) + "\"");
  };
  std::string_view text = field;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // The sign is noted before it is stripped; a second sign stays in text and fails the digit
  // check.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) throw fail(" 不是整数");

  // Accumulate as a negative number so that the int32 minimum fits.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw fail(" 不是整数");
    value = value * 10 - (c - '0');
    // Checking after each digit stops long input before int64_t can overflow.
    if (value < kMin) throw fail(" 超出整数范围");
  }
  // 2147483648 passes the loop as -2147483648 but has no positive int32 form, so it is accepted
  // only with a minus sign.
  if (!negative && value == kMin) throw fail(" 超出整数范围");
  return static_cast<int>(negative ? value : -value);
}

int ParseIntIn(std::string_view field, ValueRange range, const std::string& file, int line, int column,
               std::string_view what) {
  const int value = ParseInt(field, file, line, column, what);
  if (value < range.min || value > range.max)
    throw DataError(file, line, column,
                    std::string(what) + " 须在 " + std::to_string(range.min) + " 到 " + std::to_string(range.max) +
                        " 之间，这里是 " + std::to_string(value));
  return value;
}
