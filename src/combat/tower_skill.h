#pragma once
#include <cstdint>

#include "engine/game_object.h"

// The skill of the tower on a build tile: charged by the enemies the tower kills from level 2 on,
// fired by a double tap once five charges are stored. Lives on the tile beside its TowerScript.
class TowerSkill : public Behaviour {
 public:
  TowerSkill() : Behaviour(FrameUpdates::No) {}
  static constexpr int32_t kFullCharge = 5;
  // Skill numbers (the general record's position 3) and what each one does when fired.
  static constexpr int32_t kSweep = 1;      // a kill at every enemy in range
  static constexpr int32_t kPeaches = 2;    // three peaches in a row
  static constexpr int32_t kFormation = 3;  // three dodge charges more
  static constexpr int32_t kDuel = 4;       // two kills at the healthiest enemy in range

  // Set up with the tile.
  Ref<GameObject> jinduinter;   // the charge bar, hidden until the first counted kill
  Ref<GameObject> jindunum;     // the bar's fill: its x scale is the charge over five
  Ref<GameObject> effectinter;  // the ready marker

  int32_t nowlevel = 0;
  int32_t nowtowerid = 0;
  int32_t skillnum = 0;
  int32_t nowkillnum = 0;
  bool isdeath = false;

  // With a general id from the tower's build; with 0 from its removal.
  void SetTower(int32_t genid);
  void InitKill();
  void LevelUp() { ++nowlevel; }
  // An enemy died from damage this tower dealt.
  void AddKill();
  // A double tap on the tower: fires when fully charged, dead or alive.
  void ReleaseSkill();
  void Death(bool onoff);
  void ReshNum();

 private:
  // Holds the battle for the banner, then applies the effect.
  Routine Fire();
  void UseSkill();
};
