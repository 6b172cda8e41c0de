#include <string>

#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/change_combo.h"
#include "progress/combo_mes.h"
#include "screens/panel_pop.h"
#include "screens/progress_screens.h"
#include "screens/ui_builders.h"
#include "world/level_events.h"

namespace {

// The strip: one bar along the top edge, two rows of entries 260 x 64 under the line where the
// level and round labels lie, in a window 958 wide whose origin lies 330 from its left edge, so the
// content's x runs from -330 (first column at the left edge) down to the strip's right limit. The
// bar stays in the band above the board, so the map's top rows and its gate stay in sight.
// Entries take every touch over them; the bare strip (the labels' line, the rows' empty end) is
// where a drag starts.
constexpr Vec2 kEntrySize{260, 64};
constexpr float kLabelLine = 60;
constexpr float kRowsHeight = 2 * kEntrySize.y;
constexpr Vec2 kStripSize{958, kLabelLine + kRowsHeight};
constexpr float kStripOrigin = 330;
constexpr int kMaxColumns = 12;
constexpr int kNameFont = 28;
constexpr int kNumberFont = 30;
// Along an entry, from its left edge: the icon, the name (four characters and a colon), then the
// numbers' column.
constexpr float kIconSide = 44;
constexpr float kNameLeft = 50;
constexpr float kNameWidth = 124;
constexpr float kNumbersLeft = 189;
constexpr float kMarkerStep = 27;
// The all-combos list: rows 250 high in a view 1506 high, the first one 140 below its top.
constexpr Vec2 kRowSize{960, 250};
constexpr float kListView = 1506;
// Both views of the description end on one line, this far under the canvas's middle, and the
// bar of their two buttons hangs under it.
constexpr float kAllViewMiddle = 60;
constexpr float kViewsFoot = kAllViewMiddle - kListView / 2;
constexpr Vec2 kButtonBar{1000, 140};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};

// A combo's entry is the ink wash warmed with cinnabar, so it stands out on the strip's plain one.
Color EntryTint() { return Color::FromBytes(255, 150, 120); }

Label& Text(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int font,
            TextAlign align = TextAlign::Center) {
  Label& label = UiLabel(parent, name, "", anchor, position, size);
  label.fontSize = font;
  label.alignment = align;
  return label;
}

// The group stretches over its parent, so anchors inside it work as if set on the parent, and its
// content can be shown or hidden as one.
GameObject& Group(GameObject& parent, const char* name) {
  GameObject& group = parent.scene().CreateObject(name, &parent);
  group.AddComponent<RectTransform>().Stretch();
  return group;
}

// One strip entry on one line, so two rows fit the band above the board: the icon, the name, and
// at the right "count / need" (level 0) or the need of each level, three markers 27 apart whose
// shifts for combos of fewer levels keep the last one at the right edge.
Template ComboEntry() {
  return [](GameObject& entry) {
    entry.AddComponent<RectTransform>().SetAnchored(kTopLeft, kCenter, {}, kEntrySize);
    auto& sp = entry.AddComponent<ComboMessage>();
    GameObject& body = Group(entry, "ShowInter");
    body.GetComponent<RectTransform>()->Stretch({3, 3, 2, 2});
    UiPanelFace(body, PanelLook::Ink, 12).color = EntryTint();
    body.AddComponent<Button>().AddListener([&sp] { sp.Click(); });
    sp.ShowInter = body.ref();
    Image& icon = UiBox(body, "combopic", {0, 0.5f}, {27, 0}, {kIconSide, kIconSide}).AddComponent<Image>();
    icon.raycastTarget = false;
    sp.combopic = RefOf(&icon);
    sp.combotext = RefOf(&Text(body, "combotext", {0, 0.5f}, {kNameLeft + kNameWidth / 2, 0}, {kNameWidth, 40},
                               kNameFont, TextAlign::Left));
    GameObject& levels = Group(body, "lvinter1");
    sp.lvinter1 = levels.ref();
    for (size_t k = 0; k < 3; ++k) {
      const float x = kNumbersLeft + kMarkerStep * static_cast<float>(k);
      sp.numcolor[k] = RefOf(
          &Text(levels, ("need" + std::to_string(k + 1)).c_str(), {0, 0.5f}, {x, 0}, {kMarkerStep, 40}, kNumberFont));
    }
    GameObject& zero = Group(body, "lvinter0");
    sp.lvinter0 = zero.ref();
    sp.lvinternum1[0] = RefOf(&Text(zero, "num", {0, 0.5f}, {kNumbersLeft + 8, 0}, {22, 40}, kNumberFont));
    Text(zero, "slash", {0, 0.5f}, {kNumbersLeft + 30, 0}, {22, 40}, kNumberFont).SetText("/");
    sp.lvinternum1[1] = RefOf(&Text(zero, "need", {0, 0.5f}, {kNumbersLeft + 52, 0}, {22, 40}, kNumberFont));
  };
}

