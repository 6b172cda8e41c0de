#pragma once
#include <cstdint>

class GameObject;

// What the units publish on the scene's EventHub; the level's rules, the screens and the sound
// answer.

// A tower's skill was fired: the battle holds still for its banner.
struct SkillFired {
  int32_t genid;
  int32_t skillnum;
};

// The tower on `tower` (its tile) fell; it leaves the fight until revived.
struct TowerDied {
  GameObject* tower;
};
// The fallen tower was the leader: the level is lost. Published after its TowerDied.
struct LeaderFell {};
// A fallen tower came back.
struct TowerRevived {
  GameObject* tower;
};
// The tower was taken back from its tile.
struct TowerRemoved {
  GameObject* tower;
};
struct TowerLevelledUp {
  GameObject* tower;
};
// The enemy died or reached a road's end; it goes at the end of the frame.
struct EnemyGone {
  GameObject* enemy;
};
