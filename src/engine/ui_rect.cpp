#include "engine/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui_events.h"

namespace {

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

// The rectangle an object is measured in: its parent's, or the canvas's when the parent is one.
Rect RectAbove(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (!parent) return {};
  if (auto* canvas = parent->GetComponent<Canvas>()) return canvas->LocalRect();
  if (auto* rect = parent->GetComponent<RectTransform>()) return rect->LocalRectIn(RectAbove(*parent));
  return {};
}

// The rectangle the children of `object` are measured in, told the one `object` is measured in.
Rect RectBelow(const GameObject& object, const Rect& above) {
  if (auto* canvas = object.GetComponent<Canvas>()) return canvas->LocalRect();
  if (auto* rect = object.GetComponent<RectTransform>()) return rect->LocalRectIn(above);
  return {};
}

struct Kept {
  RectTransform* rect;
  Vec2 position;
};

// Both walks hand each child its parent's rectangle, so no element looks up its ancestors again.
void CollectAnchored(GameObject& object, const Rect& above, std::vector<Kept>& out) {
  if (auto* rect = object.GetComponent<RectTransform>()) out.push_back({rect, rect->AnchoredPositionIn(above)});
  if (object.childCount() == 0) return;
  const Rect below = RectBelow(object, above);
  for (auto& child : object.children()) CollectAnchored(*child, below, out);
}

void RestoreAnchored(GameObject& object, const Rect& above, const Kept*& next) {
  if (auto* rect = object.GetComponent<RectTransform>()) rect->SetAnchoredPositionIn(above, (next++)->position);
  if (object.childCount() == 0) return;
  const Rect below = RectBelow(object, above);
  for (auto& child : object.children()) RestoreAnchored(*child, below, next);
}

// A change of size or pivot moves the anchor reference points of everything below; put each
// element back at its anchored position afterwards so it stays stuck to its anchors. `above` is
// the rectangle `top` is measured in, which nothing at or below `top` moves.
void KeepAnchored(GameObject& top, const Rect& above, const std::function<void()>& change) {
  std::vector<Kept> kept;
  CollectAnchored(top, above, kept);
  change();
  const Kept* next = kept.data();
  RestoreAnchored(top, above, next);
}

// One step of the transform chain, from an object's space to its parent's.
Vec3 ToParent(const GameObject& object, Vec3 p) {
  p = Vec3::Scale(object.localScale(), p);
  if (object.localEulerAngles() != Vec3{}) p = Mat3::FromEulerDegrees(object.localEulerAngles()) * p;
  return p + object.localPosition();
}

}  // namespace

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that lie apart give a negative span, which is held at 0: x from 0 to 10 and from 20
  // to 30 give x = 20 with width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Canvas::SetReferenceSize(Vec2 units) {
  Reconfigure([&] { reference_ = units; });
}

void Canvas::SetScreenSize(Vec2 pixels) {
  Reconfigure([&] { screen_ = pixels; });
}

void Canvas::SetMatchWidthOrHeight(float match) {
  Reconfigure([&] { match_ = std::clamp(match, 0.0f, 1.0f); });
}

void Canvas::SetScaleMode(ScaleMode mode) {
  Reconfigure([&] { mode_ = mode; });
}

