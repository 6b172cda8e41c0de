/*
 * Shows the coming round as a strip of enemy kinds and as marks on the board. Opening the strip,
 * or a change noticed by Update, leads to Refresh, which takes a snapshot into shown_ and rebuilds
 * both the entries and the marks from it. The marks hang under the board's grounds and not under
 * the strip, so hiding the strip would not remove them; Close clears them itself.
 */
#include "screens/round_preview.h"

#include <algorithm>
#include <set>

#include "core/game_data.h"
#include "engine/ui.h"
#include "engine/ui_rect.h"
#include "engine/ui_elements.h"
#include "screens/battle_bars.h"
#include "screens/panel_dock.h"
#include "screens/ui_builders.h"
#include "world/creat_moster.h"

namespace {
// Kinds on one line of the strip; a round has at most ten, so three lines hold them all.
constexpr int kKindsPerLine = 4;
constexpr Vec2 kKindSize{250, 130};
constexpr float kTokenSide = 70;

// A missing child, or one without a Label, is passed over silently.
void SetLabel(GameObject& entry, const char* name, const std::string& text) {
  if (GameObject* child = entry.Find(name))
    if (auto* label = child->GetComponent<Label>()) label->SetText(text);
}
}  // namespace

bool RoundPreview::Available() const {
  bool drawn = false;
  // Round number 0 means there is nothing to preview. The drawn flag is needed only for the call
  // and is ignored here.
  return waves && ComingRoundNumber(*waves, drawn) != 0;
}

void RoundPreview::Toggle() {
  if (IsOpen())
    Close();
  else
    Open();
}

void RoundPreview::Open() {
  if (!Available()) return;
  gameObject().SetActive(true);
  Refresh();
}

void RoundPreview::Close() {
  ClearMarks();
  shown_ = ComingRound{};
  shownRound_ = 0;
  gameObject().SetActive(false);
}

// Needs waves to be set: Open makes sure of it through Available, and Update comes here only with
// a nonzero round, which it can get only from waves.
void RoundPreview::Refresh() {
  shown_ = PreviewComingRound(*waves);
  shownRound_ = shown_.round;
  // Called for the flag alone, since the number is already in shown_. Update compares both, so a
  // route drawn within the same round also brings a refresh.
  ComingRoundNumber(*waves, shownDrawn_);
  SetText(title, "第" + std::to_string(shown_.round) + "波敌军");
  SetText(routenote, shown_.routeKnown ? std::string("路线已定")
                                       : "路线未定：" + std::to_string(shown_.routes.size()) + "路之一");
  FillKinds();
  MarkRoutes();
}

// The strip follows the board: a new round (or its route drawn) shows anew, a fight closes it.
void RoundPreview::Update() {
  if (!IsOpen()) return;
  bool drawn = false;
  const int round = waves ? ComingRoundNumber(*waves, drawn) : 0;
  if (round == 0)
    Close();
  else if (round != shownRound_ || drawn != shownDrawn_)
    Refresh();
}

