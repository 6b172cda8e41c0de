#include "engine/ui.h"

#include "engine/digest.h"
#include "engine/game_object.h"

namespace {

// Whether a walk goes into the hidden elements that are still drawn while they animate away.
enum class Walking { Touches, Drawing };

bool Walked(const GameObject& object, const RectTransform* rect, Walking walking) {
  if (object.IsDestroyed()) return false;
  return object.activeSelf() || (walking == Walking::Drawing && rect && rect->drawnWhileHidden);
}

template <class T>
const T* EnabledComponent(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

// Visits the shown objects below `object` with a RectTransform in draw order, with each one's
// rectangle and the clip above it, those that `wants` (told the object and that clip) asks for.
// Carrying a rectangle up to the canvas is the costly part, so it is done only for a visit or for
// a mask. The walk hands each child its parent's rectangle and the nearest canvas, so no element
// looks up its ancestors again; `parentRect` is null at the top.
template <class W, class F>
void Walk(GameObject& object, const GameObject* canvasObject, const Rect* parentRect, Rect clip, Walking walking,
          W& wants, F& visit) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!Walked(object, rect, walking)) return;
  const auto* canvas = object.GetComponent<Canvas>();
  if (canvas) canvasObject = &object;
  Rect below;  // what the children's rectangles are measured in
  if (rect) {
    below = parentRect ? rect->LocalRectIn(*parentRect) : rect->LocalRect();
    const bool masks = EnabledComponent<RectMask>(object) != nullptr;
    const bool visits = wants(object, clip);
    if (masks || visits) {
      const Rect own = rect->WorldRectBelow(canvasObject, below);
      if (visits) visit(object, own, clip);
      if (masks) clip = Rect::Intersect(clip, own);
    }
  }
  if (canvas) below = canvas->LocalRect();
  for (size_t i = 0; i < object.childCount(); ++i)
    Walk(*object.GetChild(i), canvasObject, &below, clip, walking, wants, visit);
}

template <class W, class F>
void WalkCanvas(Canvas& canvas, Walking walking, W wants, F visit) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  UiLayout(canvas);
  Walk(root, &root, nullptr, Rect::Everything(), walking, wants, visit);
}

bool TakesTouches(const GameObject& object) {
  if (EnabledComponent<Button>(object)) return true;
  if (auto* image = EnabledComponent<Image>(object); image && image->raycastTarget) return true;
  auto* label = EnabledComponent<Label>(object);
  return label && label->raycastTarget;
}

void LayoutBelow(GameObject& object) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->Layout();
  for (size_t i = 0; i < object.childCount(); ++i) LayoutBelow(*object.GetChild(i));
}

}  // namespace

void UiLayout(Canvas& canvas) {
  if (canvas.gameObject().activeInHierarchy()) LayoutBelow(canvas.gameObject());
}

void ForEachVisible(Canvas& canvas, const std::function<void(GameObject&, const Rect&)>& visit) {
  WalkCanvas(
      canvas, Walking::Drawing,
      [](const GameObject& object, const Rect&) {
        return EnabledComponent<Label>(object) || EnabledComponent<Image>(object);
      },
      [&](GameObject& object, const Rect& rect, const Rect& clip) {
        if (!Rect::Intersect(rect, clip).IsEmpty()) visit(object, rect);
      });
}

uint64_t UiSignature(Canvas& canvas) {
  Digest digest;
  digest.Add(canvas.screenSize());
  ForEachVisible(canvas, [&](GameObject& object, const Rect& rect) {
    digest.Add(rect);
    if (auto* image = EnabledComponent<Image>(object)) {
      digest.Add(image->color);
      digest.Add(image->sprite());
    }
    if (auto* label = EnabledComponent<Label>(object)) {
      digest.Add(label->color);
      digest.Add(label->fontSize);
      digest.Add(label->text());
    }
    // The flag can change how the button is drawn while its colour and sprite stay the same, so it
    // has to count by itself.
    if (auto* button = EnabledComponent<Button>(object)) digest.Add(button->interactable);
  });
  return digest.value();
}

Rect UiClipRect(const GameObject& object) {
  Rect clip = Rect::Everything();
  // Starts at the parent, as in Walk, where an object's own mask does not cut it. A mask on the
  // canvas object still counts before the climb stops. No layout runs here, so the current
  // positions are used.
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    const auto* mask = EnabledComponent<RectMask>(*o);
    const auto* rect = o->GetComponent<RectTransform>();
    if (mask && rect) clip = Rect::Intersect(clip, rect->WorldRect());
    if (o->GetComponent<Canvas>()) break;
  }
  return clip;
}

GameObject* UiPick(Canvas& canvas, Vec2 screenPoint) {
  const Vec2 point = canvas.ScreenToCanvas(screenPoint);
  GameObject* top = nullptr;
  WalkCanvas(
      canvas, Walking::Touches,
      [&](const GameObject& object, const Rect& clip) { return clip.Contains(point) && TakesTouches(object); },
      [&](GameObject& object, const Rect& rect, const Rect&) {
        if (rect.Contains(point)) top = &object;
      });
  return top;
}

Button* UiButtonOf(GameObject& element) {
  for (GameObject* o = &element; o; o = o->parent()) {
    if (auto* button = const_cast<Button*>(EnabledComponent<Button>(*o))) return button;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Vec2 UiScreenCenter(const GameObject& element) {
  const auto* rect = element.GetComponent<RectTransform>();
  Canvas* canvas = CanvasOf(element);
  if (!rect || !canvas) return {};
  UiLayout(*canvas);
  // WorldRect leaves out the canvas's own scale, so this is in canvas units: x 10 and width 40 put
  // the middle at 30, which is then converted to pixels.
  const Rect r = rect->WorldRect();
  return canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
}
