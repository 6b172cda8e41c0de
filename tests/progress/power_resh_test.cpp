/*
 * Checks how the stamina panel turns a stored stamina and reference time into a number, a
 * countdown and updated stored values. The fixture builds the panel under its own context with a
 * settable clock. Open stores the inputs, sets the clock and lets ComePower work out the state,
 * while Frame moves clock and scene together so that the countdown can run. The assertions read
 * both the labels and MoneyData. The expected numbers rest on one point per 180 seconds and a cap
 * of 50.
 */
#include "progress/power_resh.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/money_data.h"
#include "screens/progress_screens.h"
#include "support/manual_clock.h"

namespace {

// The stamina panel on a canvas, with the device clock in the test's hands.
struct PowerPanel : ::testing::Test {
  // Declared before context, whose initializer fills this pointer; declared after it, the null
  // default would wipe the pointer out again.
  ManualClock* clock = nullptr;
  Context context{WithManualClock(clock, DateTime::FromCivil(2026, 12, 23, 10, 0, 0))};
  ContextScope scope{context};
  Scene scene{context.time()};
  MoneyData& money = MoneyData::GetInstance();
  PowerResh* panel = nullptr;
  const DateTime reference = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
  DateTime opened;

  PowerPanel() {
    scene.Build([&] {
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      panel = &BuildPowerPanel(canvas, {0.5f, 0.5f}, {});
    });
  }

  // Opens the panel `seconds` after the reference time with `power` stored.
  void Open(int32_t power, int64_t seconds) {
    money.SetPowerNum(power);
    money.SetPowerTime(reference.ToString());
    clock->Set(reference.AddSeconds(seconds));
    opened = clock->Now();
    panel->gameObject().SetActive(true);
    panel->ComePower();
  }
  // The device clock moves on with the frame, to the whole second.
  void Frame() {
    const float dt = 1.0f / 60.0f;
    // The clock is set first, to the time this step will reach, so code that reads it during the
    // step sees the same second as the frame time. The cast drops the fraction: 1.99 s of frames
    // put the clock 1 s after opened.
    clock->Set(opened.AddSeconds(static_cast<int64_t>(context.time().time + dt)));
    scene.Step(dt);
  }
  std::string Countdown() const { return panel->minutes->text() + ":" + panel->seconds->text(); }
  bool CountdownShown() const { return panel->count->activeSelf(); }
};

}  // namespace

TEST_F(PowerPanel, OpenedHalfAMinuteAfterTheReferenceItCountsTwoAndAHalfMinutes) {
  // 30 s of a 180 s period are gone, which leaves 150 s, or 02:30.
  Open(40, 30);
  EXPECT_EQ(panel->nowpowertext->text(), "40");
  EXPECT_TRUE(CountdownShown());
  EXPECT_EQ(Countdown(), "02:30");
  EXPECT_EQ(money.GetPowerTime(), reference.ToString()) << "no whole period has passed";
}

TEST_F(PowerPanel, TheCountdownRunsOutOnTheTickAfterZeroAndGrantsAPoint) {
  Open(40, 30);
  int frames = 0;
  while (Countdown() != "00:00") {
    Frame();
    // 12000 frames are 200 s, well past the 151 s needed, so a countdown that stalls fails here
    // instead of looping on.
    ASSERT_LT(++frames, 200 * 60);
  }
  EXPECT_NEAR(context.time().time, 150, 0.05);
  EXPECT_EQ(panel->nowpowertext->text(), "40");
  while (Countdown() == "00:00") {
    Frame();
    ASSERT_LT(++frames, 200 * 60);
  }
  // The clock now stands 30 + 151 = 181 s past the reference: one period is paid out as a point
  // and 1 s of the next is gone, leaving 179 s, or 02:59.
  EXPECT_NEAR(context.time().time, 151, 0.05);
  EXPECT_EQ(Countdown(), "02:59");
  EXPECT_EQ(panel->nowpowertext->text(), "41");
  EXPECT_EQ(money.GetPowerNum(), 41);
  EXPECT_EQ(money.GetPowerTime(), reference.AddSeconds(180).ToString()) << "the next period counts from 10:03";
}

