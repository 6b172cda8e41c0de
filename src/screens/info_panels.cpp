/*
 * Builds the hidden panels that show the figures of a general's card, a tower and an enemy, and
 * gives each panel's component references to the labels and image it will fill. The public
 * builders create the box through Panel, add the component and then lay out its content. Card and
 * tower share LayoutGenerPanel, since it needs only the GenerMesPanel part of either component. No
 * figures are written here: value labels start empty, and a label's index in the component's
 * arrays is what ties a value to its caption.
 */
#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/ui_builders.h"
#include "screens/unit_panels.h"

namespace {

constexpr Vec2 kGenerPanelSize{1040, 540};
// As low as the tower's actions, so docked over the round's controls it hides no board.
constexpr Vec2 kMosterPanelSize{1080, 330};
constexpr Vec2 kTopLeft{0, 1};
constexpr int kValueFont = 32;

Color CaptionColor() { return Color::FromBytes(230, 190, 110); }

// The panel comes back already inactive, so the builders add the component and its contents while
// it is hidden.
GameObject& Panel(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& panel = UiBox(parent, name, anchor, position, size);
  UiPanelFace(panel, PanelLook::Ink);
  panel.SetActive(false);
  return panel;
}

// `position` is the centre of the label's box, measured from the parent's upper-left corner, so y
// goes negative downwards.
Label& LeftLabel(GameObject& parent, const char* name, const std::string& text, Vec2 position, Vec2 size, int font) {
  Label& label = UiLabel(parent, name, text, kTopLeft, position, size);
  label.alignment = TextAlign::Left;
  label.fontSize = font;
  return label;
}

// A caption and the label beside it that the panel fills; `cell` is the pair's upper-left corner.
Ref<Label> CaptionedValue(GameObject& parent, const char* caption, Vec2 cell, float captionWidth, float valueWidth) {
  constexpr float kHeight = 56;
  // Labels are placed by their centres, so half of each box is added to the corner. For cell {40,
  // -205} with widths 150 and 170, the caption centres at {115, -233} and the value at {275,
  // -233}.
  Label& title = LeftLabel(parent, "caption", caption, {cell.x + captionWidth / 2, cell.y - kHeight / 2},
                           {captionWidth, kHeight}, kValueFont);
  title.color = CaptionColor();
  Label& value = LeftLabel(parent, "value", "", {cell.x + captionWidth + valueWidth / 2, cell.y - kHeight / 2},
                           {valueWidth, kHeight}, kValueFont);
  return RefOf(&value);
}

// Portrait, faction, troop and name, twelve attributes in three columns, the skill on its own line
// at the foot (the longest fills it), and a close button.
void LayoutGenerPanel(GameObject& panel, GenerMesPanel& sp) {
  sp.showinter = panel.ref();
  GameObject& head = UiBox(panel, "head", kTopLeft, {115, -110}, {170, 170});
  sp.head = RefOf(&head.AddComponent<Image>());
  // The indexes don't follow the order on the panel: the name on top is 2, the faction 0 and the
  // troop 1. Code that fills the labels depends on these indexes.
  sp.CobmeMessage[2] = RefOf(&LeftLabel(panel, "name", "", {480, -55}, {500, 70}, 44));
  sp.CobmeMessage[0] = RefOf(&LeftLabel(panel, "faction", "", {480, -115}, {500, 50}, 34));
  sp.CobmeMessage[1] = RefOf(&LeftLabel(panel, "troop", "", {480, -165}, {500, 50}, 34));
  UiButton(panel, "closebtn", "关闭", {1, 1}, {-100, -60}, {160, 80}, [&sp] { sp.Close(); });
  // The grid is as large as the panel and centred on it, so cell offsets count from the panel's
  // own corner.
  GameObject& grid = UiBox(panel, "attrs", {0.5f, 0.5f}, {}, kGenerPanelSize);
  for (int i = 0; i < 12; ++i) {
    // The integer division picks the row before the cast to float. Attribute 7 is in column 1, row
    // 2, at {370, -321}; the last row ends 435 units down.
    const Vec2 cell{40 + static_cast<float>(i % 3) * 330, -205 - static_cast<float>(i / 3) * 58};
    sp.AttrMessage[static_cast<size_t>(i)] = CaptionedValue(grid, AttrCaption(i), cell, 150, 170);
  }
  // Centred 50 above the foot and 70 high, it spans 15 to 85 units up, 20 clear of the last
  // attribute row.
  Label& skill = UiLabel(panel, "skill", "", {0.5f, 0}, {0, 50}, {980, 70});
  skill.fontSize = kValueFont;
  sp.skill = RefOf(&skill);
}

}  // namespace

ShowCard& BuildCardInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& panel = Panel(parent, "mesinter", anchor, position, kGenerPanelSize);
  ShowCard& sp = panel.AddComponent<ShowCard>();
  LayoutGenerPanel(panel, sp);
  return sp;
}

ShowTowerMes& BuildTowerInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& panel = Panel(parent, "towermes", anchor, position, kGenerPanelSize);
  ShowTowerMes& sp = panel.AddComponent<ShowTowerMes>();
  LayoutGenerPanel(panel, sp);
  return sp;
}

// The enemy's name as the title, then eleven values in three columns.
ShowMosterMes& BuildMosterInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject& panel = Panel(parent, "mosterinter", anchor, position, kMosterPanelSize);
  ShowMosterMes& sp = panel.AddComponent<ShowMosterMes>();
  Label& name = UiLabel(panel, "name", "", {0.5f, 1}, {0, -42}, {800, 64});
  name.fontSize = 44;
  sp.mostermestext[0] = RefOf(&name);
  // The order must match mostermestext from index 1 on, because index 0 holds the title.
  static const char* const kCaptions[11] = {"生命上限", "当前生命", "攻击", "护甲", "破甲", "范围",
                                            "破闪",     "连击",     "出杀", "出闪", "出桃"};
  for (int i = 0; i < 11; ++i) {
    // The last value, i = 10, lands in column 1, row 3 at {380, -254} and ends 310 units down,
    // within the panel's 330.
    const Vec2 cell{40 + static_cast<float>(i % 3) * 340, -80 - static_cast<float>(i / 3) * 58};
    sp.mostermestext[static_cast<size_t>(i + 1)] = CaptionedValue(panel, kCaptions[i], cell, 150, 170);
  }
  return sp;
}
