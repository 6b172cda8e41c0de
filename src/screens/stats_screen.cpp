/*
 * Builds the battle report: a panel with scope tabs, column headers that sort, and a scrolling
 * table of generals. The code here only lays out and wires; the behaviour is in TowerStatsList,
 * which receives references to the parts and a template for its rows. Headers and rows take their
 * columns from the same constants and FigureX, which keeps them aligned. Two events also reach the
 * list: RoundEnded raises its news flag, LevelStarted lowers it and closes the list.
 */
#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/tower_stats_list.h"
#include "screens/ui_builders.h"
#include "world/creat_tower.h"
#include "world/level_events.h"

namespace {

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopLeft{0, 1};
// Above the tools bar and the bottom controls, below the combo strip at the top.
constexpr Vec2 kPanelSize{1040, 1220};
// Height of the panel's centre above the screen's lower edge: 1220 units tall, it spans 390 to
// 1610 of the canvas's 1920.
constexpr float kPanelY = 1000;
constexpr float kViewWidth = 1016;
constexpr float kNameWidth = 256;
// The figures share equally what the name column leaves: 1016 - 256 = 760, or about 126.7 each for
// six. Column 0 is then centred near 319.3.
constexpr float kFigureWidth = (kViewWidth - kNameWidth) / kFeatCount;
constexpr float kViewTop = -220;
constexpr int kRowFont = 32;

Color ViewColor() { return Color::FromBytes(30, 20, 14, 255); }
Color CaptionColor() { return Color::FromBytes(230, 190, 110); }

// The middle of number column k, from the view's left edge.
float FigureX(size_t k) { return kNameWidth + kFigureWidth * (static_cast<float>(k) + 0.5f); }

// A row: the general's name and level, then the six numbers in their columns.
Template StatsRowTemplate() {
  return [](GameObject& row) {
    row.tag = "StatsRow";
    row.AddComponent<RectTransform>().SetSize({kViewWidth, TowerStatsList::kRowHeight});
    row.AddComponent<Image>();
    // Centred at 136 and 240 wide, the name runs from 16 to 256: a margin at the left edge, and
    // its end exactly where the first figure begins.
    Label& name = UiLabel(row, "name", "", {0, 0.5f}, {kNameWidth / 2 + 8, 0}, {kNameWidth - 16, 60});
    name.alignment = TextAlign::Left;
    name.fontSize = kRowFont;
    // Each label is named after its column index, "0" upwards, the same index that the headers
    // turn into a Feat. A row's figures must follow that order to stand under the right header.
    for (size_t k = 0; k < kFeatCount; ++k)
      UiLabel(row, std::to_string(k).c_str(), "", {0, 0.5f}, {FigureX(k), 0}, {kFigureWidth, 60}).fontSize = kRowFont;
  };
}

GameObject& SmallButton(GameObject& parent, const char* name, const char* caption, Vec2 anchor, Vec2 position,
                        Vec2 size, std::function<void()> onClick) {
  GameObject& button = UiButton(parent, name, caption, anchor, position, size, std::move(onClick));
  // The text of a button made by UiButton is a child called "caption"; the font is set there, not
  // on the button.
  button.Find("caption")->GetComponent<Label>()->fontSize = kRowFont;
  return button;
}

// The title, the scope tabs and the close button along the top, then the column headers, which
// sort by their number when tapped.
void LayoutControls(GameObject& panel, TowerStatsList& list) {
  Label& title = UiLabel(panel, "title", "战报", kTop, {0, -60}, {300, 80});
  title.fontSize = 52;
  title.color = CaptionColor();
  using Scope = TowerStatsList::Scope;
  const std::pair<const char*, Scope> tabs[2] = {{"本波", Scope::Round}, {"全关", Scope::Level}};
  for (size_t k = 0; k < 2; ++k) {
    // Copied out so that the callback holds its own value: the tabs array is gone once this
    // function returns, long before a press.
    const Scope shown = tabs[k].second;
    GameObject& tab = SmallButton(panel, k == 0 ? "roundtab" : "leveltab", tabs[k].first, kTopLeft,
                                  {110 + 180 * static_cast<float>(k), -60}, {160, 84},
                                  [&list, shown] { list.ShowScope(shown); });
    list.scopetabs[k] = RefOf(tab.GetComponent<Image>());
  }
  SmallButton(panel, "closebtn", "关闭", {1, 1}, {-100, -60}, {160, 84}, [&list] { list.Close(); });
  // The view is centred in a slightly wider panel, so its left edge lies (1040 - 1016) / 2 = 12
  // units in. FigureX counts from the view's edge, and headers placed on the panel need this added
  // to stand over their columns.
  const float left = (kPanelSize.x - kViewWidth) / 2;
  Label& name = UiLabel(panel, "namecaption", "武将", kTopLeft, {left + kNameWidth / 2, -160}, {kNameWidth, 60});
  name.fontSize = kRowFont;
  name.color = CaptionColor();
  // Entry k names the button that sorts by Feat k, so the order must follow the enum. If
  // kFeatCount grows, a name has to be added too, as the unfilled entries would be null pointers.
  static const char* const kNames[kFeatCount] = {"sortdealt",  "sortkills",   "sorttaken",
                                                 "sortdodges", "sortpeaches", "sortdeaths"};
  for (size_t k = 0; k < kFeatCount; ++k) {
    const Feat f = static_cast<Feat>(k);
    GameObject& header = SmallButton(panel, kNames[k], FeatCaption(f), kTopLeft, {left + FigureX(k), -160},
                                     {kFigureWidth - 8, 90}, [&list, f] { list.SortBy(f); });
    list.headers[k] = RefOf(header.GetComponent<Image>());
  }
}

// The masked view the rows scroll in; its backdrop starts drags.
void LayoutRows(GameObject& panel, TowerStatsList& list) {
  const Vec2 viewSize{kViewWidth, TowerStatsList::kViewHeight};
  // Half the height is taken off because the box is placed by its centre; its top edge then lies
  // at kViewTop, 220 below the panel's top. The headers end at 160 + 45 = 205, so 15 units stay
  // free between them.
  GameObject& view = UiBox(panel, "statsview", kTop, {0, kViewTop - viewSize.y / 2}, viewSize);
  view.AddComponent<RectMask>();
  view.AddComponent<Image>().color = ViewColor();
  GameObject& rows = view.scene().CreateObject("rowlist", &view);
  rows.AddComponent<RectTransform>().SetAnchored(kTop, kTop, {}, {kViewWidth, 0});
  rows.AddComponent<LayoutGroup>(LayoutGroup::Kind::Column);
  list.rowlist = rows.ref();
  // Read after SetAnchored, which determines this position: it is where the rows rest before any
  // scrolling.
  list.scrolltop = rows.localPosition().y;
  list.rowitem = StatsRowTemplate();
  Label& empty = UiLabel(view, "emptytext", "尚无武将出战", kCenter, {}, {800, 80});
  empty.fontSize = 40;
  empty.color = CaptionColor();
  list.emptytext = RefOf(&empty);
}

}  // namespace

