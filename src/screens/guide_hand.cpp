#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/guide.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kHandSize{120, 150};
}  // namespace

// A pointing hand over the battle, hidden until the waves show it. Neither the guide nor the hand
// takes touches: the tap meant for the control goes through to it.
Guide& BuildGuide(GameObject& canvas, GameObject& pointedAt) {
  GameObject& root = canvas.scene().CreateObject("guideinter", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  Guide& guide = root.AddComponent<Guide>();
  // The pivot at the fingertip, so the tap turns the hand about it.
  GameObject& hand = canvas.scene().CreateObject("hand", &root);
  hand.AddComponent<RectTransform>().SetAnchored({0.5f, 0.5f}, {0.2f, 0.9f}, {}, kHandSize);
  auto& picture = hand.AddComponent<Image>();
  picture.SetSprite("Texture/ui/hand");
  picture.raycastTarget = false;
  hand.SetActive(false);
  guide.hand = hand.ref();
  guide.guide1tr = pointedAt.ref();
  root.SetActive(false);
  return guide;
}
