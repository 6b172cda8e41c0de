#pragma once
#include <array>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/player_data.h"

class Image;
class Label;

// The level select: the list of levels (those above the highest unlocked one listed but
// disabled), one level's details with its start button, the stamina counter and the stamina
// reward panel. Starting a level costs stamina.
class ChooseLevel : public Behaviour {
 public:
  // Set up with the scene. The level buttons are spawned under levellist, which sits under
  // levelchooseinter, which sits under this object: each button finds the screen three levels up.
  Ref<GameObject> levelchooseinter;  // the list view
  Ref<GameObject> levelinterface;    // the detail view
  Ref<GameObject> powerinter;        // carries the PowerResh
  Ref<GameObject> levellist;
  // Children "Text1" and "Text2" with labels, "passmark" shown once cleared, "lockmark" while locked.
  Template levelitem;
  Ref<GameObject> adinter;
  Ref<Label> title;
  std::array<Ref<Label>, 3> CobmeMessage;
  Ref<Image> headicon;
  Ref<GameObject> allclear;  // shown over both views once every level is cleared
  Ref<Label> nomaptext;      // why a start was refused

  int32_t nowlevelnum = 0;
  const int32_t maxlevel = PlayerData::kLevelCount;

  static constexpr int32_t kLevelCost = 10;
  static constexpr int32_t kRewardPower = 20;

  void ComeChoose(int32_t num);
  void ItemChoose(int32_t num);
  void ComShowTowerMes();
  // Refuses, with nothing spent, a level without a map (the notice says so) or too little
  // stamina (the reward panel opens).
  void StartLevel();
  void AddStreng() { ADMessage(); }
  void CloseLevel();
  void Close();
  void SetList();

  // The button of level num in the list, or null.
  GameObject* Item(int32_t num) const;

 private:
  void ADMessage();
};

// One level button. Its object name is its level number; its touch reads it back.
class LevelItem : public Behaviour {
 public:
  void CheckThis();
};
