#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

// A data file that is missing or does not read as its reader expects. what() reads like
// "maps/map3.csv:4: 行比第一行长"; the line is 1-based, 0 when the fault is not on one line.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, int line, std::string message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// Reads a decimal 32-bit integer: an optional sign and digits, with spaces or tabs around them
// and nothing else. `what` names the field in the error.
int ParseInt(std::string_view field, const std::string& file, int line, std::string_view what);
