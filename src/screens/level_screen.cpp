/*
 * Builds the level selection as one hidden root holding two full-size views, the list and a
 * level's details, with the stamina counter and the reward panel over them. ChooseLevel runs the
 * screen: the layout functions store references to the parts in it, and nearly all the buttons
 * call its methods. It therefore has to exist before any layout function runs. The order of the
 * calls also sets what lies on top, so the reward panel is built last. The list starts active
 * within the root, while the detail view and the reward panel start hidden.
 */
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/power_resh.h"
#include "screens/choose_level.h"
#include "screens/level_screens.h"
#include "screens/panel_pop.h"
#include "screens/progress_screens.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kItemSize{420, 220};

// The start screen's backdrop, so nothing of the screen below shows through.
Color ScreenColor() { return Color::FromBytes(34, 24, 18); }
Color Ink() { return Color::FromBytes(60, 40, 20); }
Color Gold() { return Color::FromBytes(240, 200, 110); }

Label& Text(GameObject& parent, const char* name, const char* text, Vec2 anchor, Vec2 position, Vec2 size, int font) {
  Label& label = UiLabel(parent, name, text, anchor, position, size);
  label.fontSize = font;
  return label;
}

// Stretched over the root, so kTop and kBottom inside a view mean the edges of the whole screen.
GameObject& View(GameObject& root, const char* name) {
  GameObject& view = root.scene().CreateObject(name, &root);
  view.AddComponent<RectTransform>().Stretch();
  return view;
}

// A level button: the number large, "第3关" beside it, "已通关" once it is cleared, and shaded with
// "未解锁" while it is locked.
Template LevelItemTemplate() {
  // The lambda captures nothing, so the template can be kept and run for each new item long after
  // this function has returned.
  return [](GameObject& item) {
    item.AddComponent<RectTransform>().SetSize(kItemSize);
    UiPanelFace(item, PanelLook::Parchment, 24);
    // Added before the button, because the listener holds a reference to it.
    LevelItem& level = item.AddComponent<LevelItem>();
    item.AddComponent<Button>().AddListener([&level] { level.CheckThis(); });
    // The number's box spans 20 to 160 units from the left edge and the name's 160 to 380, so they
    // meet without overlapping in the 420 wide item.
    Text(item, "Text1", "", {0, 0.5f}, {90, 0}, {140, 160}, 96).color = Ink();
    Text(item, "Text2", "", {0, 0.5f}, {270, 30}, {220, 70}, 48).color = Ink();
    Label& pass = Text(item, "passmark", "已通关", {0, 0.5f}, {270, -45}, {220, 56}, 36);
    pass.color = Color::FromBytes(60, 150, 70);
    // Created after the texts so that it shades them too. Its caption takes the same place as the
    // pass mark, so the two marks are meant to be shown one at a time.
    GameObject& lock = UiBox(item, "lockmark", kCenter, {}, kItemSize);
    auto& shade = lock.AddComponent<Image>();
    shade.color = Color::FromBytes(20, 14, 10, 170);
    // The shade lets touches through, so a tap on a locked item still goes to the button beneath
    // it.
    shade.raycastTarget = false;
    Text(lock, "caption", "未解锁", {0, 0.5f}, {270, -45}, {220, 56}, 36);
  };
}

void LayoutList(GameObject& root, ChooseLevel& screen) {
  GameObject& list = View(root, "levelchooseinter");
  Text(list, "title", "选择关卡", kTop, {0, -390}, {800, 110}, 80).color = Gold();
  GameObject& grid = UiBox(list, "levellist", kCenter, {0, -120}, {900, 1200});
  auto& layout = grid.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
  // The cells have the same size the template gives its items. Two of them with the 40 gap take
  // 880 of the 900 units across, and four rows with gaps of 30 take 970 of the 1200 down.
  layout.cellSize = kItemSize;
  layout.spacing = {40, 30};
  layout.constraintCount = 2;
  layout.childAlignment = {0.5f, 1};
  // The screen receives the container and the template separately; no items are made while the
  // layout is built.
  screen.levellist = grid.ref();
  screen.levelitem = LevelItemTemplate();
  // This button calls Close, while the one with the same caption in the detail view calls
  // CloseLevel.
  UiButton(list, "closebtn", "返回", kBottom, {0, 110}, {360, 120}, [&screen] { screen.Close(); });
  screen.levelchooseinter = list.ref();
}

