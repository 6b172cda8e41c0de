/*
 * Gives scripts the combo strip, the tower skills and the stamina panel. Each operation checks its
 * arguments, finds its target in the scene and then presses a control or calls the component; a
 * missing target ends in a runtime_error that names it.
 */
#include "app/progress_operations.h"

#include <stdexcept>
#include <string>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "combat/tower_skill.h"
#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "progress/change_combo.h"
#include "progress/power_resh.h"
#include "world/creat_tower.h"

namespace {

// Turns a missing component into an error for the script, so callers can use the reference without
// a check.
template <class T>
T& The(GameScene& game, const char* what) {
  T* found = game.scene.FindObjectOfType<T>();
  if (!found) throw std::runtime_error(std::string("the scene has no ") + what);
  return *found;
}

// The entry at position num of the strip; the strip's last rebuild may still be settling, so
// entries on their way out are passed over.
GameObject* StripEntry(const ChangeCombo& combo, int num) {
  if (!combo.combolist) return nullptr;
  for (auto& child : combo.combolist->children())
    if (!child->IsDestroyed() && child->name == std::to_string(num)) return child.get();
  return nullptr;
}

TowerSkill& BuiltSkill(GameScene& game, const ScriptArgs& a) {
  ExpectArgs(a, 2, "ReleaseSkill ROW COL");
  const int row = IntArg(a, 0, "ROW"), col = IntArg(a, 1, "COL");
  const CreatTower& towers = *game.towers;
  const std::string cell = std::to_string(row) + " " + std::to_string(col);
  // Contains comes first because the indexing after it needs a cell inside the grid; a cell inside
  // it may still hold no tile.
  if (!towers.walllist.Contains(row, col) || !towers.walllist(row, col))
    throw std::runtime_error("no build tile at " + cell);
  if (!towers.hastower(row, col)) throw std::runtime_error("no tower built at " + cell);
  auto* skill = towers.walllist(row, col)->GetComponent<TowerSkill>();
  if (!skill) throw std::runtime_error("the tile at " + cell + " has no skill");
  return *skill;
}

}  // namespace

void RegisterProgressOperations(ScriptRunner& runner, GameScene& game) {
  // Calls the component with no button in between, so the checks in BuiltSkill are what stops a
  // bad cell.
  runner.AddOperation("TowerSkill.ReleaseSkill", [&game](const ScriptArgs& a) { BuiltSkill(game, a).ReleaseSkill(); });
  runner.AddOperation("ChangeCombo.OpenLevelInter", [&game](const ScriptArgs& a) {
    ExpectArgs(a, 1, "OpenLevelInter N");
    const int num = IntArg(a, 0, "the entry's position");
    GameObject* entry = StripEntry(The<ChangeCombo>(game, "combo strip"), num);
    if (!entry) throw std::runtime_error("the strip has no entry " + std::to_string(num));
    // The touch goes to the entry's ShowInter child, not to the entry itself.
    PressControl(entry->Find("ShowInter"), "entry " + std::to_string(num));
  });
  runner.AddOperation("ChangeCombo.OpenAllLevelInter", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(The<ChangeCombo>(game, "combo strip").gameObject().Find("allcombobtn"), "the all-combos button");
  });
  runner.AddOperation("ComboMes.Close", [&game](const ScriptArgs& a) {
    NoArgs(a);
    const ChangeCombo& combo = The<ChangeCombo>(game, "combo strip");
    PressControl(combo.combomesinter ? combo.combomesinter->Find("closebtn") : nullptr,
                 "the combo panel's close button");
  });
  runner.AddOperation("PowerResh.ComePower", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PowerResh& power = The<PowerResh>(game, "stamina panel");
    // ComePower is called directly, so this test takes the place of the visibility check a button
    // press would bring.
    if (!power.gameObject().activeInHierarchy())
      throw std::runtime_error("the stamina panel is hidden: the level select shows it");
    power.ComePower();
  });
}
