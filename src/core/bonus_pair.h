#pragma once
#include <array>
#include <cstdint>

#include "core/attr_list.h"

// A pair of 16-entry arrays of bonuses by attribute index: [0] flat points, [1] percentages.
using BonusPair = std::array<std::array<int32_t, Attr::kCount>, 2>;
