/*
 * Builds the common pieces of a screen in code. UiBox is the base: labels, buttons and counters
 * are boxes with components added, and they are returned by reference so that the caller can
 * adjust them further. UiPanel makes its own object, because it stretches over its parent instead
 * of having a fixed size.
 */
#include "screens/ui_builders.h"

#include "engine/scene.h"
#include "engine/ui.h"

namespace {
// The theme's lacquered cinnabar button in its gold frame, and the grey wood of one that cannot be
// pressed; the frame keeps its width however large the button.
constexpr const char* kButtonSprite = "Texture/ui/button";
constexpr const char* kButtonDisabledSprite = "Texture/ui/button_disabled";
constexpr float kButtonBorder = 32;
constexpr const char* kParchmentSprite = "Texture/ui/panel";
constexpr const char* kInkSprite = "Texture/ui/panel_ink";
}  // namespace

GameObject& UiBox(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& box = parent.scene().CreateObject(name, &parent);
  // The {0.5, 0.5} is the pivot, which makes position the offset from the anchor to the element's
  // centre.
  box.AddComponent<RectTransform>().SetAnchored(anchor, {0.5f, 0.5f}, position, size);
  return box;
}

Label& UiLabel(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& label = UiBox(parent, name, anchor, position, size).AddComponent<Label>();
  label.SetText(text);
  return label;
}

GameObject& UiButton(GameObject& parent, const char* name, const std::string& caption, Vec2 anchor, Vec2 position,
                     Vec2 size, std::function<void()> onClick) {
  GameObject& button = UiBox(parent, name, anchor, position, size);
  auto& face = button.AddComponent<Image>();
  face.SetSprite(kButtonSprite);
  face.sliceBorder = kButtonBorder;
  auto& press = button.AddComponent<Button>();
  press.disabledSprite = kButtonDisabledSprite;
  press.AddListener(std::move(onClick));
  // The caption is a child as large as the button and centred in it, so it needs no placing of its
  // own.
  UiLabel(button, "caption", caption, {0.5f, 0.5f}, {}, size).color = Color::FromBytes(250, 238, 210);
  return button;
}

Image& UiPanelFace(GameObject& panel, PanelLook look, float border) {
  auto* face = panel.GetComponent<Image>();
  // An Image already on the panel is reused, so a second call changes the look instead of adding
  // another face.
  if (!face) face = &panel.AddComponent<Image>();
  face->SetSprite(look == PanelLook::Parchment ? kParchmentSprite : kInkSprite);
  face->sliceBorder = border;
  return *face;
}

Label& UiCounter(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* icon,
                 const char* caption) {
  GameObject& box = UiBox(parent, name, anchor, position, {380, 110});
  // Only a number to read: a touch on it goes through to what lies below.
  UiPanelFace(box, PanelLook::Ink, 16).raycastTarget = false;
  // Offsets are centres measured from the left edge: the icon covers 17 to 93, the caption 100 to
  // 200 and the number 205 to 375 of the box's 380 units.
  auto& picture = UiBox(box, "icon", {0, 0.5f}, {55, 0}, {76, 76}).AddComponent<Image>();
  picture.SetSprite(icon);
  picture.raycastTarget = false;
  Label& title = UiLabel(box, "caption", caption, {0, 0.5f}, {150, 0}, {100, 60});
  title.color = Color::FromBytes(230, 190, 110);
  Label& number = UiLabel(box, "num", "", {0, 0.5f}, {290, 0}, {170, 70});
  number.fontSize = 44;
  number.alignment = TextAlign::Left;
  return number;
}

GameObject& UiPanel(GameObject& parent, const char* name, const std::string& title) {
  GameObject& panel = parent.scene().CreateObject(name, &parent);
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().color = Color::FromBytes(0, 0, 0, 160);
  if (!title.empty()) UiLabel(panel, "title", title, {0.5f, 0.6f}, {}, {800, 120}).fontSize = 72;
  // Hidden last, once the backdrop and title are in place; whoever shows the panel must activate
  // it.
  panel.SetActive(false);
  return panel;
}
