/*
 * Builds the defeat screen under the canvas and wires it to the scene's events. The shared reward
 * layout supplies the panel and button group, the round line is added on top, and a LevelLost
 * event then activates the screen and passes its round to ComeLose.
 */
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/game_lose.h"
#include "screens/level_screens.h"
#include "screens/result_layout.h"
#include "screens/ui_builders.h"
#include "world/level_events.h"

// "失败", the round reached ("坚持到第 3 波"), the reward, the tripling and the confirm buttons.
GameLose& BuildDefeatScreen(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("gameoverinter", &canvas);
  GameLose& lose = root.AddComponent<GameLose>();
  GameObject& group = LayoutRewardScreen(root, lose, "失败");
  // lose.panel is dereferenced here and the component is new, so LayoutRewardScreen has to run
  // first.
  GameObject& line = UiBox(*lose.panel, "roundline", {0.5f, 1}, {0, -330}, {800, 100});
  UiLabel(line, "before", "坚持到第", {0.5f, 0.5f}, {-190, 0}, {240, 100}).fontSize = 56;
  Label& round = UiLabel(line, "loselayer", "", {0.5f, 0.5f}, {0, 0}, {140, 100});
  round.fontSize = 72;
  round.color = Color::FromBytes(240, 200, 110);
  UiLabel(line, "after", "波", {0.5f, 0.5f}, {130, 0}, {80, 100}).fontSize = 56;
  lose.loselayer = RefOf(&round);
  lose.Adbtn = RewardButton(group, "Adbtn", "奖励翻三倍", 0, [&lose] { lose.ADaddmoney(); }).ref();
  RewardButton(group, "yesbtn", "确定", 1, [&lose] { lose.Yes(); });
  EventHub::Of(canvas.scene()).Subscribe<LevelLost>(lose, [&lose](const LevelLost& e) {
    lose.gameObject().SetActive(true);
    lose.ComeLose(e.round);
  });
  return lose;
}
