#pragma once
#include <nlohmann/json.hpp>

struct GameScene;

// The dump's view of the screens between levels. Adds to `state`:
//   "gold"     the gold counter: shown and the number on it
//   "win"      the victory screen: shown, reward, portrait, whether the reward group, the tripling
//              and next buttons show, whether the coin is flying
//   "lose"     the defeat screen: the same, with the round reached and the confirm button
//   "levels"   the level select: shown, which view, the list's enabled and cleared flags, every
//              level cleared, the detail view's level, title, image, figures and refusal notice,
//              and the stamina reward panel
//   "geners"   the general screen: shown, the ids in order, locked markers, the selected id, the
//              unlock buttons (shown, enabled), the notice, the scroll and its limits
void AddLevelScreensState(nlohmann::json& state, GameScene& game);
