/*
 * Gathers combos, tower skills and money into JSON for the dump. Totals and levels come from the
 * shared data objects, while what is on show comes from components looked up in the scene, so the
 * two can be compared. AddProgressState fills the scene-wide part, and SkillState describes one
 * tile at a time for its caller.
 */
#include "app/progress_dump.h"

#include <string>

#include "combat/tower_skill.h"
#include "data/card_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "progress/change_combo.h"
#include "progress/combo_mes.h"
#include "progress/money_data.h"
#include "progress/power_resh.h"
#include "progress/show_skill.h"

using nlohmann::json;

namespace {
// False for an empty reference, and also for an object that is switched on under a hidden parent.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

std::string Text(const Ref<Label>& label) { return label ? label->text() : ""; }

json Combos() {
  const CardData& cards = CardData::GetInstance();
  json combos = json::object();
  // Without any levels the result is an empty object and no id is looked up.
  if (cards.GetComboLevel().empty()) return combos;
  for (int32_t id : cards.GetComboID())
    combos[std::to_string(id)] = {{"num", cards.GetOneComboNum(id)}, {"level", cards.GetOneComboLevel(id)}};
  return combos;
}

json Strip(const ChangeCombo& combo) {
  json order = json::array();
  // The two lists run side by side, so levellist needs at least as many entries as idlist. Each
  // entry becomes a pair: id 3 at level 2 is written as [3, 2].
  for (size_t i = 0; i < combo.idlist.size(); ++i) order.push_back({combo.idlist[i], combo.levellist[i]});
  return {{"order", order},
          {"shown", Shown(combo.showinter)},
          {"scroll", combo.combolist ? combo.combolist->localPosition().x : 0.0f},
          {"maxright", combo.maxright}};
}

json Description(const ComboMes& mes) {
  return {{"shown", mes.gameObject().activeInHierarchy()},
          {"one", Shown(mes.oneshowinter)},
          {"all", Shown(mes.allshowinter)},
          {"name", Text(mes.comboname)},
          {"text", Text(mes.combomes)},
          {"scroll", mes.allcomlist ? mes.allcomlist->localPosition().y : 0.0f},
          {"max", mes.max}};
}

json Money(Scene& scene) {
  MoneyData& money = MoneyData::GetInstance();
  Store& store = Context::Current().store();
  json state = {{"gold", money.GetGoldNum()},
                {"power", money.GetPowerNum()},
                {"powertime", store.HasKey("PowerTime") ? json(store.GetString("PowerTime")) : json()}};
  // The "panel" key is left out when the scene has no stamina panel.
  if (PowerResh* panel = scene.FindObjectOfType<PowerResh>())
    state["panel"] = {{"shown", panel->gameObject().activeInHierarchy()},
                      {"power", Text(panel->nowpowertext)},
                      {"countdown", Shown(panel->count)},
                      {"minutes", Text(panel->minutes)},
                      {"seconds", Text(panel->seconds)}};
  return state;
}
}  // namespace

json SkillState(const GameObject& tile) {
  const auto* skill = tile.GetComponent<TowerSkill>();
  // A tile without the component gives JSON null, so the caller needs no check of its own.
  if (!skill) return nullptr;
  return {{"skillnum", skill->skillnum},
          {"level", skill->nowlevel},
          {"charge", skill->nowkillnum},
          {"bar", Shown(skill->jinduinter)},
          {"ready", Shown(skill->effectinter)}};
}

void AddProgressState(json& state, Scene& scene) {
  state["combos"] = Combos();
  // The strip, the description and the banner are written only when found; combos and money are
  // there on every call.
  if (ChangeCombo* combo = scene.FindObjectOfType<ChangeCombo>()) state["strip"] = Strip(*combo);
  if (ComboMes* mes = scene.FindObjectOfType<ComboMes>()) state["combomes"] = Description(*mes);
  if (ShowSkill* banner = scene.FindObjectOfType<ShowSkill>())
    state["banner"] = {{"shown", Shown(banner->showinter)},
                       {"head", banner->head ? banner->head->sprite() : ""},
                       {"name", banner->nameimage ? banner->nameimage->sprite() : ""}};
  state["money"] = Money(scene);
}