float Canvas::scaleFactor() const {
  if (mode_ == ScaleMode::ConstantPixelSize) return 1;
  // A size of zero or less gives no usable ratio or logarithm, so the scale stays 1.
  if (reference_.x <= 0 || reference_.y <= 0 || screen_.x <= 0 || screen_.y <= 0) return 1;
  const float logWidth = std::log2(screen_.x / reference_.x);
  const float logHeight = std::log2(screen_.y / reference_.y);
  // Blending logarithms gives doubling and halving equal weight. A 1000 by 500 reference on a 2000
  // by 500 screen has logs 1 and 0: match 0 gives 2, match 1 gives 1 and match 0.5 about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Vec2 Canvas::size() const { return screen_ * (1 / scaleFactor()); }

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
  return XY(gameObject().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
  return XY(gameObject().TransformPoint({canvasPoint.x, canvasPoint.y, 0}));
}

// The canvas's size follows the scale: elements anchored to its edges stay on them.
void Canvas::Reconfigure(const std::function<void()>& change) {
  KeepAnchored(gameObject(), RectAbove(gameObject()), [&] {
    change();
    ApplyScale();
  });
}

void Canvas::Awake() {
  ApplyScale();
  UiEvents::Of(scene()).AddCanvas(*this);
}

void Canvas::ApplyScale() {
  const float s = scaleFactor();
  gameObject().SetLocalScale({s, s, 1});
}

Canvas* CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

Rect RectTransform::ParentRect() const { return RectAbove(gameObject()); }

Vec2 RectTransform::AnchorReferenceIn(const Rect& p) const {
  return {p.x + p.w * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          p.y + p.h * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vec2 RectTransform::anchoredPosition() const { return AnchoredPositionIn(ParentRect()); }

Vec2 RectTransform::AnchoredPositionIn(const Rect& parent) const {
  return XY(gameObject().localPosition()) - AnchorReferenceIn(parent);
}

void RectTransform::SetAnchoredPosition(Vec2 position) { SetAnchoredPositionIn(ParentRect(), position); }

void RectTransform::SetAnchoredPositionIn(const Rect& parent, Vec2 position) {
  const Vec2 at = AnchorReferenceIn(parent) + position;
  gameObject().SetLocalPosition({at.x, at.y, gameObject().localPosition().z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  KeepAnchored(gameObject(), ParentRect(), [&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 pivot) {
  KeepAnchored(gameObject(), ParentRect(), [&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  if (sizeDelta != sizeDelta_) SetSizeDeltaIn(ParentRect(), sizeDelta);
}

void RectTransform::SetSizeDeltaIn(const Rect& parent, Vec2 sizeDelta) {
  // Layout groups set their cells' sizes on every pass; an unchanged size moves nothing below.
  if (sizeDelta == sizeDelta_) return;
  KeepAnchored(gameObject(), parent, [&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(Vec2 size) { SetSizeIn(ParentRect(), size); }

void RectTransform::SetSizeIn(const Rect& p, Vec2 size) {
  SetSizeDeltaIn(p, {size.x - p.w * (anchorMax_.x - anchorMin_.x), size.y - p.h * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  const Rect parent = ParentRect();
  KeepAnchored(gameObject(), parent, [&] {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
  });
  SetAnchoredPositionIn(parent, position);
}

void RectTransform::Stretch(Insets insets) {
  const Vec2 sizeDelta{-(insets.left + insets.right), -(insets.bottom + insets.top)};
  const Rect parent = ParentRect();
  KeepAnchored(gameObject(), parent, [&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = sizeDelta;
  });
  // The lower-left corner sits at (left, bottom) from the parent's lower-left corner.
  SetAnchoredPositionIn(parent, {insets.left + sizeDelta.x * pivot_.x, insets.bottom + sizeDelta.y * pivot_.y});
}

Vec2 RectTransform::Size() const { return SizeIn(ParentRect()); }

Vec2 RectTransform::SizeIn(const Rect& p) const {
  return {p.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, p.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const { return LocalRectIn(ParentRect()); }

Rect RectTransform::LocalRectIn(const Rect& parent) const {
  const Vec2 s = SizeIn(parent);
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::WorldRect() const {
  const Canvas* canvas = CanvasOf(gameObject());
  return WorldRectBelow(canvas ? &canvas->gameObject() : nullptr, LocalRect());
}

Rect RectTransform::WorldRectBelow(const GameObject* canvasObject, const Rect& local) const {
  // With no turn on the way up, x and y map each on their own, so two opposite corners carried up
  // give the other two as well, with the very same arithmetic; a turn anywhere takes all four.
  Vec3 low{local.x, local.y, 0}, high{local.xMax(), local.yMax(), 0};
  const GameObject* o = &gameObject();
  for (; o && o != canvasObject && o->localEulerAngles() == Vec3{}; o = o->parent()) {
    low = ToParent(*o, low);
    high = ToParent(*o, high);
  }
  Vec2 corners[4] = {{low.x, low.y}, {high.x, low.y}, {low.x, high.y}, {high.x, high.y}};
  if (o && o != canvasObject) {
    const Vec2 unturned[4] = {
        {local.x, local.y}, {local.xMax(), local.y}, {local.x, local.yMax()}, {local.xMax(), local.yMax()}};
    for (int i = 0; i < 4; ++i) {
      Vec3 p{unturned[i].x, unturned[i].y, 0};
      for (const GameObject* up = &gameObject(); up && up != canvasObject; up = up->parent()) p = ToParent(*up, p);
      corners[i] = {p.x, p.y};
    }
  }
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vec2 p : corners) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
