#pragma once
#include <string_view>
#include <vector>

// Splits a data-file line on one separator. Empty fields count, and nothing is trimmed: a field
// is exactly what stands between two separators.
inline std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
    fields.push_back(text.substr(start, end - start));
  fields.push_back(text.substr(start));
  return fields;
}
