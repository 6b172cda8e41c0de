#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class GameObject;

// An axis-aligned rectangle: (x, y) is the lower-left corner, y grows upwards.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  // Lower and left edges are inside, upper and right ones are not, so two rectangles that share an
  // edge never both claim a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool IsEmpty() const { return w <= 0 || h <= 0; }
  static Rect Intersect(const Rect& a, const Rect& b);
  // Larger than any canvas: the clip of an element no mask limits.
  static Rect Everything() { return {-1e9f, -1e9f, 2e9f, 2e9f}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The root of an interface tree. Its object's transform maps canvas units to screen pixels (origin
// bottom-left, y up), so the world position of any element below it is a screen position in pixels,
// and canvas point (0, 0) is the screen's lower-left corner.
class Canvas : public Behaviour {
 public:
  Canvas() : Behaviour(FrameUpdates::No) {}
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  Vec2 referenceSize() const { return reference_; }
  Vec2 screenSize() const { return screen_; }
  float matchWidthOrHeight() const { return match_; }
  ScaleMode scaleMode() const { return mode_; }
  void SetReferenceSize(Vec2 units);
  void SetScreenSize(Vec2 pixels);
  // 0 scales with the screen's width, 1 with its height; values between blend the two on a log
  // scale, so a screen twice as wide and as tall as the reference scales by 2 at any setting.
  void SetMatchWidthOrHeight(float match);
  void SetScaleMode(ScaleMode mode);

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's extent in canvas units: the screen divided by the scale.
  Vec2 size() const;
  Rect LocalRect() const { return {0, 0, size().x, size().y}; }
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;

 protected:
  void Awake() override;

 private:
  void Reconfigure(const std::function<void()>& change);
  void ApplyScale();

  Vec2 reference_{1080, 1920};
  Vec2 screen_{1080, 1920};
  float match_ = 0;
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
};

// Where an element sits in its parent's rectangle. Each edge follows an anchor, a fraction of the
// parent's rectangle: with both anchors equal the size is sizeDelta; spread anchors add the parent's
// span between them. The pivot, a fraction of the element's own size, is the point its object's
// transform places: the object's local position is the pivot's position in the parent's space
// (whose origin is the parent's pivot). So moving, scaling or tweening the object moves the
// rectangle, and a container's local x is a scroll position.
//
// The setters keep every element below where its anchors put it when this rectangle changes size or
// pivot, as a real resize would.
class RectTransform : public Behaviour {
 public:
  RectTransform() : Behaviour(FrameUpdates::No) {}
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // The pivot's offset from the anchor reference point (the point of the anchors' box at the pivot's
  // fractions of it).
  Vec2 anchoredPosition() const;

  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);
  // Sets sizeDelta so that Size() is `size` with the current anchors.
  void SetSize(Vec2 size);
  void SetAnchoredPosition(Vec2 position);
  // The common fixed-size case: both anchors at `anchor`.
  void SetAnchored(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  // Fills the parent's rectangle less the insets.
  void Stretch(Insets insets = {});

  Vec2 Size() const;
  // In the object's own space: the pivot at the origin.
  Rect LocalRect() const;
  // In canvas units (the space of the nearest canvas above); the bounding box if turned.
  Rect WorldRect() const;
  // The same for a walk down the tree, which knows the parent's rectangle (its LocalRect, or the
  // canvas's when the parent is a canvas) and the object of the nearest canvas above.
  Rect LocalRectIn(const Rect& parent) const;
  Rect WorldRectBelow(const GameObject* canvasObject, const Rect& local) const;
  Vec2 SizeIn(const Rect& parent) const;
  Vec2 AnchoredPositionIn(const Rect& parent) const;
  void SetAnchoredPositionIn(const Rect& parent, Vec2 position);
  void SetSizeIn(const Rect& parent, Vec2 size);

  // Drawn with what lies below it although its object is hidden, and never touched: a panel that
  // has closed and is still animating away.
  bool drawnWhileHidden = false;

 private:
  Rect ParentRect() const;
  Vec2 AnchorReferenceIn(const Rect& parent) const;
  void SetSizeDeltaIn(const Rect& parent, Vec2 sizeDelta);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

// The nearest canvas at or above the object.
Canvas* CanvasOf(const GameObject& object);
