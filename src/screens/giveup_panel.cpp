#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/canvas_ui.h"
#include "screens/menu_screens.h"
#include "screens/panel_pop.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
}  // namespace

// "放弃本关？" with 确定, which leaves the level for the level select, and 取消, which plays on.
GameObject& BuildGiveupPanel(GameObject& canvas, CanvasUi& canvasUi) {
  GameObject& panel = UiPanel(canvas, "giveupinter", "");
  // The card frames the panel's title too.
  GameObject& card = UiBox(panel, "card", kCenter, {0, -40}, {760, 600});
  UiPanelFace(card, PanelLook::Ink);
  card.AddComponent<PanelPop>();
  UiLabel(card, "title", "放弃本关？", {0.5f, 1}, {0, -100}, {700, 120}).fontSize = 72;
  UiLabel(card, "message", "体力不退还", kCenter, {0, -20}, {600, 80}).fontSize = 40;
  UiButton(card, "yesbtn", "确定", kCenter, {-170, -180}, {280, 110}, [&canvasUi, &panel] {
    canvasUi.close(panel);
    canvasUi.AgainLevel();
  });
  UiButton(card, "nobtn", "取消", kCenter, {170, -180}, {280, 110}, [&canvasUi, &panel] { canvasUi.close(panel); });
  return panel;
}
