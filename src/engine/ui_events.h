#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

class Button;
class Canvas;
class GameObject;
class Input;
class Scene;

// The interface's share of the frame's input: a service of the scene that runs as the frame's
// "interface input" phase, before any behaviour's update, so the window, headless runs and tests
// press buttons alike.
//
// A press that lands on an interface element belongs to the interface from the frame it goes down
// to the frame it comes up: the battlefield asks PointerOnUi() and leaves it alone. A button is
// pressed when the pointer comes up over the button it went down on, unless the press moved
// further than kDragThreshold on the way (then it was a drag: a list scrolled, nothing pressed).
// Whatever is topmost takes the press, so a screen with a backdrop that takes touches is modal:
// nothing under it reacts.
class UiEvents {
 public:
  // Pixels a press may wander from where it went down and still be a tap.
  static constexpr float kDragThreshold = 20;

  // The scene's interface events, made on first use (a canvas's Awake does it).
  static UiEvents& Of(Scene& scene);
  // The same for a scene that may have none yet: a scene without a canvas takes no touches.
  static const UiEvents* In(const Scene& scene);

  // Canvases add themselves when they wake; later ones lie on top.
  void AddCanvas(Canvas& canvas);
  // The topmost element that takes touches under a screen point (pixels, origin bottom-left) over
  // every shown canvas, or null.
  GameObject* Pick(Vec2 screenPoint) const;

  void Process(const Input& input);

  UiEvents(const UiEvents&) = delete;
  UiEvents& operator=(const UiEvents&) = delete;

  // The pointer's press under way, or ending this frame, went down on an interface element.
  bool PointerOnUi() const { return pressOnUi_; }
  // Whether the finger with this id touched down on an interface element (false for a finger
  // that is not down).
  bool FingerOnUi(int fingerId) const;
  // The pointer's press has moved past the drag threshold.
  bool PointerDragged() const { return dragged_; }

  // Told of every button a tap presses, after its listeners ran (for a click sound, say).
  std::function<void(Button&)> onButtonPressed;

 private:
  UiEvents() = default;
  void PointerDown(Vec2 at);
  void PointerUp(Vec2 at);
  void TrackFingers(const Input& input);
  GameObject* PickThisFrame(Vec2 at);

  std::vector<Ref<Canvas>> canvases_;
  Ref<Button> pressed_;
  Vec2 downAt_;
  bool pressOnUi_ = false;
  bool dragged_ = false;
  struct Finger {
    int id;
    bool onUi;
  };
  std::vector<Finger> fingers_;
  std::vector<Finger> scratch_;  // the next frame's fingers, kept so a frame allocates nothing
  struct FramePick {
    Vec2 at;
    GameObject* hit;
  };
  std::optional<FramePick> framePick_;  // only while Process runs
};
