#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/ref.h"

enum class TextAlign { Left, Center, Right };

// A line of UTF-8 text drawn in its object's rectangle (centred vertically). Text does not take
// touches unless raycastTarget is set, so a caption on a button never hides the button.
class Label : public Behaviour {
 public:
  Label() : Behaviour(FrameUpdates::No) {}
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  Color color = Color::White();
  int fontSize = 36;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool raycastTarget = false;

 private:
  std::string text_;
};

// Writes a label through its handle, if it still exists.
inline void SetText(const Ref<Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Resource paths are few and set over and over (every digit of every damage number): each is kept
// once, for the whole run, and images point at it, so setting one allocates nothing.
const std::string& InternedPath(std::string_view path);

// A picture from an image resource (e.g. "Texture/genericon/1001") stretched over its object's
// rectangle and tinted by `color`; with no sprite it is a plain rectangle of that colour.
class Image : public Behaviour {
 public:
  Image() : Behaviour(FrameUpdates::No) {}
  const std::string& sprite() const { return *sprite_; }
  void SetSprite(std::string_view path) { sprite_ = &InternedPath(path); }

  Color color = Color::White();
  bool raycastTarget = true;
  // Drawn in its own proportions, large enough to cover the rectangle and cut to it, instead of
  // stretched: a backdrop that keeps its shapes on a screen of any shape.
  bool covers = false;
  // Nine slices: the picture's outer `sliceBorder` pixels keep their size (scaled with the
  // canvas) while the middle stretches, so a framed panel or button fits any rectangle.
  float sliceBorder = 0;

 private:
  const std::string* sprite_ = &InternedPath({});
};

// Takes touches over its object's rectangle. A button that is not interactable still takes the touch
// (nothing behind it sees it) but does nothing.
class Button : public Behaviour {
 public:
  Button() : Behaviour(FrameUpdates::No) {}
  bool interactable = true;
  // Shown instead of the button's own picture while it cannot be pressed; without one the
  // picture is drawn faded to grey.
  std::string disabledSprite;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the listeners in the order they were added, as a press does, if the button is
  // interactable, enabled and shown. Returns whether it ran them.
  bool Click();

 private:
  std::vector<std::function<void()>> listeners_;
};

// Clips everything below its object to the object's rectangle, for drawing and for touches.
class RectMask : public Behaviour {
 public:
  RectMask() : Behaviour(FrameUpdates::No) {}
};
