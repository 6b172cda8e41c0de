/*
 * Assembles the victory screen and wires it to the game: the buttons call GameWin, and a LevelWon
 * event opens the screen and hands over the leader and the rounds.
 */
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/game_win.h"
#include "screens/level_screens.h"
#include "screens/result_layout.h"
#include "screens/ui_builders.h"
#include "world/level_events.h"

// "胜利" over the leader's portrait, the reward, the tripling button and the next button.
GameWin& BuildVictoryScreen(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("wininter", &canvas);
  GameWin& win = root.AddComponent<GameWin>();
  GameObject& group = LayoutRewardScreen(root, win, "胜利");
  // Comes after LayoutRewardScreen, since the portrait is hung on win.panel.
  Image& head = UiBox(*win.panel, "headicon", {0.5f, 1}, {0, -360}, {300, 300}).AddComponent<Image>();
  head.raycastTarget = false;
  win.headicon = RefOf(&head);
  win.ADbtn = RewardButton(group, "ADbtn", "奖励翻三倍", 0, [&win] { win.ADaddmoney(); }).ref();
  win.nextbtn = RewardButton(group, "nextbtn", "继续", 1, [&win] { win.Next(); }).ref();
  EventHub::Of(canvas.scene()).Subscribe<LevelWon>(win, [&win](const LevelWon& e) {
    // The screen is activated before GameWinNext fills it for this win.
    win.gameObject().SetActive(true);
    win.GameWinNext(e.leader, e.rounds);
  });
  return win;
}
