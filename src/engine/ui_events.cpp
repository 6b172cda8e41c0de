/*
 * Turns each frame's pointer and touches into button presses and a record of which presses belong
 * to the interface. Process settles the fingers first, then the pointer's press, drag and release,
 * in that order. Press and release meet through pressed_, and picks at one point are shared
 * through framePick_.
 */
#include "engine/ui_events.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"

UiEvents& UiEvents::Of(Scene& scene) {
  if (auto* events = scene.FindService<UiEvents>()) return *events;
  UiEvents& events = scene.AddService(std::unique_ptr<UiEvents>(new UiEvents));
  scene.AddPhase(
      "interface input", [&events, &scene] { events.Process(scene.input()); }, "update");
  return events;
}

const UiEvents* UiEvents::In(const Scene& scene) { return scene.FindService<UiEvents>(); }

void UiEvents::AddCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  canvases_.push_back(RefOf(&canvas));
}

GameObject* UiEvents::Pick(Vec2 screenPoint) const {
  // Backwards, so the canvas added last is asked first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (*it && !(*it)->gameObject().IsDestroyed())
      if (GameObject* hit = UiPick(**it, screenPoint)) return hit;
  return nullptr;
}

bool UiEvents::FingerOnUi(int fingerId) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId && f.onUi; });
}

void UiEvents::Process(const Input& input) {
  // A frame with touches but no active pointer leaves early below, with its pick still stored.
  framePick_.reset();
  TrackFingers(input);
  const bool active = input.PointerWentDown() || input.PointerHeld() || input.PointerCameUp();
  // The release frame still counts as active, so pressOnUi_ and dragged_ hold through it and clear
  // a frame later.
  if (!active) {
    pressOnUi_ = false;
    dragged_ = false;
    return;
  }
  const Vec2 at = input.pointerPosition();
  if (input.PointerWentDown()) PointerDown(at);
  // Tested before the release, so a jump in the last frame counts too. Moving by (12, 16) is
  // exactly 20 and still a tap; once set, coming back does not undo it.
  if (std::hypot(at.x - downAt_.x, at.y - downAt_.y) > kDragThreshold) dragged_ = true;
  if (input.PointerCameUp()) PointerUp(at);
  framePick_.reset();
}

// Nothing changes the interface while a frame's input is sorted out, so the pointer's touch, its
// press and a release in the same frame, all at one point, share one pick.
GameObject* UiEvents::PickThisFrame(Vec2 at) {
  if (!framePick_ || !(framePick_->at == at)) framePick_ = FramePick{at, Pick(at)};
  return framePick_->hit;
}

void UiEvents::PointerDown(Vec2 at) {
  GameObject* hit = PickThisFrame(at);
  pressOnUi_ = hit != nullptr;
  Button* button = hit ? UiButtonOf(*hit) : nullptr;
  pressed_ = RefOf(button);
  downAt_ = at;
  dragged_ = false;
}

void UiEvents::PointerUp(Vec2 at) {
  Button* button = pressed_.get();
  pressed_.reset();
  if (!button || dragged_) return;
  GameObject* hit = PickThisFrame(at);
  // Buttons are compared, not elements: going down on a caption and up on the picture around it
  // still presses their button.
  if (!hit || UiButtonOf(*hit) != button) return;
  if (button->Click() && onButtonPressed) onButtonPressed(*button);
}

void UiEvents::TrackFingers(const Input& input) {
  // With fingers still remembered it must go on, so that the swap empties the list.
  if (input.touchCount() == 0 && fingers_.empty()) return;
  std::vector<Finger>& now = scratch_;
  now.clear();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.touch(i);
    if (touch.phase == TouchPhase::Began) {
      now.push_back({touch.fingerId, PickThisFrame(touch.position) != nullptr});
    } else {
      // Later phases keep the answer from touchdown wherever the finger slides; an unknown finger
      // counts as off the interface.
      auto known =
          std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
      now.push_back({touch.fingerId, known != fingers_.end() && known->onUi});
    }
  }
  fingers_.swap(now);
}