// One row of the all-combos list: icon, then name, requirements and every level's effect.
Template ComboRow() {
  return [](GameObject& row) {
    row.AddComponent<RectTransform>().SetAnchored(kTopLeft, kCenter, {}, kRowSize);
    auto& sp = row.AddComponent<MesItem>();
    Image& icon = UiBox(row, "head", {0, 0.5f}, {90, 0}, {140, 140}).AddComponent<Image>();
    icon.raycastTarget = false;
    sp.head = RefOf(&icon);
    sp.CobmeMessage[0] = RefOf(&Text(row, "name", kTopLeft, {480, -45}, {600, 60}, 40, TextAlign::Left));
    sp.CobmeMessage[1] = RefOf(&Text(row, "need", kTopLeft, {480, -110}, {600, 50}, 32, TextAlign::Left));
    sp.CobmeMessage[2] = RefOf(&Text(row, "effect", kTopLeft, {480, -180}, {600, 80}, 28, TextAlign::Left));
  };
}

ChangeCombo& BuildStrip(GameObject& canvas) {
  GameObject& root = Group(canvas, "combopanel");
  auto& combo = root.AddComponent<ChangeCombo>();
  const Vec2 origin{kStripOrigin / kStripSize.x, 0.5f};
  GameObject& strip = root.scene().CreateObject(ChangeCombo::kDragElement, &root);
  strip.AddComponent<RectTransform>().SetAnchored(kTopLeft, origin, {kStripOrigin, -kStripSize.y / 2}, kStripSize);
  // Bare but touchable over the labels' line, which shows through; the rows have the ink wash.
  strip.AddComponent<Image>().color = Color::FromBytes(0, 0, 0, 0);
  strip.AddComponent<RectMask>();
  UiPanelFace(UiBox(strip, "rowsback", {0.5f, 0}, {0, kRowsHeight / 2}, {kStripSize.x, kRowsHeight}), PanelLook::Ink,
              16)
      .raycastTarget = false;
  strip.SetActive(false);
  combo.showinter = strip.ref();
  GameObject& list = strip.scene().CreateObject("combolist", &strip);
  list.AddComponent<RectTransform>().SetAnchored(origin, {0, 0.5f}, {combo.min, -kLabelLine / 2},
                                                 {kEntrySize.x * kMaxColumns, kRowsHeight});
  auto& grid = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
  grid.cellSize = kEntrySize;
  combo.combolist = list.ref();
  combo.comboitem = ComboEntry();
  UiButton(root, "allcombobtn", "组合", kTopLeft, {1020, -kLabelLine - kRowsHeight / 2}, {110, 100},
           [&combo] { combo.OpenAllLevelInter(); });
  return combo;
}

// One combo's description: its icon and name over every level's need and effect, the text
// wrapping inside the panel. The panel stands just over the two buttons below it.
void BuildOneView(GameObject& panel, ComboMes& mes) {
  GameObject& one = UiBox(panel, "oneshowinter", kCenter, {0, kViewsFoot + 410}, {1000, 820});
  UiPanelFace(one, PanelLook::Ink).raycastTarget = false;
  one.AddComponent<PanelPop>();
  mes.oneshowinter = one.ref();
  mes.combohead = RefOf(&UiBox(one, "combohead", kTopLeft, {130, -130}, {180, 180}).AddComponent<Image>());
  mes.comboname = RefOf(&Text(one, "comboname", kTopLeft, {560, -100}, {600, 90}, 56, TextAlign::Left));
  mes.combomes = RefOf(&Text(one, "combomes", kTopLeft, {500, -480}, {920, 460}, 34, TextAlign::Left));
}

void BuildAllView(GameObject& panel, ComboMes& mes) {
  GameObject& all = UiBox(panel, "allshowinter", kCenter, {0, kAllViewMiddle}, {1000, kListView});
  all.AddComponent<PanelPop>();
  mes.allshowinter = all.ref();
  GameObject& view = Group(all, ComboMes::kDragElement);
  UiPanelFace(view, PanelLook::Ink);
  view.AddComponent<RectMask>();
  view.GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  GameObject& list = view.scene().CreateObject("allcomlist", &view);
  list.AddComponent<RectTransform>().SetAnchored({0.5f, 1}, {0.5f, 1}, {17, mes.min}, {kRowSize.x, kRowSize.y * 23});
  list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Column);
  mes.allcomlist = list.ref();
  mes.allcomitem = ComboRow();
  view.AddComponent<ComRuleShow>().combolist = list.ref();
}

void BuildDescription(GameObject& canvas, ChangeCombo& combo) {
  GameObject& panel = UiPanel(canvas, "combomesinter", "");
  auto& mes = panel.AddComponent<ComboMes>();
  BuildOneView(panel, mes);
  BuildAllView(panel, mes);
  // The buttons lie on the bar but are the panel's own, so scripts name them panel/button.
  const float line = kViewsFoot - kButtonBar.y / 2;
  UiPanelFace(UiBox(panel, "buttonbar", kCenter, {0, line}, kButtonBar), PanelLook::Ink);
  UiButton(panel, "allbtn", "全部组合", kCenter, {-200, line}, {300, 100}, [&combo] { combo.OpenAllLevelInter(); });
  UiButton(panel, "closebtn", "关闭", kCenter, {200, line}, {300, 100}, [&panel] { panel.SetActive(false); });
  combo.combomesinter = panel.ref();
}

}  // namespace

ChangeCombo& BuildComboStrip(GameObject& canvas) {
  ChangeCombo& combo = BuildStrip(canvas);
  EventHub::Of(canvas.scene()).Subscribe<LevelStarted>(combo, [&combo](const LevelStarted&) { combo.InitInter(); });
  return combo;
}

void BuildComboDescription(GameObject& canvas, ChangeCombo& combo) { BuildDescription(canvas, combo); }
