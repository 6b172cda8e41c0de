/*
 * Throws different kinds of exception out of a running frame and checks what the barrier around
 * the frame loop returns, prints, shows and leaves in the save. A behaviour placed in the scene
 * throws in the middle of a store transaction, so one fault exercises both the report and the
 * rollback. The last test needs no game and covers a body that ends normally.
 */
#include "app/fault_barrier.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "app/game_scene.h"
#include "data/data_error.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "progress/money_data.h"
#include "support/game_fixture.h"

namespace {

// Fails on its tenth frame, half-way through changing the save.
class FailingMidWrite : public Behaviour {
 public:
  // Has to be set before the tenth frame, when it is called.
  std::function<void()> fault;

 protected:
  void Update() override {
    if (++frames_ < 10) return;
    Context::Current().store().Transaction([this] {
      // Changes the gold before the fault: without a rollback the save would hold 620 and not 120.
      MoneyData::GetInstance().AddGoldNum(500);
      fault();
    });
  }

 private:
  int frames_ = 0;
};

struct FaultBarrierTest : ::testing::Test {
  GameFixture fx{SANGUO_TEST_DATA_DIR};
  std::ostringstream err;
  std::string shown;

  FaultBarrierTest() { fx.Start(); }

  // Runs 60 frames of the game behind the barrier with `fault` thrown in the tenth.
  int RunWith(std::function<void()> fault) {
    // Written outside the transaction and before the barrier, so this is the amount that must
    // survive.
    MoneyData::GetInstance().AddGoldNum(120);
    fx.scene().Build([&] { fx.scene().CreateObject("failing").AddComponent<FailingMidWrite>().fault = fault; });
    // The body itself returns 0, so a result of 1 can come from the barrier alone.
    return RunBehindFaultBarrier(
        {"running a frame", &fx.game()},
        [&] {
          fx.Frames(60);
          return 0;
        },
        [&](const std::string& report) { shown = report; }, err);
  }
};

}  // namespace

TEST_F(FaultBarrierTest, AFaultInAFrameIsReportedWithWhatWasBeingDoneAndTheSaveKeepsItsLastWrite) {
  const int code = RunWith([] { throw std::out_of_range("no character with id 1015"); });
  EXPECT_EQ(code, 1);
  // The stream gets the program's prefix and a line end; the callback gets the bare report.
  EXPECT_EQ(err.str(),
            "sanguo-td: the game stopped while running a frame (frame 10, level 1, round 0): no character with id "
            "1015\n");
  EXPECT_EQ(shown, "while running a frame (frame 10, level 1, round 0): no character with id 1015");
  EXPECT_EQ(MoneyData::GetInstance().GetGoldNum(), 120) << "the unfinished transaction rolled back";
}

TEST_F(FaultBarrierTest, ADataFaultNamesTheFileAndLine) {
  EXPECT_EQ(RunWith([] { throw DataError("levelmoster.csv", 3, "第3关 has no rounds"); }), 1);
  EXPECT_NE(shown.find(": bad game data: levelmoster.csv:3: 第3关 has no rounds"), std::string::npos) << shown;
}

TEST_F(FaultBarrierTest, AThrowOfAnythingElseIsCaughtToo) {
  // An int carries no message, so the report uses a fixed text.
  EXPECT_EQ(RunWith([] { throw 42; }), 1);
  EXPECT_NE(shown.find("an exception that is not a std::exception"), std::string::npos) << shown;
}

TEST(FaultBarrier, ABodyThatEndsNormallyGivesItsOwnCode) {
  std::ostringstream err;
  // Neither a game nor a callback is needed when nothing is thrown.
  EXPECT_EQ(RunBehindFaultBarrier(
                {"starting the game", nullptr}, [] { return 2; }, nullptr, err),
            2);
  EXPECT_EQ(err.str(), "");
}
