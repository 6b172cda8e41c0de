#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/canvas_ui.h"
#include "screens/menu_screens.h"
#include "screens/panel_pop.h"
#include "screens/setting.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kSwitchSize{240, 110};
}  // namespace

// A dimmed screen with a card in the middle: "音效" and the one button of the switch that shows
// the present state ("开" while on, "关" while off); pressing it turns the sound the other way.
Setting& BuildSettingPanel(GameObject& canvas, CanvasUi& canvasUi) {
  GameObject& panel = UiPanel(canvas, "setinter", "");
  auto& setting = panel.AddComponent<Setting>();
  // The card frames the panel's title too.
  GameObject& card = UiBox(panel, "card", kCenter, {0, -60}, {760, 720});
  UiPanelFace(card, PanelLook::Ink);
  card.AddComponent<PanelPop>();
  UiLabel(card, "title", "设置", {0.5f, 1}, {0, -100}, {700, 120}).fontSize = 72;
  UiLabel(card, "soundtext", "音效", kCenter, {-160, -10}, {240, 100}).fontSize = 52;
  setting.AudioON = UiButton(card, "AudioON", "开", kCenter, {160, -10}, kSwitchSize, [&setting] {
                      setting.ResetSound(false);
                    }).ref();
  setting.AudioOFF = UiButton(card, "AudioOFF", "关", kCenter, {160, -10}, kSwitchSize, [&setting] {
                       setting.ResetSound(true);
                     }).ref();
  setting.AudioOFF->GetComponent<Image>()->color = Color::FromBytes(90, 90, 90);
  setting.AudioOFF->SetActive(false);  // until the panel opens and shows the stored choice
  UiButton(card, "closebtn", "关闭", kCenter, {0, -240}, {300, 110}, [&canvasUi, &panel] { canvasUi.close(panel); });
  return setting;
}
