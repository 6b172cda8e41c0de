/*
 * Builds the frame common to the result screens and fills in the references that RewardPanel works
 * through. LayoutRewardScreen nests the reward group in the dialog and the dialog in the backdrop,
 * then returns the group, into which the caller puts its buttons with RewardButton.
 */
#include "screens/result_layout.h"

#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/reward_panel.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kDialogSize{900, 1160};
constexpr Vec2 kGroupSize{900, 560};
constexpr Vec2 kCoinSize{96, 96};
constexpr Vec2 kButtonSize{440, 120};

// Dark enough that the board's bars under the gold counter do not read through it.
Color Backdrop() { return Color::FromBytes(0, 0, 0, 225); }
Color TitleColor() { return Color::FromBytes(240, 200, 110); }

// A gold piece: the one in the reward group, and the copy that flies to the counter.
void Coin(GameObject& coin) {
  // The coin in the group comes from UiBox with its rectangle already set; a freshly spawned
  // flying coin has none and gets the same size here.
  if (!coin.GetComponent<RectTransform>()) coin.AddComponent<RectTransform>().SetSize(kCoinSize);
  auto& image = coin.AddComponent<Image>();
  image.SetSprite("Texture/ui/coin");
  image.raycastTarget = false;
}
}  // namespace

GameObject& LayoutRewardScreen(GameObject& root, RewardPanel& screen, const char* title) {
  root.AddComponent<RectTransform>().Stretch();
  root.AddComponent<Image>().color = Backdrop();
  GameObject& dialog = UiBox(root, "panel", kCenter, {0, 40}, kDialogSize);
  UiPanelFace(dialog, PanelLook::Ink);
  Label& heading = UiLabel(dialog, "title", title, kTop, {0, -100}, {800, 130});
  heading.fontSize = 104;
  heading.color = TitleColor();
  // RewardPanel scales this box, so what is built under it grows along while the backdrop on the
  // root keeps its size.
  screen.panel = dialog.ref();

  // Boxes are placed by their centre, so raising this one by half its height (280) rests its lower
  // edge on the dialog's.
  GameObject& group = UiBox(dialog, "coininter", {0.5f, 0}, {0, kGroupSize.y / 2}, kGroupSize);
  UiLabel(group, "caption", "获得金币", kTop, {0, -50}, {600, 70}).fontSize = 44;
  GameObject& coin = UiBox(group, "coincube", kTop, {-120, -150}, kCoinSize);
  Coin(coin);
  Label& amount = UiLabel(group, "coinnum", "", kTop, {80, -150}, {300, 110});
  amount.fontSize = 80;
  amount.color = TitleColor();
  screen.coininter = group.ref();
  screen.coincube = coin.ref();
  screen.coinnum = RefOf(&amount);
  screen.coinitem = [](GameObject& flying) { Coin(flying); };
  root.SetActive(false);
  return group;
}

GameObject& RewardButton(GameObject& group, const char* name, const char* caption, int row,
                         std::function<void()> onClick) {
  // Measured up from the group's lower edge: row 0 lies at 260 and row 1 at 110, which leaves 30
  // units between buttons 120 high. Row 2 would land at -40, below the group.
  const float y = 260 - 150 * static_cast<float>(row);
  GameObject& button = UiButton(group, name, caption, {0.5f, 0}, {0, y}, kButtonSize, std::move(onClick));
  button.Find("caption")->GetComponent<Label>()->fontSize = 48;
  return button;
}
