/*
 * Condenses the results of several simulated runs into one summary and shows it on a card.
 * Summarise reduces the runs to counts and spreads, Show stores that summary, fills the labels,
 * docks the card and activates it, and Update closes it once the fight button is no longer active.
 * The builder creates the card inactive with its labels and close button already connected.
 */
#include "screens/forecast_panel.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "screens/battle_bars.h"
#include "screens/panel_dock.h"
#include "screens/ui_builders.h"

namespace {

// Collects one figure from each run and sorts the values, so the ends are the extremes. The runs
// must not be empty, since front() and back() need an element; Summarise checks this first.
template <class F>
Spread SpreadOf(const std::vector<ForecastRun>& runs, F figure) {
  std::vector<int> values;
  for (const ForecastRun& run : runs) values.push_back(figure(run));
  std::sort(values.begin(), values.end());
  // With four runs the median index is (4 - 1) / 2 = 1, the second lowest; with five it is 2, the
  // exact middle.
  return {values.front(), values[(values.size() - 1) / 2], values.back()};
}

// Equal extremes print as a single number, such as "3"; otherwise the text is like "2–7，中位4".
std::string Range(const Spread& s) {
  if (s.min == s.max) return std::to_string(s.min);
  return std::to_string(s.min) + "–" + std::to_string(s.max) + "，中位" + std::to_string(s.median);
}

}  // namespace

ForecastSummary Summarise(int round, const std::vector<ForecastRun>& runs, double seconds) {
  if (runs.empty()) throw std::invalid_argument("a forecast needs at least one run");
  ForecastSummary s;
  s.round = round;
  s.runs = static_cast<int>(runs.size());
  s.lost = static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const ForecastRun& r) { return r.lost; }));
  s.escaped = SpreadOf(runs, [](const ForecastRun& r) { return r.escaped; });
  s.leaderHealth = SpreadOf(runs, [](const ForecastRun& r) { return static_cast<int>(r.leaderHealth); });
  s.seconds = seconds;
  return s;
}

void ForecastPanel::Show(const ForecastSummary& s) {
  // Kept when the card closes, so last() still returns it afterwards.
  last_ = s;
  SetText(title, "第" + std::to_string(s.round) + "波预测（" + std::to_string(s.runs) + "局）");
  SetText(escaped, "漏敌：" + Range(s.escaped));
  SetText(leader, "主公生命：" + Range(s.leaderHealth));
  SetText(lost, "失守：" + std::to_string(s.lost) + "/" + std::to_string(s.runs) + "局");
  char took[32];
  std::snprintf(took, sizeof took, "用时%.2f秒", s.seconds);
  SetText(timing, took);
  // Without a canvas the docking is skipped and the card appears where it already stands.
  if (const Canvas* canvas = CanvasOf(gameObject()))
    DockOverBoard(gameObject(), *canvas, std::nullopt, {DockAt::Bottom, DockAt::Top, DockAt::Middle},
                  kBottomBarsHeight);
  gameObject().SetActive(true);
}

void ForecastPanel::Close() { gameObject().SetActive(false); }

void ForecastPanel::Update() {
  // A missing fight button counts as inactive, so the card closes then too.
  if (IsOpen() && !(fightbtn && fightbtn->activeInHierarchy())) Close();
}

ForecastPanel& BuildForecastPanel(GameObject& battle, GameObject& fightbtn) {
  // Over the board, docked when shown where it hides no road's end or start; the player-tools bar
  // and the round's controls stay in sight.
  GameObject& card = UiBox(battle, "forecastinter", {0.5f, 0}, {0, 600}, {700, 380});
  card.tag = kBoardPanelTag;
  auto& back = card.AddComponent<Image>();
  back.SetSprite("Texture/ui/panel");
  back.sliceBorder = 40;
  auto& panel = card.AddComponent<ForecastPanel>();
  panel.fightbtn = fightbtn.ref();
  const Color ink = Color::FromBytes(60, 40, 28);
  auto line = [&](const char* name, float y, int size) {
    Label& label = UiLabel(card, name, "", {0.5f, 1}, {0, y}, {620, 56});
    label.fontSize = size;
    label.color = ink;
    return RefOf(&label);
  };
  panel.title = line("title", -60, 38);
  panel.escaped = line("escaped", -120, 32);
  panel.leader = line("leader", -170, 32);
  panel.lost = line("lost", -220, 32);
  panel.timing = line("timing", -268, 28);
  UiButton(card, "forecastclosebtn", "关闭", {0.5f, 0}, {0, 55}, {200, 76}, [&panel] { panel.Close(); });
  card.SetActive(false);
  return panel;
}
