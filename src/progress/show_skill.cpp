#include "progress/show_skill.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui_elements.h"

namespace {
// In from the right, a second in the middle, out to the lower left: 1.2 seconds in all, the
// length of the battle's stop.
constexpr Vec3 kEnterFrom{1000, 176, 0};
constexpr Vec3 kLeaveTo{-1400, -186, 0};
constexpr float kSlideSeconds = 0.2f;
constexpr float kHoldSeconds = 1.0f;
}  // namespace

void ShowSkill::ComeShowSkill(int32_t genid, int32_t skillnum) {
  if (head) head->SetSprite("Texture/genericon/" + std::to_string(genid));
  if (nameimage) nameimage->SetSprite("Texture/skillname/" + std::to_string(skillnum));
  StartCoroutine(Slide());
}

Routine ShowSkill::Slide() {
  if (!showinter) co_return;
  showinter->SetActive(true);
  showinter->SetLocalPosition(kEnterFrom);
  scene().tweens().MoveLocal(*showinter, {0, 0, 0}, kSlideSeconds);
  co_await WaitSeconds(kHoldSeconds);
  if (showinter) scene().tweens().MoveLocal(*showinter, kLeaveTo, kSlideSeconds);
  co_await WaitSeconds(kSlideSeconds);
  if (showinter) showinter->SetActive(false);
  gameObject().SetActive(false);
}
