/*
 * Steps a scene frame by frame and checks when the guide's hand shows, turns, hides and stops.
 * SetUp starts the guide before any frame has run, so the times given to RunTo count from the
 * first tap. The hand can be hidden by itself between taps or along with the whole guide object,
 * so the tests look at both.
 */
#include "screens/guide.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_screens.h"
#include "screens/ui_builders.h"

namespace {

// The hand over a control of a 1080 x 1920 canvas, stepped at 60 frames a second.
struct GuideTest : ::testing::Test {
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  Guide* guide = nullptr;
  GameObject* control = nullptr;

  void SetUp() override {
    scene.Build([&] {
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      control = &UiButton(canvas, "choosecardbtn", "下一波", {0.5f, 0}, {0, 120}, {360, 120}, [] {});
      guide = &BuildGuide(canvas, *control);
    });
    guide->gameObject().SetActive(true);
    guide->ComeGuide(1);
  }
  // Runs until `seconds` of game time have passed since the guide started.
  void RunTo(double seconds) {
    while (context.time().time < seconds - 1e-6) scene.Step(1.0f / 60.0f);
  }
  GameObject& hand() { return *guide->hand; }
};

TEST_F(GuideTest, TheHandTapsAtTheControlOnAOneAndSevenTenthsSecondBeat) {
  EXPECT_EQ(guide->nowguid, 1);
  EXPECT_TRUE(hand().activeSelf());
  EXPECT_NEAR(hand().position().x, control->position().x + 70, 1e-3f);
  EXPECT_NEAR(hand().position().y, control->position().y - 20, 1e-3f);
  RunTo(0.7);
  EXPECT_NEAR(hand().localEulerAngles().z, 50, 1e-3f) << "turned in 0.7 s";
  // 1.18 and 1.21 lie a frame or so either side of the 1.2 s hiding, and 1.71 just past the next
  // beat. taps() counts finished beats, so it is still 1 while the second tap shows.
  RunTo(1.18);
  EXPECT_TRUE(hand().activeSelf());
  RunTo(1.21);
  EXPECT_FALSE(hand().activeSelf()) << "hidden after 1.2 s";
  RunTo(1.71);
  EXPECT_TRUE(hand().activeSelf()) << "the second tap";
  EXPECT_EQ(guide->taps(), 1);
}

TEST_F(GuideTest, LeftAloneItStopsAfterThirtyTapsInFiftyOneSeconds) {
  // Beat 29 ends at 29 x 1.7 = 49.3 s and beat 30 at 51 s, so these two times bracket the last
  // count.
  RunTo(50.9);
  EXPECT_EQ(guide->taps(), 29);
  RunTo(51.01);
  EXPECT_EQ(guide->taps(), 30);
  EXPECT_FALSE(hand().activeSelf());
  RunTo(60);
  EXPECT_EQ(guide->taps(), 30);
  EXPECT_FALSE(hand().activeSelf()) << "no 31st tap";
  EXPECT_TRUE(guide->gameObject().activeSelf()) << "only the hand is hidden";
}

TEST_F(GuideTest, StoppingMidTapHidesItAtOnceForGood) {
  RunTo(5.5);
  ASSERT_TRUE(hand().activeInHierarchy()) << "5.5 s is in the fourth tap's shown part";
  guide->StopGuide();
  EXPECT_FALSE(guide->gameObject().activeSelf());
  EXPECT_FALSE(hand().activeInHierarchy());
  const int taps = guide->taps();
  // A routine merely paused by hiding would go on counting here: 20 s has room for eleven beats
  // against the three finished before the stop.
  guide->gameObject().SetActive(true);
  RunTo(20);
  EXPECT_EQ(guide->taps(), taps) << "the routine does not come back with the object";
}

}  // namespace
