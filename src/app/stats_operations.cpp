/*
 * Registers the script operations of the towers' numbers list. Each checks its arguments, finds
 * the control on screen and hands it to PressControl with a description, so the list is worked
 * through its buttons and not by setting its state.
 */
#include "app/stats_operations.h"

#include <stdexcept>
#include <string>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "app/stats_dump.h"
#include "engine/ui_elements.h"
#include "screens/player_tools.h"
#include "screens/tower_stats_list.h"

namespace {

// Matches the argument against FeatName, so scripts and the dump share one set of names; an
// unknown name throws.
Feat FeatArg(const ScriptArgs& a) {
  ExpectArgs(a, 1, "SortBy dealt|kills|taken|dodges|peaches|deaths");
  for (size_t k = 0; k < kFeatCount; ++k)
    if (a[0] == FeatName(static_cast<Feat>(k))) return static_cast<Feat>(k);
  throw std::runtime_error("no number is called " + a[0]);
}

GameObject* Control(const Ref<Image>& face) { return face ? &face->gameObject() : nullptr; }

}  // namespace

// The operations keep references to the game and its list, so both must outlive any call the
// runner makes to them.
void RegisterStatsOperations(ScriptRunner& runner, GameScene& game) {
  TowerStatsList& list = *game.stats;
  runner.AddOperation("TowerStatsList.Toggle", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.tools->gameObject().Find("tools/statsbtn"), "the numbers button");
  });
  runner.AddOperation("TowerStatsList.SortBy", [&list](const ScriptArgs& a) {
    const Feat f = FeatArg(a);
    PressControl(Control(list.headers[static_cast<size_t>(f)]), std::string("the ") + FeatName(f) + " header");
  });
  runner.AddOperation("TowerStatsList.ShowScope", [&list](const ScriptArgs& a) {
    ExpectArgs(a, 1, "ShowScope round|level");
    // Checked first because the line below takes anything but "round" as the level tab.
    if (a[0] != "round" && a[0] != "level") throw std::runtime_error("the scope is round or level");
    PressControl(Control(list.scopetabs[a[0] == "round" ? 0 : 1]), "the " + a[0] + " tab");
  });
  runner.AddOperation("TowerStatsList.Close", [&list](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(list.showinter ? list.showinter->Find("statsinter/closebtn") : nullptr,
                 "the list's close button");
  });
}
