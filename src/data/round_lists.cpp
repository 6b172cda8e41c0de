/*
 * Splits a level's line on commas, then each round's field on "|", and gives up at the first bad
 * piece.
 */
#include "data/round_lists.h"

#include "data/data_error.h"
#include "data/split.h"
#include "engine/text.h"

static std::vector<int32_t> ParseRound(std::string_view field, int round, const std::string& file, int fileLine) {
  const std::string name = "round " + std::to_string(round);
  // The label takes column 1, so round 1 is in column 2.
  const int column = round + 1;
  if (field.empty()) throw DataError(file, fileLine, column, name + ": empty field");
  std::vector<int32_t> values;
  // "10|20" gives {10, 20}, while "10||20" or a trailing "|" yields an empty piece and throws.
  for (std::string_view piece : SplitFields(field, '|')) {
    if (piece.empty()) throw DataError(file, fileLine, column, name + ": empty entry in \"" + Printable(field) + "\"");
    values.push_back(ParseInt(piece, file, fileLine, column, name));
  }
  return values;
}

std::vector<std::vector<int32_t>> ParseRoundLists(const std::string& line, const std::string& file, int fileLine) {
  const std::vector<std::string_view> fields = SplitFields(line, ',');
  std::vector<std::vector<int32_t>> rounds;
  // A line with only a label gives no rounds.
  for (size_t r = 1; r < fields.size(); ++r)
    rounds.push_back(ParseRound(fields[r], static_cast<int>(r), file, fileLine));
  return rounds;
}
