#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits on every separator, keeping empty pieces: "a,,b," gives "a", "", "b", "". Every data
// file is taken apart this way (lines on '\n', fields on ',', lists on '|').
inline std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
    pieces.emplace_back(text.substr(start, end - start));
  pieces.emplace_back(text.substr(start));
  return pieces;
}
