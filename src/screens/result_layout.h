#pragma once
#include <functional>

#include "engine/math.h"

class GameObject;
class RewardPanel;

// The parts the victory and defeat screens share: the dimmed full-screen backdrop that carries
// the screen and takes every touch, the dialog with its title, and the reward group (caption,
// coin and number) that the buttons go in. Returns the reward group; the screen is left hidden.
GameObject& LayoutRewardScreen(GameObject& root, RewardPanel& screen, const char* title);

// A button of the reward group, `row` 0 the upper one.
GameObject& RewardButton(GameObject& group, const char* name, const char* caption, int row,
                         std::function<void()> onClick);
