/*
 * Builds the banner of a fired skill and ties it to the scene's event hub. A root stretched over
 * the canvas carries ShowSkill, and the band beneath it holds the two images that component is
 * given. Each SkillFired event activates the root and passes genid and skillnum on to
 * ComeShowSkill.
 */
#include "combat/combat_events.h"
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/show_skill.h"
#include "screens/progress_screens.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kBannerSize{1080, 320};

Color BandColor() { return Color::FromBytes(120, 20, 16, 230); }
}  // namespace

// A red band across the middle of the screen: the portrait on the left, the skill's name beside it.
ShowSkill& BuildSkillBanner(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("showskill", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  auto& banner = root.AddComponent<ShowSkill>();
  GameObject& band = UiBox(root, "showinter", kCenter, {}, kBannerSize);
  band.AddComponent<Image>().color = BandColor();
  // The band is hidden separately from the root. The event handler activates only the root, so the
  // band needs its own activation through showinter.
  band.SetActive(false);
  banner.showinter = band.ref();
  banner.head = RefOf(&UiBox(band, "head", {0, 0.5f}, {200, 0}, {280, 280}).AddComponent<Image>());
  banner.nameimage = RefOf(&UiBox(band, "nameimage", kCenter, {140, 0}, {560, 180}).AddComponent<Image>());
  root.SetActive(false);
  EventHub::Of(canvas.scene()).Subscribe<SkillFired>(banner, [&banner](const SkillFired& e) {
    banner.gameObject().SetActive(true);
    banner.ComeShowSkill(e.genid, e.skillnum);
  });
  return banner;
}
