#pragma once
#include <cstdint>

// What the units publish on the scene's EventHub; the level's rules, the screens and the sound
// answer.

// A tower's skill was fired: the battle holds still for its banner.
struct SkillFired {
  int32_t genid;
  int32_t skillnum;
};
