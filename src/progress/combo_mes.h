#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class Image;
class Label;

// The combo description panel: one combo level by level, or all 23 combos in a scrolling list
// with their requirements and effects.
class ComboMes : public Behaviour {
 public:
  // A drag of the all-combos list starts on a press over the list's background of this name.
  static constexpr const char* kDragElement = "allcomback";

  // Set up with the scene.
  Ref<GameObject> oneshowinter;
  Ref<GameObject> allshowinter;
  Ref<Image> combohead;
  Ref<Label> comboname;
  Ref<Label> combomes;
  Ref<GameObject> allcomlist;
  Template allcomitem;  // carries the MesItem

  std::vector<int32_t> nowcombidlist;
  int32_t comnum = 0;
  bool isdrag = false;
  Vec2 startvec, endvec;
  float min = -140;
  float max = -140;

  void ComeCombomes(int32_t comboid);
  void ComeAllCom();
  void SetList();

 protected:
  void Update() override;
};

// One row of the all-combos list: icon, name, requirements and the effect of every level.
class MesItem : public Behaviour {
 public:
  Ref<Image> head;
  std::array<Ref<Label>, 3> CobmeMessage;

  void SetMessage(int32_t combid);
};

// Scroll limits of the combo rules text; it has no behaviour of its own.
class ComRuleShow : public Behaviour {
 public:
  Ref<GameObject> combolist;
  bool isdrag = false;
  Vec2 startvec, endvec;
  float min = 0;
  float max = 4516;
};
