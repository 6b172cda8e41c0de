#pragma once
#include "engine/math.h"

class GameObject;
class Input;

// The drag of a list of entries, the same for every list that scrolls so: sideways, or up and
// down when `vertical`. The drag starts when the pointer goes down on the list (`downOnList`,
// judged by the caller at that moment); while it is held the list moves twice as far as the
// finger, in steps taken once the finger has moved more than 20 pixels since the last one, its
// local x (or y) kept within [lowest, highest]; it ends when the pointer comes up.
struct DragScroll {
  bool& isdrag;
  Vec2& startvec;
  Vec2& endvec;
  bool vertical = false;

  void Step(const Input& input, bool downOnList, GameObject* list, float highest, float lowest);
};
