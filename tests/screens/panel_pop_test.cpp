#include "screens/panel_pop.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/scene.h"

namespace {

struct PanelPopTest : ::testing::Test {
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* panel = nullptr;

  // A hidden panel the scene gave `rest` as its scale.
  void Build(float rest) {
    scene.Build([&] {
      panel = &scene.CreateObject("panel");
      panel->localScale = {rest, rest, rest};
      panel->AddComponent<PanelPop>();
      panel->SetActive(false);
    });
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene.Step(1.0f / 60.0f);
  }
};

// Each showing grows the panel from a little smaller to the scale it rests at, which a second
// showing mid-way or a fitted scale does not change.
TEST_F(PanelPopTest, EveryShowingGrowsThePanelIntoItsOwnScale) {
  for (float rest : {1.0f, 0.96f}) {
    Build(rest);
    for (int showing = 0; showing < 2; ++showing) {
      panel->SetActive(true);
      EXPECT_FLOAT_EQ(panel->localScale.x, rest * PanelPop::kStartScale) << rest;
      Seconds(PanelPop::kSeconds / 2);
      EXPECT_NE(panel->localScale.x, rest * PanelPop::kStartScale) << "moving";
      if (showing == 0) {  // hidden and shown again before it arrives
        panel->SetActive(false);
        continue;
      }
      Seconds(PanelPop::kSeconds);
      EXPECT_FLOAT_EQ(panel->localScale.x, rest) << rest;
      EXPECT_FLOAT_EQ(panel->localScale.y, rest) << rest;
    }
  }
}

}  // namespace
