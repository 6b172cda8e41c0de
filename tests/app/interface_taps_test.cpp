/*
 * Checks PressInterfaceTap, which turns a finished touch in the input state into a press of the
 * canvas button under it. The play button serves as the target, because a press shows twice: the
 * button disappears and stamina falls from 50 to 40. The fixture starts the game at a fixed window
 * size and fills the stamina, so both signs have a known start.
 */
#include "app/interface_taps.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui.h"
#include "progress/money_data.h"
#include "support/game_fixture.h"
#include "world/game_manage.h"

namespace {

// The window's size, not the canvas's reference: the tap has to go through the canvas scale.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct InterfaceTaps : ::testing::Test {
  TempDir dir;
  std::unique_ptr<GameFixture> fx;

  void SetUp() override {
    WriteLevelFiles(dir, LevelFiles{});
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start(kWidth, kHeight);
    fx->FillStamina();
    fx->scene().input().SetScreenSize(kWidth, kHeight);
  }
  Canvas& canvas() { return *fx->game().canvas; }
  GameObject& playButton() { return *fx->game().manage->playBtn; }
  // Finds the button's centre in canvas units and converts it to screen pixels, the unit the input
  // takes.
  Vec2 PlayButtonOnScreen() {
    const Rect r = playButton().GetComponent<RectTransform>()->WorldRect();
    return canvas().CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  }
  // Both signs are needed: a hidden button alone would not show that the launch was paid for.
  bool LevelStarted() { return !playButton().activeSelf() && MoneyData::GetInstance().GetPowerNum() == 40; }
};

TEST_F(InterfaceTaps, PointerUpOverThePlayButtonStartsTheLevel) {
  Input& input = fx->scene().input();
  input.PointerDown(PlayButtonOnScreen());
  EXPECT_FALSE(PressInterfaceTap(canvas(), input)) << "a press alone is not a tap";
  fx->Frames(1);
  input.PointerUp(PlayButtonOnScreen());
  EXPECT_TRUE(PressInterfaceTap(canvas(), input));
  EXPECT_TRUE(LevelStarted());
}

TEST_F(InterfaceTaps, TapAwayFromEveryButtonPressesNothing) {
  Input& input = fx->scene().input();
  const Vec2 belowTheButton = PlayButtonOnScreen() - Vec2{0, 150};
  // Press and release fall in the same frame, so the missing button under the point is what makes
  // the call return false.
  input.PointerDown(belowTheButton);
  input.PointerUp(belowTheButton);
  EXPECT_FALSE(PressInterfaceTap(canvas(), input));
  EXPECT_TRUE(playButton().activeSelf());
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 50);
}

TEST_F(InterfaceTaps, OneTapPressesOnceEvenIfTheFrameIsAskedAgain) {
  Input& input = fx->scene().input();
  input.PointerDown(PlayButtonOnScreen());
  input.PointerUp(PlayButtonOnScreen());
  ASSERT_TRUE(PressInterfaceTap(canvas(), input));
  fx->Frames(1);
  // The button is shown again so that a second press could land. Stamina staying at 40 shows that
  // the tap did not outlive its frame.
  playButton().SetActive(true);
  EXPECT_FALSE(PressInterfaceTap(canvas(), input));
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 40);
}

}  // namespace
