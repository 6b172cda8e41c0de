/*
 * Answers which interface element, if any, lies under a pointer or finger, by passing the question
 * to the scene's UiEvents or, for a single canvas, to UiPick. A scene without UiEvents gives null
 * or false, as if nothing were touched.
 */
#include "services/click_is_over_ui.h"

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_events.h"

ClickIsOverUI& ClickIsOverUI::GetInstance() { return Context::Current().Instance<ClickIsOverUI>(); }

GameObject* ClickIsOverUI::IsPointerOverUIObject(Scene& scene, Vec2 screenPosition) const {
  const UiEvents* events = UiEvents::In(scene);
  return events ? events->Pick(screenPosition) : nullptr;
}

bool ClickIsOverUI::IsPointerOverUIObject(const Scene& scene, int fingerID) const {
  const UiEvents* events = UiEvents::In(scene);
  return events && events->FingerOnUi(fingerID);
}

GameObject* ClickIsOverUI::IsPointerOverUIObject(Canvas& canvas, Vec2 screenPosition) const {
  return UiPick(canvas, screenPosition);
}
