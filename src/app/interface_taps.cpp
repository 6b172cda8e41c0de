/*
 * Turns a pointer release into a click on the picked button; a picked object without a Button
 * component presses nothing.
 */
#include "app/interface_taps.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui.h"

bool PressInterfaceTap(Canvas& canvas, const Input& input) {
  if (!input.PointerCameUp()) return false;
  GameObject* picked = UiPick(canvas, input.pointerPosition());
  Button* button = picked ? picked->GetComponent<Button>() : nullptr;
  return button && button->Click();
}
