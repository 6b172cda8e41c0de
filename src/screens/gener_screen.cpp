#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/choose_gener.h"
#include "screens/level_screens.h"
#include "screens/panel_pop.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1};
// Cells 170 wide with 10 between them, so the columns stand ChooseGener::kColumnStep apart.
constexpr Vec2 kItemSize{170, 170};
constexpr float kItemGap = ChooseGener::kColumnStep - kItemSize.x;
// Three rows of 180 give 540, which counts one gap of 10 below the last row as well.
constexpr float kListHeight = ChooseGener::kRows * ChooseGener::kColumnStep;
// The details start below the list, whose top is kListStart.y above the screen's centre.
constexpr float kDetailTop = -(960 - ChooseGener::kListStart.y + kListHeight + 60);

// The start screen's backdrop, so nothing of the screen below shows through.
Color ScreenColor() { return Color::FromBytes(34, 24, 18); }
Color Ink() { return Color::FromBytes(60, 40, 20); }
Color Gold() { return Color::FromBytes(240, 200, 110); }

// The label starts empty; fixed captions get their text from the caller afterwards.
Label& Text(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int font,
            TextAlign align = TextAlign::Left) {
  Label& label = UiLabel(parent, name, "", anchor, position, size);
  label.fontSize = font;
  label.alignment = align;
  return label;
}

// A general's button: the name, a frame while chosen, and "未解锁" over a locked one.
Template GenerItemTemplate() {
  return [](GameObject& item) {
    item.tag = "GenerItem";
    item.AddComponent<RectTransform>().SetSize(kItemSize);
    UiPanelFace(item, PanelLook::Parchment, 24);
    GenerItem& gener = item.AddComponent<GenerItem>();
    item.AddComponent<Button>().AddListener([&gener] { gener.CheckThis(); });
    GameObject& frame = UiBox(item, "ischoosed", kCenter, {}, kItemSize);
    auto& glow = frame.AddComponent<Image>();
    glow.color = Color::FromBytes(255, 200, 60, 140);
    glow.raycastTarget = false;
    frame.SetActive(false);
    gener.ischoosed = frame.ref();
    Text(item, "Text2", kCenter, {0, 20}, {160, 70}, 44, TextAlign::Center).color = Ink();
    GameObject& locked = UiBox(item, "Ad", kBottom, {0, 30}, {150, 46});
    auto& band = locked.AddComponent<Image>();
    band.color = Color::FromBytes(90, 70, 60, 220);
    band.raycastTarget = false;
    UiLabel(locked, "caption", "未解锁", kCenter, {}, {150, 46}).fontSize = 30;
  };
}

// The band the list lies on (a drag may start on it) and the list, three rows filled column by
// column, laid out from its upper-left corner.
void LayoutList(GameObject& root, ChooseGener& screen) {
  // Boxes are placed by their centre, hence half the list height below the list's top. The extra
  // 40 leaves a margin of 20 above and below.
  GameObject& band = UiBox(root, "generslid", kCenter, {0, ChooseGener::kListStart.y - kListHeight / 2},
                           {1080, kListHeight + 40});
  band.AddComponent<Image>().color = Color::FromBytes(58, 36, 24);
  GameObject& list = root.scene().CreateObject("generlistinter", &root);
  // The pivot {0, 1} makes the position that of the upper-left corner, so kListStart is where the
  // first cell begins.
  list.AddComponent<RectTransform>().SetAnchored(kCenter, {0, 1}, {ChooseGener::kListStart.x, ChooseGener::kListStart.y},
                                                 {kItemSize.x, kListHeight});
  auto& grid = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
  grid.cellSize = kItemSize;
  grid.spacing = {kItemGap, kItemGap};
  grid.constraintCount = ChooseGener::kRows;
  // With three rows, entries 0 to 2 fill the first column and entry 3 starts the second, so more
  // generals lengthen the list sideways, the way it is dragged.
  grid.fillColumns = true;
  screen.generlistinter = list.ref();
  screen.generitem = GenerItemTemplate();
}

// The portrait with faction, troop and name beside it, eight values in two columns, the skill.
void LayoutDetails(GameObject& root, ChooseGener& screen) {
  GameObject& details = UiBox(root, "details", kTop, {0, kDetailTop - 320}, {1040, 640});
  UiPanelFace(details, PanelLook::Ink);
  Image& head = UiBox(details, "headicon", kTopLeft, {150, -150}, {240, 240}).AddComponent<Image>();
  head.raycastTarget = false;
  screen.headicon = RefOf(&head);
  screen.CobmeMessage[2] = RefOf(&Text(details, "name", kTopLeft, {470, -70}, {360, 90}, 64));
  screen.CobmeMessage[2]->color = Gold();
  screen.CobmeMessage[0] = RefOf(&Text(details, "faction", kTopLeft, {470, -160}, {360, 60}, 40));
  screen.CobmeMessage[1] = RefOf(&Text(details, "troop", kTopLeft, {470, -230}, {360, 60}, 40));
  static const char* const kCaptions[8] = {"生命", "攻击", "护甲", "破甲", "出杀", "出闪", "出桃", "射程"};
  for (size_t i = 0; i < 8; ++i) {
    const float x = 40 + static_cast<float>(i / 4) * 500, y = -320 - static_cast<float>(i % 4) * 70;
    Label& caption = Text(details, "caption", kTopLeft, {x + 60, y}, {120, 60}, 38, TextAlign::Right);
    caption.SetText(kCaptions[i]);
    caption.color = Gold();
    screen.AttrMessage[i] = RefOf(&Text(details, "value", kTopLeft, {x + 280, y}, {280, 60}, 38));
  }
  screen.skill = RefOf(&Text(details, "skill", kTopLeft, {520, -595}, {980, 70}, 34));
}

// The two ways to unlock a locked general, the notice when the gold is short, and the way back.
void LayoutButtons(GameObject& root, ChooseGener& screen) {
  // The price in the caption is plain text, so it has to be edited by hand if the cost changes.
  screen.unlockbtn1 = UiButton(root, "unlockbtn1", "1000金币解锁", kBottom, {-250, 330}, {440, 130},
                               [&screen] { screen.CoinUnlockGen(); })
                          .ref();
  screen.unlockbtn2 = UiButton(root, "unlockbtn2", "奖励解锁", kBottom, {250, 330}, {440, 130},
                               [&screen] { screen.AdUnlockGen(); })
                          .ref();
  // Centred 100 below the gold button and as wide, so it reads as that button's refusal.
  Label& notice = Text(root, "nocointext", kBottom, {-250, 230}, {440, 60}, 38, TextAlign::Center);
  notice.SetText("金币不足");
  notice.color = Color::FromBytes(230, 80, 60);
  notice.gameObject().SetActive(false);
  screen.nocointext = notice.gameObject().ref();
  UiButton(root, "closebtn", "返回", kBottom, {0, 100}, {360, 120}, [&screen] { screen.Close(); });
}
}  // namespace

ChooseGener& BuildGenerScreen(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("generinter", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  Image& backdrop = root.AddComponent<Image>();
  backdrop.SetSprite("Texture/ui/backdrop");
  backdrop.covers = true;
  backdrop.color = ScreenColor();
  root.AddComponent<PanelPop>();
  ChooseGener& screen = root.AddComponent<ChooseGener>();
  Label& title = Text(root, "title", kTop, {0, -150}, {400, 100}, 72, TextAlign::Center);
  title.SetText("武将");
  title.color = Gold();
  LayoutList(root, screen);
  LayoutDetails(root, screen);
  LayoutButtons(root, screen);
  root.SetActive(false);
  return screen;
}
