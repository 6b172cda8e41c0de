#include <array>

#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_bars.h"
#include "screens/battle_screens.h"
#include "screens/panel_dock.h"
#include "screens/tower_bag.h"
#include "screens/tower_stats_list.h"
#include "screens/ui_builders.h"
#include "screens/unit_panels.h"
#include "world/creat_tower.h"
#include "world/level_events.h"

namespace {

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1};
// The entries: 210 wide with 20 between them, so they stand TowerBag::kEntryStep apart.
constexpr Vec2 kEntrySize{210, 150};
constexpr float kEntryGap = TowerBag::kEntryStep - kEntrySize.x;
constexpr Vec2 kListSize{1080, 170};
constexpr Vec2 kActionSize{1080, 330};
Color CaptionColor() { return Color::FromBytes(230, 190, 110); }

// A bag entry: the general's name and whether one already stands; touching it builds it.
Template TowerItemTemplate() {
  return [](GameObject& entry) {
    entry.tag = "BagTower";
    entry.AddComponent<RectTransform>().SetSize(kEntrySize);
    UiPanelFace(entry, PanelLook::Parchment, 24);
    TowerItem& item = entry.AddComponent<TowerItem>();
    entry.AddComponent<Button>().AddListener([&item] { item.CreatClick(); });
    Label& name = UiLabel(entry, "Text", "", kTop, {0, -55}, {190, 60});
    name.fontSize = 40;
    name.color = Color::FromBytes(60, 40, 20);
    Label& have = UiLabel(entry, "ishave", "", kTop, {0, -110}, {190, 44});
    have.fontSize = 32;
    item.ishave = RefOf(&have);
  };
}

// The bag list: a masked strip whose backdrop "bgback" starts drags; the list's start sits 360
// left of the strip's centre, beside the strip's caption, which covers entries scrolled past it.
void LayoutBagList(GameObject& root, TowerBag& bag) {
  GameObject& strip = UiBox(root, "showinter", kBottom, {}, kListSize);
  strip.AddComponent<RectMask>();
  GameObject& back = UiBox(strip, "bgback", kCenter, {}, kListSize);
  UiPanelFace(back, PanelLook::Ink, 16);
  GameObject& list = strip.scene().CreateObject("towerlist", &strip);
  list.AddComponent<RectTransform>().SetAnchored(kCenter, {0, 0.5f}, {bag.maxleft, 0},
                                                 {TowerBag::kEntryStep * TowerBag::kEntriesInView, kEntrySize.y});
  auto& row = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
  row.spacing = {kEntryGap, 0};
  row.childAlignment = {0, 0.5f};
  GameObject& cover = UiBox(strip, "bagtitle", {0, 0.5f}, {90, 0}, {180, kListSize.y});
  // The ink wash warmed with cinnabar, as the combo strip's entries are.
  UiPanelFace(cover, PanelLook::Ink, 16).color = Color::FromBytes(255, 150, 120);
  UiLabel(cover, "caption", "背包", kCenter, {}, {180, 80}).fontSize = 40;
  strip.SetActive(false);
  bag.showinter = strip.ref();
  bag.towerlist = list.ref();
  bag.toweritem = TowerItemTemplate();
}

Label& Caption(GameObject& parent, const char* text, Vec2 position) {
  Label& label = UiLabel(parent, "caption", text, kTopLeft, position, {120, 56});
  label.color = CaptionColor();
  label.alignment = TextAlign::Right;
  return label;
}

Label& Value(GameObject& parent, const char* name, Vec2 position) {
  Label& label = UiLabel(parent, name, "", kTopLeft, position, {100, 56});
  label.alignment = TextAlign::Left;
  return label;
}

// Six captioned values across the panel inside its frame, each caption before its value.
void ValueRow(GameObject& panel, const std::array<const char*, 6>& captions, std::array<Ref<Label>, 6>& values,
              float y) {
  constexpr float kInset = 20, kCaption = 64, kGap = 6;
  constexpr float kColumn = (kActionSize.x - 2 * kInset) / 6, kValue = kColumn - kCaption - kGap;
  constexpr int kFont = 32;
  for (size_t k = 0; k < captions.size(); ++k) {
    const float left = kInset + kColumn * static_cast<float>(k);
    Label& caption = UiLabel(panel, "caption", captions[k], kTopLeft, {left + kCaption / 2, y}, {kCaption, 56});
    caption.color = CaptionColor();
    caption.alignment = TextAlign::Right;
    caption.fontSize = kFont;
    Label& value = UiLabel(panel, "value", "", kTopLeft, {left + kCaption + kGap + kValue / 2, y}, {kValue, 56});
    value.alignment = TextAlign::Left;
    value.fontSize = kFont;
    values[k] = RefOf(&value);
  }
}

