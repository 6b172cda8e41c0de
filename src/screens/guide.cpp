#include "screens/guide.h"

#include "engine/scene.h"

namespace {
// The fingertip sits right of and below the control's centre (pixels).
constexpr Vec3 kHandOffset{70, -20, 0};
}  // namespace

void Guide::ComeGuide(int32_t num) {
  if (num != 1) return;
  nowguid = 1;
  StopCoroutine(tapping_);
  tapping_ = StartCoroutine(Showguide1());
}

void Guide::StopGuide() {
  if (nowguid == 1) StopCoroutine(tapping_);
  // Hiding the guide object also ends whatever still runs on it.
  gameObject().SetActive(false);
}

Routine Guide::Showguide1() {
  GameObject& finger = *hand;
  finger.SetActive(true);
  finger.SetPosition(guide1tr->position() + kHandOffset);
  finger.SetLocalEulerAngles({0, 0, 0});
  taps_ = 0;
  while (taps_ < kTaps) {
    finger.SetActive(true);
    scene().tweens().Rotate(finger, {0, 0, kTurnDegrees}, kTurnSeconds);
    co_await WaitSeconds(kTapSeconds);
    finger.SetActive(false);
    co_await WaitSeconds(kRestSeconds);
    finger.SetLocalEulerAngles({0, 0, 0});
    ++taps_;
  }
}
