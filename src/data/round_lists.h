#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The per-level files hold one line per level: a free label, then one field per round, each a
// list of integers separated by "|". Returns the lists of fields 1 onward, round 1 first.
// Throws DataError naming the file, the 1-based line, the round and its column for an empty field, an empty
// piece or a piece that is not an integer.
std::vector<std::vector<int32_t>> ParseRoundLists(const std::string& line, const std::string& file, int fileLine);
