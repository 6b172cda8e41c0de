// The forecast's summary and its card.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "screens/forecast_panel.h"
#include "screens/ui_builders.h"

namespace {
// Takes the Ref itself, so a check names the panel's field directly, as in Text(panel->title).
std::string Text(const Ref<Label>& label) { return label->text(); }
}  // namespace

// The middle of an even number of runs is the lower of the two middle ones, a run that happened.
TEST(ForecastSummary, SpreadsOverTheRunsAndCountsTheLosses) {
  // Sorted, the escapes are 0, 1, 3, 5 and the healths 0, 400, 700, 900, so the lower middles are
  // 1 and 400. They belong to different runs: each figure is ordered on its own.
  const std::vector<ForecastRun> runs{{3, 400, false}, {0, 900, false}, {5, 0, true}, {1, 700, false}};
  const ForecastSummary s = Summarise(4, runs, 0.25);
  EXPECT_EQ(s.runs, 4);
  EXPECT_EQ(s.lost, 1);
  EXPECT_EQ(s.escaped.min, 0);
  EXPECT_EQ(s.escaped.median, 1);
  EXPECT_EQ(s.escaped.max, 5);
  EXPECT_EQ(s.leaderHealth.min, 0);
  EXPECT_EQ(s.leaderHealth.median, 400);
  EXPECT_EQ(s.leaderHealth.max, 900);
  // With no runs there is no least, middle or most to report, so an empty list is refused.
  EXPECT_THROW(Summarise(4, {}, 0), std::invalid_argument);
}

TEST(ForecastSummary, TheCardReadsItAndClosesWhenTheFightStarts) {
  Context context;
  ContextScope scope(context);
  Scene scene(context.time());
  ForecastPanel* panel = nullptr;
  GameObject* fight = nullptr;
  scene.Build([&] {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    fight = &UiBox(canvas, "fightbtn", {0.5f, 0}, {}, {100, 100});
    panel = &BuildForecastPanel(canvas, *fight);
  });
  // The lost run counts with its health of 0, which is why the leader's range starts there while
  // two runs of 500 hold the middle.
  panel->Show(Summarise(3, {{2, 500, false}, {2, 500, false}, {4, 0, true}}, 0.2));
  EXPECT_EQ(Text(panel->title), "第3波预测（3局）");
  EXPECT_EQ(Text(panel->escaped), "漏敌：2–4，中位2");
  EXPECT_EQ(Text(panel->leader), "主公生命：0–500，中位500");
  EXPECT_EQ(Text(panel->lost), "失守：1/3局");
  scene.Step(1.0f / 60);
  EXPECT_TRUE(panel->IsOpen());
  // Hiding the fight button is the only sign of the start the panel gets here, and it acts on it
  // in the next frame.
  fight->SetActive(false);
  scene.Step(1.0f / 60);
  EXPECT_FALSE(panel->IsOpen());
  ASSERT_TRUE(panel->last());
  EXPECT_EQ(panel->last()->round, 3);
}
