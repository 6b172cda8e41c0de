/*
 * Puts the card draft and the tower bag within reach of scripts. ScriptRunner finds an operation
 * by name and runs its lambda, which checks the arguments first, then looks up a control in the
 * scene and in nearly every case hands it to PressControl with a label. Bad arguments throw, and
 * the runner adds the operation's name to the message.
 */
#include "app/screen_operations.h"

#include <stdexcept>
#include <string>

#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/ui_elements.h"
#include "screens/card_selection.h"
#include "screens/entry_lists.h"
#include "screens/tower_bag.h"

namespace {

// A missing panel gives null just as a missing child does, so callers need no check of their own
// before the lookup.
GameObject* Part(const Ref<GameObject>& panel, const char* name) { return panel ? panel->Find(name) : nullptr; }

// Card N of the deal, named by its index as the card's buttons read it.
GameObject* DealtCard(GameScene& game, const ScriptArgs& a, const char* usage) {
  // The count is checked before the number is parsed, so a call without an index gets the usage
  // line.
  ExpectArgs(a, 1, usage);
  const int num = IntArg(a, 0, "the card's index");
  GameObject* card = game.cards->Card(num);
  if (!card) throw std::runtime_error("no card " + std::to_string(num) + " on offer");
  return card;
}

// The lambdas keep a reference to the game, which must outlive the runner's use of them. Controls
// are looked up at each call, not at registration.
void RegisterDraft(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("CardSelection.ChooseCard", [&game](const ScriptArgs& a) {
    PressControl(DealtCard(game, a, "ChooseCard N")->Find("choosebtn"), "the card's take button");
  });
  runner.AddOperation("CardSelection.ShowGenMes",
                      [&game](const ScriptArgs& a) { PressControl(DealtCard(game, a, "ShowGenMes N"), "the card"); });
  runner.AddOperation("CardSelection.ReshCardRange", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.cards->ReshBtn[0].get(), "the refresh button");
  });
  runner.AddOperation("CardSelection.AddReshNum", [&game](const ScriptArgs& a) {
    NoArgs(a);
    // Calls the screen directly instead of going through PressControl.
    game.cards->AddReshNum();
  });
  runner.AddOperation("CardSelection.SeeMap", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Part(game.cards->showinter, "seemapbtn"), "the see-map button");
  });
  runner.AddOperation("CardSelection.ReturnChoose", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Part(game.cards->bginter, "returnbtn"), "the return button");
  });
}

void RegisterBag(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("TowerBag.CreatTower", [&game](const ScriptArgs& a) {
    ExpectArgs(a, 1, "CreatTower N");
    const int num = IntArg(a, 0, "the bag entry");
    GameObject* list = game.bag->towerlist.get();
    // Entries are found by name, the number written in decimal: CreatTower 2 looks for the child
    // "2" of the list.
    PressControl(list ? LiveChild(*list, std::to_string(num)) : nullptr, "bag entry " + std::to_string(num));
  });
  runner.AddOperation("TowerBag.LevelUp", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.bag->upbtn ? &game.bag->upbtn->gameObject() : nullptr, "the level-up button");
  });
  runner.AddOperation("TowerBag.DelTower", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(game.bag->delbtn.get(), "the delete button");
  });
  runner.AddOperation("TowerBag.ShowAllMes", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(Part(game.bag->actioninter, "detailbtn"), "the details button");
  });
}

}  // namespace

// Must run before AddAlias is called for one of these names, since an alias to an unregistered
// operation throws.
void RegisterScreenOperations(ScriptRunner& runner, GameScene& game) {
  RegisterDraft(runner, game);
  RegisterBag(runner, game);
}
