/*
 * Lays out the stamina counter: an ink panel with the caption and the number on the left and a
 * minutes and seconds group on the right. The builder hands the labels that change to the
 * PowerResh component it puts on the panel; the caption and the colon stay fixed. The panel is
 * left inactive.
 */
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/power_resh.h"
#include "screens/progress_screens.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kPanelSize{420, 120};
constexpr int kFont = 40;


Ref<Label> Text(GameObject& parent, const char* name, const char* text, Vec2 position, Vec2 size) {
  Label& label = UiLabel(parent, name, text, {0, 0.5f}, position, size);
  label.fontSize = kFont;
  return RefOf(&label);
}
}  // namespace

// "体力 43" on the left, the countdown "02:59" on the right.
PowerResh& BuildPowerPanel(GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& panel = UiBox(parent, "powerinter", anchor, position, kPanelSize);
  UiPanelFace(panel, PanelLook::Ink, 16);
  auto& power = panel.AddComponent<PowerResh>();
  Text(panel, "caption", "体力", {60, 0}, {100, 60});
  power.nowpowertext = Text(panel, "nowpowertext", "", {160, 0}, {100, 60});
  // The countdown's labels share one box, so power.count reaches them together. Centred at 320 and
  // 180 wide, it spans 230 to 410 of the panel's 420 units.
  GameObject& count = UiBox(panel, "count", {0, 0.5f}, {320, 0}, {180, 60});
  power.count = count.ref();
  power.minutes = Text(count, "minutes", "", {40, 0}, {60, 60});
  Text(count, "colon", ":", {90, 0}, {20, 60});
  power.seconds = Text(count, "seconds", "", {140, 0}, {60, 60});
  panel.SetActive(false);
  return power;
}