void RoundPreview::FillKinds() {
  if (!kindlist) return;
  for (auto& child : kindlist->children()) scene().Destroy(*child);
  // Division rounded up: 10 kinds give (10 + 3) / 4 = 3 lines and a height of 390, while no kinds
  // give 0 lines.
  const int lines = (static_cast<int>(shown_.kinds.size()) + kKindsPerLine - 1) / kKindsPerLine;
  const float height = static_cast<float>(lines) * kKindSize.y;
  // As tall as its lines of kinds, under the combo strip where it hides no road's end or start,
  // else over the tools row or in the board's middle.
  gameObject().GetComponent<RectTransform>()->SetSize({1060, height + 80});
  if (const Canvas* canvas = CanvasOf(gameObject()))
    DockOverBoard(gameObject(), *canvas, std::nullopt, {DockAt::Top, DockAt::Bottom, DockAt::Middle},
                  kBottomBarsHeight);
  // The list starts 65 units below the strip's top edge, leaving room for the title line. As the
  // strip is 80 taller than the list, 15 units remain beneath it.
  kindlist->GetComponent<RectTransform>()->SetAnchored({0.5f, 1}, {0.5f, 1}, {0, -65}, {1000, height});
  for (size_t i = 0; i < shown_.kinds.size(); ++i) {
    const ComingRound::Kind& kind = shown_.kinds[i];
    const int col = static_cast<int>(i) % kKindsPerLine, line = static_cast<int>(i) / kKindsPerLine;
    // Each line's kinds centred in the strip, so a round of one kind does not sit at its edge.
    const int inLine = std::min(kKindsPerLine, static_cast<int>(shown_.kinds.size()) - line * kKindsPerLine);
    const Vec2 at{(static_cast<float>(col) - static_cast<float>(inLine - 1) / 2.0f) * kKindSize.x,
                  ((lines - 1) / 2.0f - static_cast<float>(line)) * kKindSize.y};
    GameObject& entry = UiBox(*kindlist, std::to_string(kind.id).c_str(), {0.5f, 0.5f}, at, kKindSize);
    auto& token = UiBox(entry, "token", {0.5f, 0.5f}, {-50, 25}, {kTokenSide, kTokenSide}).AddComponent<Image>();
    if (tokenpath) token.SetSprite(tokenpath(kind.id));
    token.raycastTarget = false;
    UiLabel(entry, "count", "", {0.5f, 0.5f}, {45, 25}, {100, 60}).fontSize = 40;
    UiLabel(entry, "name", "", {0.5f, 0.5f}, {0, -22}, {kKindSize.x, 34}).fontSize = 28;
    Label& health = UiLabel(entry, "health", "", {0.5f, 0.5f}, {0, -52}, {kKindSize.x, 30});
    health.fontSize = 28;
    health.color = Color::FromBytes(240, 200, 120);
    SetLabel(entry, "count", "×" + std::to_string(kind.count));
    SetLabel(entry, "name", kind.name);
    SetLabel(entry, "health", "生命" + std::to_string(kind.health) + " 攻" + std::to_string(kind.attack));
  }
}

void RoundPreview::MarkRoutes() {
  // A refresh comes here with the previous marks still on the board, so they go first, even when
  // no new ones can be placed.
  ClearMarks();
  GameObject* grounds = waves ? waves->grounds.get() : nullptr;
  // One kind of mark serves the whole pass: a known route gets routemark, routes still open get
  // candidatemark. If that template is unset, the strip shows its text without marks.
  const Template& mark = shown_.routeKnown ? routemark : candidatemark;
  if (!grounds || !mark) return;
  std::set<int> marked;
  for (const auto& route : shown_.routes)
    for (int cell : route) {
      // Candidate routes can share cells; the set lets each cell be marked once instead of
      // stacking marks on it.
      if (!marked.insert(cell).second) continue;
      GameObject& m = scene().Spawn(mark, grounds, "routemark");
      // A cell number holds the column in its last two digits and the row in the hundreds, with
      // rows running towards negative z: cell 307 lands at x = 7, z = -3.
      m.SetLocalPosition({static_cast<float>(cell % 100), 0, -static_cast<float>(cell / 100)});
      marks_.push_back(m.ref());
    }
}

void RoundPreview::ClearMarks() {
  // A mark may have been destroyed along with its parent by now, so each reference is checked
  // before use.
  for (auto& m : marks_)
    if (m) scene().Destroy(*m);
  marks_.clear();
}

RoundPreview& BuildRoundPreview(GameObject& battle, CreatMoster& waves) {
  GameObject& strip = UiBox(battle, "roundpreview", {0.5f, 1}, {0, -250}, {1060, 330});  // sized when filled
  strip.tag = kBoardPanelTag;
  auto& back = strip.AddComponent<Image>();
  back.SetSprite("Texture/ui/panel_ink");
  back.sliceBorder = 24;
  back.raycastTarget = false;  // the board under the translucent strip still takes its taps
  auto& preview = strip.AddComponent<RoundPreview>();
  preview.waves = RefOf(&waves);
  Label& title = UiLabel(strip, "title", "", {0, 1}, {200, -32}, {360, 50});
  title.fontSize = 34;
  title.color = Color::FromBytes(240, 200, 120);
  preview.title = RefOf(&title);
  Label& note = UiLabel(strip, "routenote", "", {1, 1}, {-220, -32}, {400, 50});
  note.fontSize = 28;
  preview.routenote = RefOf(&note);
  preview.kindlist = UiBox(strip, "kinds", {0.5f, 1}, {0, -65}, {1000, 260}).ref();
  strip.SetActive(false);
  return preview;
}
