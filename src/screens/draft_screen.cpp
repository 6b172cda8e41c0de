#include "engine/event_hub.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/card_selection.h"
#include "screens/tower_bag.h"
#include "screens/ui_builders.h"
#include "screens/unit_panels.h"
#include "world/level_events.h"

namespace {

constexpr Vec2 kCardSize{300, 480};
// The smallest text the screens use; the change lines take the card's whole width for it.
constexpr int kSmallFont = 32;
constexpr float kChangeWidth = 296;
constexpr float kCardsBottom = -190;  // from the panel's centre
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};

Color Ink() { return Color::FromBytes(60, 40, 20); }

Label& CardLabel(GameObject& card, const char* name, float y, float height, int font, float width = 280) {
  Label& label = UiLabel(card, name, "", kTop, {0, y}, {width, height});
  label.fontSize = font;
  label.color = Ink();
  return label;
}

// A card: touching it shows the general's details, its button takes it. Under each of its two
// combo lines it tells what taking it would do to that combo.
Template CardItemTemplate() {
  return [](GameObject& card) {
    card.AddComponent<RectTransform>().SetSize(kCardSize);
    UiPanelFace(card, PanelLook::Parchment, 28);
    CardItem& item = card.AddComponent<CardItem>();
    card.AddComponent<Button>().AddListener([&item] { item.ShowGener(); });
    GameObject& highlight = UiBox(card, "ischoose", kCenter, {}, kCardSize);
    auto& glow = highlight.AddComponent<Image>();
    glow.color = Color::FromBytes(255, 200, 60, 110);
    glow.raycastTarget = false;
    highlight.SetActive(false);
    item.ischoose = highlight.ref();
    item.genername = RefOf(&CardLabel(card, "genername", -42, 60, 48));
    item.camptext = RefOf(&CardLabel(card, "camptext", -112, 44, 34));
    item.campchange = RefOf(&CardLabel(card, "campchange", -152, 36, kSmallFont, kChangeWidth));
    item.armstext = RefOf(&CardLabel(card, "armstext", -194, 44, 34));
    item.armschange = RefOf(&CardLabel(card, "armschange", -234, 36, kSmallFont, kChangeWidth));
    item.otherchange = RefOf(&CardLabel(card, "otherchange", -272, 36, kSmallFont, kChangeWidth));
    item.ishave = RefOf(&CardLabel(card, "ishave", -322, 46, 36));
    UiButton(card, "choosebtn", "选择", kBottom, {0, 65}, {220, 90}, [&item] { item.ChooseCard(); });
  };
}

// The refresh button: its caption and the refreshes left side by side.
GameObject& RefreshButton(GameObject& panel, CardSelection& draft) {
  GameObject& button =
      UiButton(panel, "reshbtn", "", kBottom, {-330, 90}, {280, 100}, [&draft] { draft.ReshCardRange(); });
  // The button's own caption is left empty so that the word and the count can be two labels, and
  // just the count changes.
  UiLabel(button, "label", "刷新", kCenter, {-50, 0}, {120, 100}).fontSize = 40;
  Label& count = UiLabel(button, "ReshNumText", "", kCenter, {70, 0}, {120, 100});
  count.fontSize = 40;
  draft.ReshNumText = RefOf(&count);
  return button;
}

void LayoutDraftPanel(GameObject& panel, CardSelection& draft) {
  UiPanelFace(panel, PanelLook::Ink);
  Label& title = UiLabel(panel, "Title", "", kTop, {0, -55}, {900, 90});
  title.fontSize = 48;
  draft.Title = RefOf(&title);
  draft.numinter = RefOf(&UiLabel(panel, "numinter", "", kTop, {0, -128}, {900, 60}));
  // Cards grow upwards from where their take buttons have always been.
  GameObject& cards = UiBox(panel, "cardlistinter", kCenter, {0, kCardsBottom + kCardSize.y / 2}, {980, kCardSize.y});
  auto& row = cards.AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
  row.spacing = {40, 0};
  row.childAlignment = {0.5f, 0.5f};
  draft.cardlistinter = cards.ref();
  draft.carditem = CardItemTemplate();
  draft.ReshBtn[0] = RefreshButton(panel, draft).ref();
  // The advertisement's refresh control in the refresh button's place; the count hides it.
  GameObject& adRefresh =
      UiButton(panel, "adreshctl", "领奖励刷新", kBottom, {-330, 90}, {280, 100}, [&draft] { draft.AddReshNum(); });
  adRefresh.SetActive(false);
  draft.ReshBtn[1] = adRefresh.ref();
  UiButton(panel, "adreshbtn", "奖励+3次", kBottom, {0, 90}, {260, 100}, [&draft] { draft.AddReshNum(); });
  UiButton(panel, "seemapbtn", "查看地图", kBottom, {330, 90}, {280, 100}, [&draft] { draft.SeeMap(); });
}

}  // namespace

// The draft over the battle: a faint backdrop that takes every touch (with the way back from the
// map view), the panel that pops in with the cards, and the chosen card's details below it.
CardSelection& BuildDraftScreen(GameObject& canvas, GameObject& fightbtn, GameObject& choosebtn, TowerBag& bag) {
  GameObject& root = canvas.scene().CreateObject("CardSelection", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  CardSelection& draft = root.AddComponent<CardSelection>();
  draft.fightbtn = fightbtn.ref();
  draft.choosebtn = choosebtn.ref();
  draft.bagsp = RefOf(&bag);

  GameObject& backdrop = canvas.scene().CreateObject("bginter", &root);
  backdrop.AddComponent<RectTransform>().Stretch();
  backdrop.AddComponent<Image>().color = Color::FromBytes(0, 0, 0, 70);
  UiButton(backdrop, "returnbtn", "返回选将", kBottom, {0, 120}, {360, 110}, [&draft] { draft.ReturnChoose(); });
  backdrop.SetActive(false);
  draft.bginter = backdrop.ref();

  GameObject& panel = UiBox(root, "showinter", kCenter, {0, 230}, {1040, 900});
  LayoutDraftPanel(panel, draft);
  panel.SetActive(false);
  draft.showinter = panel.ref();

  // Between the cards' panel and the way back below, clear of both.
  draft.mesinter = BuildCardInfoPanel(root, kBottom, {0, 455}).gameObject().ref();
  EventHub& events = EventHub::Of(canvas.scene());
  events.Subscribe<LevelStarted>(draft, [&draft](const LevelStarted&) { draft.StartNewGame(); });
  events.Subscribe<RoundCalled>(draft, [&draft](const RoundCalled&) {
    draft.AddChooseNum(1);
    draft.ComeChooseCard();
  });
  return draft;
}
