/*
 * Turns the backends' feeding calls into the touches, pointer position and press edges that a
 * frame reads. The touch and pointer calls tell the observer first and then go through Down, Move
 * or Release, so even a call those ignore is reported. activeCount_ equals the number of touches
 * not yet ended; ended ones stay listed until EndFrame.
 */
#include "engine/input.h"

#include <algorithm>

namespace {
bool IsActive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }
}  // namespace

void Input::SetScreenSize(int width, int height) {
  // A minimised window reports 0 x 0; one pixel keeps the ratios finite.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Reports the clamped size, so a 0 x 0 window is told as 1 x 1.
  Tell(InputEvent::Kind::ScreenSize, 0, {static_cast<float>(width), static_cast<float>(height)});
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::ScreenSize:
      return SetScreenSize(static_cast<int>(e.at.x), static_cast<int>(e.at.y));
    case InputEvent::Kind::PointerMove:
      return PointerMove(e.at);
    case InputEvent::Kind::TouchDown:
      return TouchDown(e.fingerId, e.at);
    case InputEvent::Kind::TouchMove:
      return TouchMove(e.fingerId, e.at);
    case InputEvent::Kind::TouchUp:
      return TouchUp(e.fingerId, e.at);
    case InputEvent::Kind::TouchCancel:
      return TouchCancel(e.fingerId);
  }
}

void Input::TouchDown(int fingerId, Vec2 position) {
  Tell(InputEvent::Kind::TouchDown, fingerId, position);
  Down(fingerId, position);
}

void Input::TouchMove(int fingerId, Vec2 position) {
  Tell(InputEvent::Kind::TouchMove, fingerId, position);
  Move(fingerId, position);
}

void Input::TouchUp(int fingerId, Vec2 position) {
  Tell(InputEvent::Kind::TouchUp, fingerId, position);
  Release(fingerId, position, TouchPhase::Ended);
}

// A finger that lifts and presses again within a frame has two entries; the ended one is skipped.
Touch* Input::Active(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && IsActive(t)) return &t;
  return nullptr;
}

void Input::FollowFirstActive() {
  // Touches are appended as they begin, so the first active one is the earliest.
  for (const Touch& t : touches_)
    if (IsActive(t)) {
      pointer_ = t.position;
      return;
    }
}

void Input::Down(int fingerId, Vec2 position) {
  // A finger reported down twice has only moved.
  if (Active(fingerId)) return Move(fingerId, position);
  if (activeCount_ == 0) wentDown_ = true;
  ++activeCount_;
  touches_.push_back({fingerId, position, TouchPhase::Began});
  FollowFirstActive();
}

void Input::Move(int fingerId, Vec2 position) {
  Touch* t = Active(fingerId);
  if (!t) return;
  t->position = position;
  // A touch that began this frame is still reported as beginning.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  FollowFirstActive();
}

void Input::PointerMove(Vec2 position) {
  Tell(InputEvent::Kind::PointerMove, kMouseId, position);
  // With the button up and another finger down, neither branch runs and the pointer stays with
  // that finger.
  if (Active(kMouseId))
    Move(kMouseId, position);
  else if (activeCount_ == 0)
    pointer_ = position;
}

void Input::Release(int fingerId, Vec2 position, TouchPhase phase) {
  Touch* t = Active(fingerId);
  if (!t) return;
  t->position = position;
  t->phase = phase;
  // With fingers 1 and 2 down, lifting 1 leaves a count of 1 and moves the pointer to 2; lifting 2
  // then sets cameUp_ and leaves the pointer there.
  if (--activeCount_ == 0) {
    cameUp_ = true;
    pointer_ = position;
  } else {
    FollowFirstActive();
  }
}

void Input::TouchCancel(int fingerId) {
  Tell(InputEvent::Kind::TouchCancel, fingerId, {});
  if (Touch* t = Active(fingerId)) Release(fingerId, t->position, TouchPhase::Canceled);
}

void Input::EndFrame() {
  wentDown_ = false;
  cameUp_ = false;
  // Must come before the phases are reset: an ended touch marked Stationary would count as active
  // again.
  std::erase_if(touches_, [](const Touch& t) { return !IsActive(t); });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}
