#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_bars.h"
#include "screens/battle_screens.h"
#include "screens/tower_bag.h"
#include "screens/tower_stats_list.h"
#include "screens/ui_builders.h"
#include "screens/unit_panels.h"
#include "world/a_star.h"
#include "world/creat_tower.h"
#include "world/level_events.h"
#include "world/map_data.h"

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

// Where the panels dock.
enum class DockAt { Bottom, Top, OverControls };

// The panels dock where they leave in sight, first, the touched tile or enemy (with the room a
// finger needs around it), then the road ends, where enemies get away, then the road starts, where
// they come in, then the round's controls; with all else equal, at the edge away from the touch.
// Over the controls a panel hides no board, but the controls until it closes (a tap on the board
// closes it).

// What a docked panel should leave in sight, in canvas units.
struct InSight {
  Vec2 touch;
  std::vector<Rect> ends, starts;
};

// A cell's rectangle on the canvas, from its ground corners as the camera shows them.
Rect CellOnCanvas(const Camera& camera, const Canvas& canvas, int cell) {
  const float x = static_cast<float>(AStar::GetCol(cell)), z = -static_cast<float>(AStar::GetRow(cell));
  const Vec3 low = camera.WorldToScreenPoint({x - 0.5f, 0, z - 0.5f});
  const Vec3 high = camera.WorldToScreenPoint({x + 0.5f, 0, z + 0.5f});
  const Vec2 a = canvas.ScreenToCanvas({low.x, low.y}), b = canvas.ScreenToCanvas({high.x, high.y});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

InSight WhatToKeepInSight(const Canvas& canvas, Vec2 touch) {
  InSight sight{touch, {}, {}};
  const Camera* camera = MapData::GetInstance().maincam;
  if (!camera) return sight;
  for (const std::vector<int>& route : AStar::GetInstance().roadpath) {
    if (route.empty()) continue;
    sight.ends.push_back(CellOnCanvas(*camera, canvas, route.front()));
    sight.starts.push_back(CellOnCanvas(*camera, canvas, route.back()));
  }
  return sight;
}

int Hides(const Rect& panel, const std::vector<Rect>& cells) {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                        [&](const Rect& c) { return !Rect::Intersect(panel, c).IsEmpty(); }));
}

float DockedY(DockAt at, float canvasHeight, float height) {
  switch (at) {
    case DockAt::Top:
      return canvasHeight - kTopBarHeight - height;
    case DockAt::Bottom:
      return kPanelDockBottom;
    case DockAt::OverControls:
      break;
  }
  return 0;
}

void Dock(GameObject& panel, const Canvas& canvas, const InSight& sight) {
  auto* rect = panel.GetComponent<RectTransform>();
  const Vec2 size = rect->Size(), t = sight.touch;
  const Rect finger{t.x - kFingerRoom, t.y - kFingerRoom, 2 * kFingerRoom, 2 * kFingerRoom};
  const auto cost = [&](DockAt at) {
    const Rect r{0.5f * (canvas.size().x - size.x), DockedY(at, canvas.size().y, size.y), size.x, size.y};
    return std::array{Hides(r, {finger}), Hides(r, sight.ends), Hides(r, sight.starts),
                      at == DockAt::OverControls ? 1 : 0};
  };
  const bool lowTouch = t.y < kPanelDockBottom + size.y + kFingerRoom;
  DockAt best = lowTouch ? DockAt::Top : DockAt::Bottom;
  for (DockAt other : {lowTouch ? DockAt::Bottom : DockAt::Top, DockAt::OverControls})
    if (cost(other) < cost(best)) best = other;
  const Vec2 edge{0.5f, best == DockAt::Top ? 1.0f : 0.0f};
  const float y = best == DockAt::Top ? -kTopBarHeight : DockedY(best, canvas.size().y, size.y);
  rect->SetAnchored(edge, edge, {0, y}, size);
}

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
  cover.AddComponent<Image>().color = Color::FromBytes(70, 30, 20);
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
  bag.dockpanels = [panels = std::array{bag.showinter, bag.actioninter, bag.mosterinter}](Vec2 touch) {
    for (const Ref<GameObject>& panel : panels) {
      const Canvas* canvas = panel ? CanvasOf(*panel) : nullptr;
      if (canvas) Dock(*panel, *canvas, WhatToKeepInSight(*canvas, touch));
    }
  };
  bag.dockpanels(Vec2{0, 1e9f});  // no touch yet: at the bottom
  return bag;
}
