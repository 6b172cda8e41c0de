#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/gold_show.h"
#include "screens/level_screens.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCounterSize{300, 80};
constexpr Vec2 kCoinSize{64, 64};
}  // namespace

// A gold piece and the number at the top left, where the reward coin lands; hidden until a screen
// that pays or spends gold shows it.
GoldShow& BuildGoldCounter(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("GoldShow", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  GoldShow& gold = root.AddComponent<GoldShow>();
  GameObject& counter = UiBox(root, "goldinter", {0, 1}, {170, -150}, kCounterSize);
  // Only a number to read: a touch on it goes through to what lies below.
  auto& back = counter.AddComponent<Image>();
  back.color = Color::FromBytes(40, 28, 20, 220);
  back.raycastTarget = false;
  GameObject& coin = UiBox(counter, "goldicon", {0, 0.5f}, {50, 0}, kCoinSize);
  auto& piece = coin.AddComponent<Image>();
  piece.color = Color::FromBytes(235, 185, 50);
  piece.raycastTarget = false;
  Label& mark = UiLabel(coin, "mark", "金", {0.5f, 0.5f}, {}, kCoinSize);
  mark.fontSize = 40;
  mark.color = Color::FromBytes(120, 70, 10);
  Label& number = UiLabel(counter, "goldnum", "", {0, 0.5f}, {180, 0}, {200, 70});
  number.fontSize = 44;
  number.alignment = TextAlign::Left;
  gold.goldinter = counter.ref();
  gold.goldnum = RefOf(&number);
  counter.SetActive(false);
  return gold;
}
