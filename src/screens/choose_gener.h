#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class GoldShow;
class Image;
class Label;

// The general screen: every general of the roster, unlocked ones first, in a grid of three rows
// that scrolls sideways by dragging; the chosen one's details; a locked one unlocks for gold or
// as a reward.
class ChooseGener : public Behaviour {
 public:
  // Set up with the scene. The buttons are spawned under generlistinter, which sits under this
  // object: each button finds the screen two levels up.
  Ref<GameObject> generlistinter;  // its local position is the scroll position
  Template generitem;              // children "Ad" (the locked marker) and "Text2" (the name)
  Ref<GameObject> unlockbtn1;      // for gold
  Ref<GameObject> unlockbtn2;      // as a reward
  Ref<GameObject> nocointext;
  std::array<Ref<Label>, 3> CobmeMessage;  // faction, troop, name
  std::array<Ref<Label>, 8> AttrMessage;   // health, attack, armour, armour break, three rates, range
  Ref<Image> headicon;
  Ref<Label> skill;
  Ref<GoldShow> goldsp;  // shown while the screen is open

  std::vector<int32_t> generidlist;
  Ref<GameObject> nowchoosego;
  int32_t nowchoosenum = 0;
  bool isdrag = false;
  Vec2 startvec, endvec;
  float maxleft = -400;
  float maxright = -400;

  static constexpr int32_t kUnlockCost = 1000;
  // The list's place when it is built: its start at the left, its top row high on the screen.
  static constexpr Vec3 kListStart{-400, 720, 0};
  static constexpr float kColumnStep = 180;
  static constexpr int kRows = 3;

  void ComeGenerChoose();
  void SetList();
  void ChooseGen(int32_t generid, GameObject& go);
  void ComShowTowerMes();
  void CoinUnlockGen();
  void AdUnlockGen() { AdMessage(); }
  void Close();

  // The button of a general in the list, or null.
  GameObject* Item(int32_t generid) const;

 protected:
  void Update() override;

 private:
  void AdMessage();
};

// One general's button. Its object name is the general's id; its touch reads it back.
class GenerItem : public Behaviour {
 public:
  // Set up with the button template.
  Ref<GameObject> ischoosed;

  void CheckThis();
  void GetChoose(bool on_off) { SetShown(ischoosed, on_off); }
};
