#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/guide.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kHandSize{100, 130};
}  // namespace

// A pointing hand over the battle, hidden until the waves show it. Neither the guide nor the hand
// takes touches: the tap meant for the control goes through to it.
Guide& BuildGuide(GameObject& canvas, GameObject& pointedAt) {
  GameObject& root = canvas.scene().CreateObject("guideinter", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  Guide& guide = root.AddComponent<Guide>();
  // The pivot at the fingertip, low on the left, so the hand reaches up and away from the control
  // and the tap turns it about the tip.
  GameObject& hand = canvas.scene().CreateObject("hand", &root);
  hand.AddComponent<RectTransform>().SetAnchored({0.5f, 0.5f}, {0.15f, 0.05f}, {}, kHandSize);
  auto& picture = hand.AddComponent<Image>();
  picture.SetSprite("Texture/ui/hand");
  picture.color = Color::FromBytes(245, 208, 165, 230);
  picture.raycastTarget = false;
  hand.SetActive(false);
  guide.hand = hand.ref();
  guide.guide1tr = pointedAt.ref();
  root.SetActive(false);
  return guide;
}
