#pragma once
#include <functional>
#include <vector>

#include "engine/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
};

// One feeding call, as a recording of a run keeps it. For ScreenSize, `at` holds the width and height.
struct InputEvent {
  enum class Kind { ScreenSize, PointerMove, TouchDown, TouchMove, TouchUp, TouchCancel };
  Kind kind = Kind::PointerMove;
  int fingerId = 0;
  Vec2 at;
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The pointer and the touches as one frame sees them. A backend (the window, the script runner, a
// test) reports what happened since the last frame through the feeding calls, the scene's frame
// reads the state, and the scene ends the input frame after its step, so the edges (went down,
// came up, Began, Ended) last exactly one frame.
//
// The screen is a touch screen: every press is a touch, the mouse's button being one more finger.
// The pointer is that screen seen as one button: it goes down when the first finger touches and
// comes up when the last one leaves; it sits under the earliest finger still down, and stays where
// the last finger left. A touch that ended or was cancelled is still counted in the frame it ended.
class Input {
 public:
  // The finger id the mouse's button presses with.
  static constexpr int kMouseId = -1;

  bool PointerWentDown() const { return wentDown_; }
  // Pressed now: true from the frame it went down up to the frame before it came up.
  bool PointerHeld() const { return activeCount_ > 0; }
  bool PointerCameUp() const { return cameUp_; }
  Vec2 pointerPosition() const { return pointer_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; index below touchCount().
  const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Feeding, from the backends.
  void SetScreenSize(int width, int height);
  void PointerDown(Vec2 position) { TouchDown(kMouseId, position); }
  // A move with the button up only moves the pointer.
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position) { TouchUp(kMouseId, position); }
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  // The system took the touch away (focus lost): it ends without a position of its own.
  void TouchCancel(int fingerId);
  // Called by the scene after each step: drops the edges and the touches that ended.
  void EndFrame();

  // Feeds `event` as its own call would.
  void Apply(const InputEvent& event);
  // Told of every feeding call (a screen size only when it changes), e.g. to record a run.
  void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

 private:
  Touch* Active(int fingerId);
  void Down(int fingerId, Vec2 position);
  void Move(int fingerId, Vec2 position);
  void Release(int fingerId, Vec2 position, TouchPhase phase);
  void FollowFirstActive();
  void Tell(InputEvent::Kind kind, int fingerId, Vec2 at) {
    if (observer_) observer_({kind, fingerId, at});
  }

  std::vector<Touch> touches_;
  int activeCount_ = 0;
  bool wentDown_ = false;
  bool cameUp_ = false;
  Vec2 pointer_;
  int width_ = 1080;
  int height_ = 1920;
  std::function<void(const InputEvent&)> observer_;
};