TowerStatsList& BuildStatsList(GameObject& canvas, CreatTower& towers) {
  GameObject& root = canvas.scene().CreateObject("TowerStatsList", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  TowerStatsList& list = root.AddComponent<TowerStatsList>();
  list.towers = RefOf(&towers);
  GameObject& panel = UiBox(root, "statsinter", {0.5f, 0}, {0, kPanelY}, kPanelSize);
  UiPanelFace(panel, PanelLook::Ink);
  LayoutControls(panel, list);
  LayoutRows(panel, list);
  // Hidden as a whole, so the list counts among the shown screens only while open.
  root.SetActive(false);
  list.showinter = root.ref();
  EventHub& events = EventHub::Of(canvas.scene());
  events.Subscribe<RoundEnded>(list, [&list](const RoundEnded&) { list.news = true; });
  events.Subscribe<LevelStarted>(list, [&list](const LevelStarted&) {
    list.news = false;
    list.Close();
  });
  return list;
}

// Puts a button on another dialog that opens the list with the figures of the whole level. The
// callback keeps a plain reference, so the list must live as long as the button can be pressed.
void AddReportButton(GameObject& dialog, TowerStatsList& list) {
  SmallButton(dialog, "reportbtn", "战报", kTopLeft, {110, -60}, {180, 84},
              [&list] { list.Open(TowerStatsList::Scope::Level); });
}
