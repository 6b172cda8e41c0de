#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/player_data.h"
#include "screens/battle_screens.h"
#include "screens/guide.h"
#include "screens/ui_builders.h"
#include "world/level_events.h"

namespace {
constexpr Vec2 kHandSize{100, 130};
}  // namespace

// A pointing hand over the battle, shown at the start of the first levels until the first round. Neither the guide nor
// the hand takes touches: the tap meant for the control goes through to it.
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
  EventHub& events = EventHub::Of(canvas.scene());
  events.Subscribe<LevelStarted>(guide, [&guide](const LevelStarted&) {
    if (PlayerData::GetInstance().GetNowLevel() > Guide::kLastGuidedLevel) return;
    guide.gameObject().SetActive(true);
    guide.ComeGuide(1);
  });
  events.Subscribe<RoundCalled>(guide, [&guide](const RoundCalled&) { guide.StopGuide(); });
  return guide;
}
