#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A data file that is missing or does not read as its reader expects. what() reads like
// "maps/map3.csv:4: 行比第一行长" or, when one field is at fault, "moster.csv:5:3: ..." with the
// field's column. Line and column are 1-based, 0 when the fault is not on one line or field.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, int line, std::string message);
  DataError(std::string file, int line, int column, std::string message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string message_;
};

// Reads a decimal 32-bit integer: an optional sign and digits, with spaces or tabs around them
// and nothing else. `what` names the field in the error, `column` (1-based) places it.
int ParseInt(std::string_view field, const std::string& file, int line, int column, std::string_view what);

// The values a field may take, both ends included.
struct ValueRange {
  int32_t min;
  int32_t max;
};

// ParseInt, refusing a value outside `range`.
int ParseIntIn(std::string_view field, ValueRange range, const std::string& file, int line, int column,
               std::string_view what);
