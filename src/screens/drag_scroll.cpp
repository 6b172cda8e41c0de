/*
 * Turns a press, hold and release into clamped sideways moves of a list, keeping the drag's state
 * in the caller's fields.
 */
#include "screens/drag_scroll.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"

namespace {
constexpr float kDragStep = 20;
constexpr float kDragGain = 2;
}  // namespace

void DragScroll::Step(const Input& input, bool downOnList, GameObject* list, float maxleft, float maxright) {
  const Vec2 pointer = input.pointerPosition();
  if (input.PointerWentDown() && downOnList) {
    startvec = pointer;
    isdrag = true;
  }
  if (input.PointerHeld() && isdrag && list) {
    endvec = pointer;
    const float delta = endvec.x - startvec.x;
    if (std::fabs(delta) > kDragStep) {
      float x = list->localPosition.x + kDragGain * delta;
      if (x > maxleft) x = maxleft;
      if (x < maxright) x = maxright;
      list->localPosition.x = x;
      // Moves only when a step is taken, so slow movement adds up: 8, 16, then 24 pixels shifts
      // the list by 48.
      startvec = endvec;
    }
  }
  if (input.PointerCameUp()) isdrag = false;
}
