/*
 * Adds the gold counter, the two result screens, the level list and the general list to the state
 * dump as JSON. AddLevelScreensState fills one key for each, using a function per screen that
 * reads the live objects through small helpers. The helpers turn a missing object or label into
 * false or an empty string, so the keys stay the same whatever is on show.
 */
#include "app/level_screens_dump.h"

#include <string>

#include "app/game_scene.h"
#include "engine/ui_elements.h"
#include "screens/choose_gener.h"
#include "screens/choose_level.h"
#include "screens/game_lose.h"
#include "screens/game_win.h"
#include "screens/gold_show.h"

using nlohmann::json;

namespace {
// The overloads serve held references and the plain pointers that Find and Item return; an empty
// one counts as not shown.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
std::string Text(const Ref<Label>& label) { return label ? label->text() : ""; }

// Shown, and pressable when shown.
json ButtonState(const GameObject* object) {
  // An object that is missing or has no Button reports enabled as false. The two flags are
  // independent, so a hidden button can still read as enabled.
  const Button* button = object ? object->GetComponent<Button>() : nullptr;
  return {{"shown", Shown(object)}, {"enabled", button && button->interactable}};
}

json Reward(const RewardPanel& screen) {
  // Win and Lose start from this object and add their own keys to it.
  return {{"shown", screen.gameObject().activeInHierarchy()},
          {"reward", screen.rewardcoin},
          {"coinnum", Text(screen.coinnum)},
          {"coininter", Shown(screen.coininter)},
          {"flying", screen.FlyingCoin() != nullptr}};
}

json Win(const GameWin& win) {
  json state = Reward(win);
  state["head"] = win.headicon ? win.headicon->sprite() : "";
  state["adbtn"] = Shown(win.ADbtn);
  state["nextbtn"] = Shown(win.nextbtn);
  return state;
}

json Lose(const GameLose& lose) {
  json state = Reward(lose);
  state["round"] = Text(lose.loselayer);
  state["adbtn"] = Shown(lose.Adbtn);
  // Without coininter the lookup is skipped and the null pointer reads as not shown.
  state["yesbtn"] = Shown(lose.coininter ? lose.coininter->Find("yesbtn") : nullptr);
  return state;
}

json Levels(const ChooseLevel& levels) {
  json enabled = json::array(), cleared = json::array();
  // Levels count from 1 but the arrays from 0, so level 3 is at index 2. A level without an item
  // still pushes false, which keeps later ones in place.
  for (int32_t i = 1; i <= levels.maxlevel; ++i) {
    const GameObject* item = levels.Item(i);
    const Button* button = item ? item->GetComponent<Button>() : nullptr;
    enabled.push_back(button && button->interactable);
    const GameObject* mark = item ? item->Find("passmark") : nullptr;
    // The mark's own flag is read, so cleared levels still show in the dump while the screen is
    // hidden.
    cleared.push_back(mark && mark->activeSelf());
  }
  json figures = json::array();
  for (const auto& label : levels.CobmeMessage) figures.push_back(Text(label));
  return {{"shown", levels.gameObject().activeInHierarchy()},
          {"list", Shown(levels.levelchooseinter)},
          {"enabled", enabled},
          {"cleared", cleared},
          {"allclear", Shown(levels.allclear)},
          {"detail", Shown(levels.levelinterface)},
          {"level", levels.nowlevelnum},
          {"title", Text(levels.title)},
          {"head", levels.headicon ? levels.headicon->sprite() : ""},
          {"figures", figures},
          {"refused", levels.nomaptext && levels.nomaptext->gameObject().activeSelf() ? Text(levels.nomaptext) : ""},
          {"adinter", Shown(levels.adinter)}};
}

json Geners(const ChooseGener& geners) {
  json locked = json::array();
  // Follows generidlist, so locked[k] belongs to order[k]: with ids 7 and 3, locked[1] is about
  // general 3.
  for (int32_t id : geners.generidlist) {
    const GameObject* item = geners.Item(id);
    const GameObject* marker = item ? item->Find("Ad") : nullptr;
    locked.push_back(marker && marker->activeSelf());
  }
  json attrs = json::array();
  for (const auto& label : geners.AttrMessage) attrs.push_back(Text(label));
  // The name is read from a fixed place, so CobmeMessage must hold at least three labels. A
  // missing list gives a scroll of 0.
  return {{"shown", geners.gameObject().activeInHierarchy()},
          {"order", geners.generidlist},
          {"locked", locked},
          {"selected", geners.nowchoosenum},
          {"name", Text(geners.CobmeMessage[2])},
          {"attrs", attrs},
          {"skill", Text(geners.skill)},
          {"coinbtn", ButtonState(geners.unlockbtn1.get())},
          {"adbtn", ButtonState(geners.unlockbtn2.get())},
          {"nocoin", Shown(geners.nocointext)},
          {"scroll", geners.generlistinter ? geners.generlistinter->localPosition().x : 0.0f},
          {"maxleft", geners.maxleft},
          {"maxright", geners.maxright}};
}
}  // namespace

// The screen pointers are followed unchecked, so the scene must be fully built first.
void AddLevelScreensState(json& state, GameScene& game) {
  state["gold"] = {{"shown", Shown(game.gold->goldinter)}, {"number", Text(game.gold->goldnum)}};
  state["win"] = Win(*game.win);
  state["lose"] = Lose(*game.lose);
  state["levels"] = Levels(*game.levels);
  state["geners"] = Geners(*game.geners);
}
