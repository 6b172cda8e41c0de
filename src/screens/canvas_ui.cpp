/*
 * Fits the canvas on waking, then switches panels on request. The openers share Pause, which
 * raises GameData's gameisstop before showing the panel, and close lowers it again. AgainLevel,
 * called directly or through a StaminaShort event, clears gameisstart instead, resets the map and
 * brings the level select back.
 */
#include "screens/canvas_ui.h"

#include <algorithm>

#include "core/game_data.h"
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/player_data.h"
#include "screens/choose_gener.h"
#include "screens/choose_level.h"
#include "screens/setting.h"
#include "services/audio_manager.h"
#include "world/game_manage.h"
#include "world/level_events.h"

namespace {

void Pause(GameObject& go) {
  GameData::GetInstance().gameisstop = true;
  go.SetActive(true);
}

}  // namespace

// A 1080 x 1920 screen against 1000 x 2000 gives ratios 1.08 and 0.96, so s is 0.96, k is 1.04 and
// height is the limit. Equal ratios count as limited by width.
CanvasFit FitOfScreen(float width, float height, Vec2 design) {
  const float byWidth = width / design.x, byHeight = height / design.y;
  const float s = std::min(byWidth, byHeight);
  return {s, 2 - s, byHeight < byWidth};
}

void CanvasUi::Awake() {
  ChangeScale();
  EventHub::Of(scene()).Subscribe<StaminaShort>(*this, [this](const StaminaShort&) { AgainLevel(); });
}

void CanvasUi::ChangeScale() {
  auto* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas) return;
  const Input& screen = scene().input();
  const float width = static_cast<float>(screen.screenWidth()), height = static_cast<float>(screen.screenHeight());
  if (canvas->scaleMode() == Canvas::ScaleMode::ScaleWithScreenSize) {
    // The canvas scales itself: the fitting only says which side of its design it follows, so
    // the whole design stays on the screen (scaling the panels as well would scale them twice).
    canvas->SetMatchWidthOrHeight(FitOfScreen(width, height, canvas->referenceSize()).byHeight ? 1.0f : 0.0f);
    return;
  }
  // A canvas in pixels moves its panels, from where the scene put them: once.
  if (panelsFitted_) return;
  panelsFitted_ = true;
  const CanvasFit fit = FitOfScreen(width, height);
  for (auto& child : gameObject().children()) {
    child->SetLocalScale({fit.s, fit.s, fit.s});
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const float z = child->localPosition().z;
    const Vec3 p = child->position();
    // Panels anchored at the bottom or top centre also move; the others are only scaled. With s
    // 0.96, a top panel at y 1800 rises to 1872, as k is 1.04.
    if (rect->anchorMax() == Vec2{0.5f, 0})
      child->SetPosition({p.x, fit.s * p.y, p.z});
    else if (rect->anchorMax() == Vec2{0.5f, 1})
      child->SetPosition({p.x, fit.k * p.y, z});
  }
}

// A panel without a ChooseLevel still opens and pauses; only the refresh is skipped.
void CanvasUi::OpenLevelInter(GameObject& go) {
  Pause(go);
  if (auto* choose = go.GetComponent<ChooseLevel>()) choose->ComeChoose(0);
}

void CanvasUi::OpenGenerInter(GameObject& go) {
  Pause(go);
  if (auto* choose = go.GetComponent<ChooseGener>()) choose->ComeGenerChoose();
}

void CanvasUi::OpenSetting(GameObject& go) {
  Pause(go);
  if (auto* setting = go.GetComponent<Setting>()) setting->RestSetting();
}

void CanvasUi::OpenInter(GameObject& go) { Pause(go); }

// With no level running this neither pauses nor shows the panel.
void CanvasUi::OpenIsGiveup(GameObject& go) {
  if (GameData::GetInstance().gameisstart) Pause(go);
}

// The pause is a plain flag, not a count, so one close ends it however many panels were opened.
void CanvasUi::close(GameObject& go) {
  GameData::GetInstance().gameisstop = false;
  go.SetActive(false);
}

void CanvasUi::AgainLevel() {
  GameData::GetInstance().gameisstart = false;
  gmsp->cleanMap();
  gmsp->initUI();
  SetShown(loseinter, false);
  SetShown(menuinter, true);
  SetShown(levelinter, true);
  // Runs after the screens are switched; the stored current level is chosen after ComeChoose(0).
  if (auto* choose = levelinter ? levelinter->GetComponent<ChooseLevel>() : nullptr) {
    choose->ComeChoose(0);
    choose->ItemChoose(PlayerData::GetInstance().GetNowLevel());
    choose->ComShowTowerMes();
  }
}

void CanvasUi::Playbtn(const std::string& str) {
  if (audiosp) audiosp->PlaySoundByName(str);
}
