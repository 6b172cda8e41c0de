#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/gold_show.h"
#include "screens/level_screens.h"
#include "screens/ui_builders.h"

// The gold in the same frame and place as the start screen's, where the reward coin lands;
// hidden until a screen that pays or spends gold shows it.
GoldShow& BuildGoldCounter(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("GoldShow", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  GoldShow& gold = root.AddComponent<GoldShow>();
  Label& number = UiCounter(root, "goldinter", {0, 1}, {230, -90}, "Texture/ui/coin", "金币");
  GameObject& counter = *number.gameObject().parent();
  gold.goldinter = counter.ref();
  gold.goldnum = RefOf(&number);
  counter.SetActive(false);
  return gold;
}
