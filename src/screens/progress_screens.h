#pragma once
#include "engine/math.h"

class ChangeCombo;
class GameObject;
class PowerResh;
class ShowSkill;

// The screens of the combos, the skills and the stamina, each laid out in one file of this
// folder on a portrait canvas of 1080 x 1920 units.

// combo_panels.cpp: the combo strip along the top of the battlefield (hidden until the first
// tower is built) with a button that lists every combo, and the description panel both open,
// built later so that it lies over the bag's and the draft's panels.
ChangeCombo& BuildComboStrip(GameObject& canvas);
void BuildComboDescription(GameObject& canvas, ChangeCombo& combo);

// skill_banner.cpp: the banner of a fired skill, hidden until a skill shows it. Build it last, so
// it lies over everything else.
ShowSkill& BuildSkillBanner(GameObject& canvas);

// power_panel.cpp: the stamina counter with its countdown to the next point, centred at
// `position` from `anchor` of its parent; hidden until a screen shows it.
PowerResh& BuildPowerPanel(GameObject& parent, Vec2 anchor, Vec2 position);
