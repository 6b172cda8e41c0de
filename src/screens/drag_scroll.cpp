/*
 * Turns pointer movement into clamped list movement, keeping its drag state in the caller's
 * variables through references, so it carries over between calls.
 */
#include "screens/drag_scroll.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"

namespace {
constexpr float kDragStep = 20;
constexpr float kDragGain = 2;
}  // namespace

void DragScroll::Step(const Input& input, bool downOnList, GameObject* list, float highest, float lowest) {
  const Vec2 pointer = input.pointerPosition();
  if (input.PointerWentDown() && downOnList) {
    startvec = pointer;
    isdrag = true;
  }
  if (input.PointerHeld() && isdrag && list) {
    endvec = pointer;
    const float delta = vertical ? endvec.y - startvec.y : endvec.x - startvec.x;
    if (std::fabs(delta) > kDragStep) {
      Vec3 position = list->localPosition();
      float& at = vertical ? position.y : position.x;
      at += kDragGain * delta;
      // The lower bound is applied last, so it wins if lowest exceeds highest.
      if (at > highest) at = highest;
      if (at < lowest) at = lowest;
      list->SetLocalPosition(position);
      // Moves only after a step, so slow movement adds up: 12 then 12 pixels gives 24, shifting
      // the list 48.
      startvec = endvec;
    }
  }
  if (input.PointerCameUp()) isdrag = false;
}