TEST_F(PowerPanel, TheCountdownTicksOncePerSecondOfFrameTime) {
  Open(40, 30);
  // 61 frames rather than 60, since summed float steps of 1/60 may fall just short of a full
  // second. With the 1800 frames below, 31 s pass and 150 - 31 = 119 s remain, or 01:59.
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_EQ(Countdown(), "02:29");
  for (int i = 0; i < 30 * 60; ++i) Frame();
  EXPECT_EQ(Countdown(), "01:59") << "past a whole minute the seconds start again at 59";
}

TEST_F(PowerPanel, ARefreshThatReachesTheCapStoresItAndHidesTheCountdown) {
  // 420 s hold two whole periods, so 48 + 2 lands exactly on the cap.
  Open(48, 7 * 60);
  EXPECT_EQ(panel->nowpowertext->text(), "50");
  EXPECT_EQ(money.GetPowerNum(), 50);
  EXPECT_FALSE(CountdownShown());
  EXPECT_EQ(money.GetPowerTime(), reference.ToString()) << "at the cap the reference time stays";
}

TEST_F(PowerPanel, AtOrAboveTheCapThePanelShowsTheStoredStaminaAndChangesNothing) {
  // Ten minutes would be worth three points, yet neither value may move: 50 gains nothing and 65
  // is not cut down to the cap.
  for (int32_t power : {50, 65}) {
    Open(power, 10 * 60);
    EXPECT_EQ(panel->nowpowertext->text(), std::to_string(power));
    EXPECT_EQ(money.GetPowerNum(), power);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(money.GetPowerTime(), reference.ToString());
  }
}

TEST_F(PowerPanel, CountdownLabelsAlwaysHaveTwoDigits) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "00"}, {9, "09"}, {10, "10"}, {59, "59"}};
  for (const auto& c : cases) {
    // The fields are set by hand, so ReshNum is tested as pure formatting, without clock or stored
    // values.
    panel->nowminutes = c.value;
    panel->nowsecond = c.value;
    panel->ReshNum();
    EXPECT_EQ(panel->minutes->text(), c.text);
    EXPECT_EQ(panel->seconds->text(), c.text);
  }
}

// Saves the game never writes, met before the start-up check had a chance: the panel still
// shows a stamina from 0 to the cap and a countdown of two digits and two digits.
TEST_F(PowerPanel, AbsurdStoredValuesGiveASensiblePanel) {
  const struct {
    int32_t power;
    DateTime reference;
  } cases[] = {{40, DateTime::FromCivil(9999, 1, 1)},
               {INT32_MIN, DateTime::FromCivil(9999, 1, 1)},
               {-1, DateTime::FromCivil(2027, 6, 1)},
               {INT32_MIN, DateTime::FromCivil(1, 1, 1)},
               {40, DateTime::FromCivil(-2000000, 1, 1)}};
  for (const auto& c : cases) {
    money.SetPowerNum(c.power);
    money.SetPowerTime(c.reference.ToString());
    clock->Set(reference);
    panel->ComePower();
    SCOPED_TRACE(std::to_string(c.power) + " at " + c.reference.ToString());
    const int32_t shown = std::stoi(panel->nowpowertext->text());
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, MoneyData::kPowerCap);
    EXPECT_EQ(money.GetPowerNum(), shown);
    // A panel at the cap hides the countdown, so its fields are not checked then. The bound of 6
    // minutes below is looser than the three-minute period.
    if (!CountdownShown()) continue;
    EXPECT_GE(panel->nowminutes, 0);
    EXPECT_LE(panel->nowminutes, 6);
    EXPECT_GE(panel->nowsecond, 0);
    EXPECT_LE(panel->nowsecond, 59);
  }
}
