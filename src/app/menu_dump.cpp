/*
 * Reports to the dump which canvas screens are up, what the tutorial hand is doing and how the
 * sound switch stands, reading the live scene and the stored setting without changing either.
 */
#include "app/menu_dump.h"

#include "app/game_scene.h"
#include "engine/ui.h"
#include "progress/player_data.h"
#include "screens/canvas_ui.h"
#include "screens/guide.h"
#include "screens/setting.h"
#include "world/creat_moster.h"

using nlohmann::json;

namespace {
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

json Screens(const Canvas& canvas) {
  json shown = json::array();
  // Only a child's own switch counts here, and children already marked destroyed are left out.
  for (const auto& child : canvas.gameObject().children())
    if (child->activeSelf() && !child->IsDestroyed()) shown.push_back(child->name);
  return shown;
}

json GuideState(const Guide* guide) {
  // Without a guide the dump holds JSON null, not an object of false values.
  if (!guide) return nullptr;
  return {{"shown", guide->gameObject().activeInHierarchy()},
          {"hand", Shown(guide->hand)},
          {"nowguid", guide->nowguid},
          {"taps", guide->taps()}};
}

json Sound(const CanvasUi& canvas) {
  // Without a settings panel both button flags are false, but the stored value is still reported.
  const Setting* setting = canvas.setinter ? canvas.setinter->GetComponent<Setting>() : nullptr;
  return {{"setting", PlayerData::GetInstance().GetSetting(Setting::kSoundSetting)},
          {"on", Setting::SoundIsOn()},
          {"onshown", setting && setting->AudioON && setting->AudioON->activeSelf()},
          {"offshown", setting && setting->AudioOFF && setting->AudioOFF->activeSelf()}};
}
}  // namespace

void AddMenuState(json& state, GameScene& game) {
  state["screens"] = Screens(*game.canvas);
  state["guide"] = GuideState(game.guide);
  state["sound"] = Sound(*game.canvasUi);
}
