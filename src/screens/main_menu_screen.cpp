#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/canvas_ui.h"
#include "screens/main_menu.h"
#include "screens/menu_screens.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kMainButton{560, 150};
constexpr Vec2 kButton{480, 120};

Color Ink() { return Color::FromBytes(28, 18, 12); }
Color Gold() { return Color::FromBytes(230, 190, 110); }

Label& Text(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
            int font, Color color = Color::White()) {
  Label& label = UiLabel(parent, name, text, anchor, position, size);
  label.fontSize = font;
  label.color = color;
  return label;
}

GameObject& MenuButton(GameObject& menu, const char* name, const std::string& caption, float y, Vec2 size, int font,
                       std::function<void()> onClick) {
  GameObject& button = UiButton(menu, name, caption, kCenter, {0, y}, size, std::move(onClick));
  // The font is set on the button's child named "caption", looked up by name with no null check,
  // so this depends on UiButton creating a child of that name.
  button.Find("caption")->GetComponent<Label>()->fontSize = font;
  return button;
}

}  // namespace

// A dark field that takes every touch, the gold and the stamina along the top, the title, the
// current level, and the three ways on: 出征 to the level select, 武将 to the generals, 设置 to the settings.
MainMenu& BuildMainMenu(GameObject& canvas, CanvasUi& canvasUi) {
  GameObject& panel = canvas.scene().CreateObject("menuinter", &canvas);
  panel.AddComponent<RectTransform>().Stretch();
  auto& backdrop = panel.AddComponent<Image>();
  backdrop.SetSprite("Texture/ui/backdrop");
  backdrop.covers = true;
  backdrop.color = Ink();
  MainMenu& menu = panel.AddComponent<MainMenu>();
  menu.goldnum = RefOf(&UiCounter(panel, "goldbox", {0, 1}, {230, -90}, "Texture/ui/coin", "金币"));
  menu.powernum = RefOf(&UiCounter(panel, "powerbox", {1, 1}, {-230, -90}, "Texture/ui/stamina", "体力"));

  // The title picture holds the name itself, drawn at its own proportions (480 x 220).
  GameObject& banner = UiBox(panel, "titleback", kCenter, {0, 570}, {740, 340});
  banner.AddComponent<Image>().SetSprite("Texture/ui/title");
  Text(panel, "subtitle", "乱世群雄 · 守土安民", kCenter, {0, 370}, {800, 60}, 42);
  Text(panel, "levelcaption", "当前关卡", kCenter, {-110, 250}, {240, 70}, 44, Gold());
  menu.levelnum = RefOf(&Text(panel, "levelnum", "", kCenter, {110, 250}, {240, 70}, 48));

  MenuButton(panel, "levelbtn", "出征", 60, kMainButton, 64,
             [&canvasUi] { canvasUi.OpenLevelInter(*canvasUi.levelinter); });
  MenuButton(panel, "generbtn", "武将", -130, kButton, 52,
             [&canvasUi] { canvasUi.OpenGenerInter(*canvasUi.generinter); });
  MenuButton(panel, "settingbtn", "设置", -290, kButton, 52, [&canvasUi] { canvasUi.OpenSetting(*canvasUi.setinter); });
  Text(panel, "hint", "每关消耗 10 体力，体力每 3 分钟恢复 1 点", {0.5f, 0}, {0, 120}, {1000, 60}, 34, Gold());
  return menu;
}