// The level's name, its map, the three figures, the start and back buttons.
void LayoutDetail(GameObject& root, ChooseLevel& screen) {
  GameObject& detail = View(root, "levelinterface");
  Label& name = Text(detail, "title", "", kTop, {0, -390}, {800, 110}, 80);
  name.color = Gold();
  screen.title = RefOf(&name);
  Image& preview = UiBox(detail, "headicon", kTop, {0, -760}, {820, 620}).AddComponent<Image>();
  preview.raycastTarget = false;
  screen.headicon = RefOf(&preview);
  static const char* const kCaptions[3] = {"铜牌", "银牌", "金牌"};
  Text(detail, "figures", "战绩目标", kTop, {0, -1120}, {600, 60}, 40).color = Gold();
  for (size_t i = 0; i < 3; ++i) {
    // The columns centre at -280, 0 and 280, which leaves 40 units between boxes 240 wide. The
    // index ties CobmeMessage 0, 1 and 2 to bronze, silver and gold.
    const float x = -280 + 280 * static_cast<float>(i);
    Text(detail, "caption", kCaptions[i], kTop, {x, -1190}, {240, 56}, 36);
    screen.CobmeMessage[i] = RefOf(&Text(detail, "CobmeMessage", "", kTop, {x, -1260}, {240, 70}, 52));
  }
  Label& refused = Text(detail, "nomaptext", "", kBottom, {0, 420}, {900, 64}, 40);
  refused.color = Color::FromBytes(230, 80, 60);
  refused.gameObject().SetActive(false);
  screen.nomaptext = RefOf(&refused);
  // The 10 is only caption text and appears again in the reward panel, so a change of the cost has
  // to be made in both places.
  UiButton(detail, "startbtn", "出征（体力 -10）", kBottom, {0, 290}, {560, 140}, [&screen] { screen.StartLevel(); });
  UiButton(detail, "backbtn", "返回", kBottom, {0, 110}, {360, 120}, [&screen] { screen.CloseLevel(); });
  detail.SetActive(false);
  screen.levelinterface = detail.ref();
}

// Over the detail view when stamina is short: 20 stamina as a reward, and a way to close it.
void LayoutRewardPanel(GameObject& root, ChooseLevel& screen) {
  GameObject& shade = View(root, "adinter");
  shade.AddComponent<Image>().color = Color::FromBytes(0, 0, 0, 150);
  GameObject& dialog = UiBox(shade, "dialog", kCenter, {}, {800, 620});
  UiPanelFace(dialog, PanelLook::Ink);
  // The pop sits on the dialog, so the shade itself doesn't scale. When the shade is hidden,
  // PanelPop finds it as the dialog's parent and keeps it drawn until the dialog has shrunk. A
  // PanelPop on the shade as well would switch that off.
  dialog.AddComponent<PanelPop>();
  Text(dialog, "title", "体力不足", kTop, {0, -90}, {700, 100}, 64).color = Gold();
  Text(dialog, "text", "出征需要 10 体力", kTop, {0, -200}, {700, 64}, 44);
  UiButton(dialog, "addbtn", "领取 20 体力", kBottom, {0, 240}, {460, 120}, [&screen] { screen.AddStreng(); });
  // Closing only hides the shade and doesn't go through the screen. The reference is captured by
  // value, since `shade` is a local name.
  UiButton(dialog, "closebtn", "关闭", kBottom, {0, 90}, {300, 100}, [panel = shade.ref()] { SetShown(panel, false); });
  shade.SetActive(false);
  screen.adinter = shade.ref();
}
}  // namespace

ChooseLevel& BuildLevelScreen(GameObject& canvas) {
  GameObject& root = canvas.scene().CreateObject("levelinter", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  Image& backdrop = root.AddComponent<Image>();
  backdrop.SetSprite("Texture/ui/backdrop");
  backdrop.covers = true;
  backdrop.color = ScreenColor();
  root.AddComponent<PanelPop>();
  // Must come before the layout calls, which store into it and capture it in their listeners.
  ChooseLevel& screen = root.AddComponent<ChooseLevel>();
  LayoutList(root, screen);
  LayoutDetail(root, screen);
  // Built on the root, not in a view, so the counter stays when the screen changes between list
  // and details.
  screen.powerinter = BuildPowerPanel(root, kTop, {0, -190}).gameObject().ref();
  // Over both views, under the stamina counter.
  Label& cleared = Text(root, "allclear", "全部关卡已通关", kTop, {0, -285}, {800, 56}, 40);
  cleared.color = Color::FromBytes(120, 210, 120);
  screen.allclear = cleared.gameObject().ref();
  LayoutRewardPanel(root, screen);
  root.SetActive(false);
  return screen;
}
