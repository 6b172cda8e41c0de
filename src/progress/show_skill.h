#pragma once
#include <cstdint>

#include "engine/game_object.h"

class Image;

// The banner that slides across the screen while a tower's skill holds the battle still: the
// general's portrait and the skill's name.
class ShowSkill : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> showinter;
  Ref<Image> head;
  Ref<Image> nameimage;

  void ComeShowSkill(int32_t genid, int32_t skillnum);

 private:
  Routine Slide();
};
