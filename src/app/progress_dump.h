#pragma once
#include <nlohmann/json.hpp>

class GameObject;
class Scene;

// The dump's view of the combos, the skills and the money.

// A build tile's skill: its number, level, charge, and whether the bar and the ready marker show.
nlohmann::json SkillState(const GameObject& tile);

// Adds "combos" (member count and level by combo id), "strip" (the combo strip's order, shown,
// scroll and limit), "combomes" (the description panel), "banner" (the skill banner) and "money"
// (gold, stamina, the stored reference time and the stamina panel) to `state`.
void AddProgressState(nlohmann::json& state, Scene& scene);
