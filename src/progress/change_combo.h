#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/card_data.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class Image;
class Label;

// The strip of the combos the built generals have formed, best level first, and the only way the
// battlefield reaches the combo rules: every build and take-back goes through it.
class ChangeCombo : public Behaviour {
 public:
  // A drag of the strip starts on a press over the strip's own background of this name.
  static constexpr const char* kDragElement = "bgbackcombo";

  // Set up with the scene. Entries are spawned under combolist, which sits under showinter, which
  // sits under this object: each entry finds the strip three levels up.
  Ref<GameObject> combolist;
  Template comboitem;
  Ref<GameObject> showinter;
  Ref<GameObject> combomesinter;  // carries the ComboMes

  // One list of (combo id, level) pairs in descending order of level.
  std::vector<int32_t> idlist;
  std::vector<int32_t> levellist;
  CardData* cardsp = &CardData::GetInstance();
  bool isdrag = false;
  Vec2 startvec, endvec;
  float min = -330;
  float maxright = -330;

  // Returns whether the build changed any combo; the towers then recompute their bonuses.
  bool AddTower(int32_t towerid);
  void DelTower(int32_t towerid);
  void InitInter();
  void StartNewGame();
  // Describes the combo at position num of the strip.
  void OpenLevelInter(int32_t num);
  void OpenAllLevelInter();
  void SetList();

 protected:
  void Update() override;

 private:
  void ChangeList(const std::vector<ComboChange>& changes);
};

// One entry of the strip: the combo's icon and name, and either its member count against the
// level-1 requirement (level 0) or the requirement of each level, the reached ones in red.
class ComboMessage : public Behaviour {
 public:
  // Set up with the entry template.
  std::array<Ref<Label>, 3> numcolor;  // requirements of levels 1-3
  Ref<GameObject> lvinter0;
  Ref<GameObject> lvinter1;
  std::array<Ref<Label>, 2> lvinternum1;  // member count, level-1 requirement
  Ref<GameObject> ShowInter;
  Ref<Label> combotext;
  Ref<Image> combopic;

  int32_t combomid = 0;
  int32_t combomaxlevel = 0;
  int32_t combolevel = 0;

  void InitMessage(int32_t combid);
  void ChangeColor();
  // The entry's button: its object name is its position in the strip.
  void Click();
};