// A built tower's actions: its name and level beside the copies in the bag against the copies the
// next level needs, six of its values, its numbers, and the level-up, delete and details buttons.
void LayoutActions(GameObject& root, TowerBag& bag) {
  GameObject& panel = UiBox(root, "actioninter", kBottom, {}, kActionSize);
  UiPanelFace(panel, PanelLook::Ink);
  Label& title = UiLabel(panel, "actiontitle", "", kTopLeft, {300, -42}, {540, 64});
  title.fontSize = 44;
  bag.actiontitle = title.gameObject().ref();
  Caption(panel, "拥有", {640, -42});
  bag.hasmessage = RefOf(&Value(panel, "hasmessage", {765, -42}));
  Caption(panel, "需要", {890, -42});
  bag.needmessage = RefOf(&Value(panel, "needmessage", {1010, -42}));
  ValueRow(panel, {"生命", "攻击", "护甲", "出杀", "出闪", "出桃"}, bag.towerattrnumshow, -102);
  std::array<const char*, kFeatCount> figures{};
  for (size_t k = 0; k < kFeatCount; ++k) figures[k] = FeatCaption(static_cast<Feat>(k));
  ValueRow(panel, figures, bag.towerfigures, -160);
  GameObject& up = UiButton(panel, "upbtn", "升级", kBottom, {-330, 62}, {260, 90}, [&bag] { bag.LevelUp(); });
  bag.upbtn = RefOf(up.GetComponent<Button>());
  bag.delbtn = UiButton(panel, "delbtn", "删除", kBottom, {0, 62}, {260, 90}, [&bag] { bag.DelTower(); }).ref();
  UiButton(panel, "detailbtn", "详情", kBottom, {330, 62}, {260, 90}, [&bag] { bag.ShowAllMes(); });
  panel.SetActive(false);
  bag.actioninter = panel.ref();
}

}  // namespace

TowerBag& BuildBagScreen(GameObject& canvas, CreatTower& towers) {
  GameObject& root = canvas.scene().CreateObject("TowerBag", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  TowerBag& bag = root.AddComponent<TowerBag>();
  bag.creattowsp = RefOf(&towers);
  LayoutBagList(root, bag);
  LayoutActions(root, bag);
  bag.mosterinter = BuildMosterInfoPanel(root, kBottom, {}).gameObject().ref();
  bag.showsp = RefOf(&BuildTowerInfoPanel(root, kCenter, {0, 200}));
  EventHub& events = EventHub::Of(canvas.scene());
  events.Subscribe<LevelStarted>(bag, [&bag](const LevelStarted&) { bag.ResetBaglist(); });
  events.Subscribe<TileSelected>(bag, [&bag](const TileSelected& e) {
    if (e.built)
      bag.OpenList(2, e.tile);
    else
      bag.OpenList(1, nullptr);
  });
  events.Subscribe<EnemySelected>(bag, [&bag](const EnemySelected& e) { bag.OpenList(3, e.enemy); });
  events.Subscribe<SelectionCleared>(bag, [&bag](const SelectionCleared&) { bag.Close(); });
  for (const Ref<GameObject>& panel : {bag.showinter, bag.actioninter, bag.mosterinter}) panel->tag = kBoardPanelTag;
  bag.dockpanels = [panels = std::array{bag.showinter, bag.actioninter, bag.mosterinter}](Vec2 touch) {
    for (const Ref<GameObject>& panel : panels) {
      const Canvas* canvas = panel ? CanvasOf(*panel) : nullptr;
      if (!canvas) continue;
      // At the edge away from the touch first; over the round's controls only where both edges
      // would hide the touch or a road's end or start.
      const bool lowTouch = touch.y < kPanelDockBottom + panel->GetComponent<RectTransform>()->Size().y + kFingerRoom;
      const DockAt away = lowTouch ? DockAt::Top : DockAt::Bottom, near = lowTouch ? DockAt::Bottom : DockAt::Top;
      DockOverBoard(*panel, *canvas, touch, {away, near, DockAt::OverControls}, kPanelDockBottom);
    }
  };
  bag.dockpanels(Vec2{0, 1e9f});  // no touch yet: at the bottom
  return bag;
}
