#pragma once
#include <nlohmann/json.hpp>

#include "combat/tower_tally.h"

struct GameScene;

// The name of a number in the dump and in scripts: "dealt", "kills", "taken", "dodges",
// "peaches", "deaths".
const char* FeatName(Feat f);

// A tower's numbers by name.
nlohmann::json TallyState(const TowerTally& tally);

// Adds "stats" (the towers' numbers list: shown, whether a round ended since it was last opened,
// scope, the sorted column, the scroll, and its rows
// as listed, each with its tile, general, name and the numbers of the shown scope) to `state`.
void AddStatsState(nlohmann::json& state, GameScene& game);
