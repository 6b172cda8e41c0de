/*
 * Feeds touch and mouse reports into Input and checks what a frame then reads: the pointer's
 * press, hold and release, and the list of touches with their phases. Reports change the state at
 * once, while EndFrame clears the edges, makes the remaining touches stationary and drops the
 * ended ones. In a scene, Step closes the frame after Update, so reports made before a Step are
 * seen in it. The last test records the reports and replays them into a second Input.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"

namespace {

struct PointerState {
  bool down, held, up;
  int touches;
};

PointerState StateOf(const Input& in) {
  return {in.PointerWentDown(), in.PointerHeld(), in.PointerCameUp(), in.touchCount()};
}

// Has to stand in PointerState's namespace, where EXPECT_EQ finds it by argument-dependent lookup.
bool operator==(const PointerState& a, const PointerState& b) {
  return a.down == b.down && a.held == b.held && a.up == b.up && a.touches == b.touches;
}

// Records what each frame's Update saw of the scene's input.
struct InputWatcher : Behaviour {
  std::vector<PointerState> seen;
  void Update() override { seen.push_back(StateOf(scene().input())); }
};

}  // namespace

TEST(Input, ThePressEdgesLastOneSceneFrame) {
  FrameTime time;
  Scene scene(time);
  auto& watcher = scene.CreateObject("watcher").AddComponent<InputWatcher>();
  scene.input().PointerDown({10, 20});
  scene.Step(0.1f);
  scene.Step(0.1f);
  scene.input().PointerUp({10, 20});
  scene.Step(0.1f);
  scene.Step(0.1f);
  // The release frame still counts its touch; the count falls to 0 one frame later.
  const std::vector<PointerState> expected{
      {true, true, false, 1}, {false, true, false, 1}, {false, false, true, 1}, {false, false, false, 0}};
  ASSERT_EQ(watcher.seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(watcher.seen[i] == expected[i]) << "frame " << i;
}

TEST(Input, ATouchGoesThroughItsPhasesAndIsCountedInTheFrameItEnds) {
  Input in;
  struct Step {
    enum { Down, Move, Up, None } what;
    TouchPhase phase;
  };
  const std::vector<Step> steps{{Step::Down, TouchPhase::Began}, {Step::None, TouchPhase::Stationary},
                                {Step::Move, TouchPhase::Moved}, {Step::None, TouchPhase::Stationary},
                                {Step::Move, TouchPhase::Moved}, {Step::Up, TouchPhase::Ended}};
  Vec2 at{100, 200};
  for (size_t i = 0; i < steps.size(); ++i) {
    at = at + Vec2{5, 0};
    if (steps[i].what == Step::Down) in.TouchDown(7, at);
    if (steps[i].what == Step::Move) in.TouchMove(7, at);
    if (steps[i].what == Step::Up) in.TouchUp(7, at);
    ASSERT_EQ(in.touchCount(), 1) << i;
    EXPECT_EQ(in.touch(0).phase, steps[i].phase) << i;
    EXPECT_EQ(in.touch(0).fingerId, 7);
    // The variable at also advances in frames without a report, so position is compared only after
    // one: in the second frame it is at x 110 while the touch was last reported at 105.
    if (steps[i].what != Step::None) {
      EXPECT_EQ(in.touch(0).position, at) << i;
    }
    in.EndFrame();
  }
  EXPECT_EQ(in.touchCount(), 0);
}

// Began outranks Moved, so code looking for new touches still finds one that moved at once; its
// position is the latest.
TEST(Input, ATouchThatBeganStaysBeganWhenItMovesInTheSameFrame) {
  Input in;
  in.TouchDown(1, {0, 0});
  in.TouchMove(1, {30, 0});
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, (Vec2{30, 0}));
  EXPECT_EQ(in.pointerPosition(), (Vec2{30, 0}));
}

TEST(Input, ThePointerIsDownFromTheFirstFingerToTheLast) {
  Input in;
  in.TouchDown(0, {100, 100});
  EXPECT_TRUE(in.PointerWentDown());
  in.EndFrame();
  in.TouchDown(1, {300, 100});
  // A second finger makes no new press edge, though its own touch begins, and the pointer stays
  // with the first.
  EXPECT_FALSE(in.PointerWentDown());
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  EXPECT_EQ(in.pointerPosition(), (Vec2{100, 100}));
  in.EndFrame();
  // The first finger leaves: the pointer stays down and moves under the finger still there.
  in.TouchUp(0, {110, 100});
  EXPECT_FALSE(in.PointerCameUp());
  EXPECT_TRUE(in.PointerHeld());
  // The lifted finger is listed until EndFrame, then finger 1 moves from index 1 to 0: follow a
  // touch by fingerId, not by index.
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.pointerPosition(), (Vec2{300, 100}));
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 1);
  in.TouchUp(1, {320, 90});
  EXPECT_TRUE(in.PointerCameUp());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.pointerPosition(), (Vec2{320, 90}));
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
  // With no touch left the pointer keeps its last position.
  EXPECT_EQ(in.pointerPosition(), (Vec2{320, 90}));
}

TEST(Input, TheMouseButtonIsOneFingerAndAMoveWithoutItOnlyMovesThePointer) {
  Input in;
  in.PointerMove({40, 50});
  EXPECT_EQ(in.pointerPosition(), (Vec2{40, 50}));
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.PointerHeld());
  in.PointerDown({40, 50});
  // Without this the touch would still be in the frame it began in, and its phase would stay
  // Began.
  in.EndFrame();
  in.PointerMove({70, 50});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, Input::kMouseId);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.pointerPosition(), (Vec2{70, 50}));
}

TEST(Input, APressAndReleaseWithinOneFrameShowsBothEdgesButIsNotHeld) {
  Input in;
  in.PointerDown({5, 5});
  in.PointerUp({6, 5});
  // Both edges last until the frame ends, so a quick tap is not lost. Ended replaces Began, which
  // a move does not.
  EXPECT_TRUE(StateOf(in) == (PointerState{true, false, true, 1}));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(Input, ACancelledTouchEndsWhereItWasAndReleasesThePointer) {
  Input in;
  in.TouchDown(3, {10, 10});
  in.TouchMove(3, {15, 12});
  in.EndFrame();
  // A cancel carries no position, so the touch keeps its last one. The pointer still reports a
  // release; only the phase tells it from a lifted finger.
  in.TouchCancel(3);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.touch(0).position, (Vec2{15, 12}));
  EXPECT_TRUE(in.PointerCameUp());
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
  // Reports for a finger that is not down change nothing.
  in.TouchUp(3, {0, 0});
  in.TouchMove(3, {0, 0});
  EXPECT_TRUE(StateOf(in) == (PointerState{false, false, false, 0}));
}

TEST(Input, AFingerReportedDownTwiceHasOnlyMoved) {
  Input in;
  in.TouchDown(2, {10, 10});
  in.EndFrame();
  in.TouchDown(2, {40, 10});
  // Finger 2 is already listed, so the repeated down makes no press edge.
  EXPECT_FALSE(in.PointerWentDown());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
}

namespace {
// A recording of the feeding calls, played into a fresh input, leaves it in the same state.
TEST(Input, TheObserverHearsEachFeedingCallOnceAndItsEventsReplayTheSameState) {
  Input live;
  std::vector<InputEvent> heard;
  live.SetObserver([&heard](const InputEvent& e) { heard.push_back(e); });
  live.SetScreenSize(540, 960);
  live.SetScreenSize(540, 960);  // the window reports its size every frame: only a change is heard
  live.PointerMove({10, 20});
  live.PointerDown({10, 20});
  live.PointerMove({30, 40});
  live.TouchDown(3, {100, 100});
  live.TouchDown(3, {110, 100});  // reported down twice: only a move inside, heard once
  live.TouchCancel(3);
  live.PointerUp({35, 45});
  using K = InputEvent::Kind;
  // Nine calls make eight events. The mouse button is heard as a touch with id -1, a screen size
  // travels in the position field, and a cancel has an empty position.
  const std::vector<InputEvent> expected = {
      {K::ScreenSize, 0, {540, 960}}, {K::PointerMove, Input::kMouseId, {10, 20}},
      {K::TouchDown, -1, {10, 20}},   {K::PointerMove, Input::kMouseId, {30, 40}},
      {K::TouchDown, 3, {100, 100}},  {K::TouchDown, 3, {110, 100}},
      {K::TouchCancel, 3, {}},        {K::TouchUp, -1, {35, 45}},
  };
  EXPECT_EQ(heard, expected);
  Input replayed;
  for (const InputEvent& e : heard) replayed.Apply(e);
  // No frame was ended, so both inputs still hold the press, the release and two finished touches.
  EXPECT_EQ(StateOf(replayed), StateOf(live));
  EXPECT_EQ(replayed.pointerPosition(), live.pointerPosition());
  EXPECT_EQ(replayed.screenWidth(), 540);
  ASSERT_EQ(replayed.touchCount(), live.touchCount());
  for (int i = 0; i < live.touchCount(); ++i) {
    EXPECT_EQ(replayed.touch(i).fingerId, live.touch(i).fingerId);
    EXPECT_EQ(replayed.touch(i).phase, live.touch(i).phase);
    EXPECT_EQ(replayed.touch(i).position, live.touch(i).position);
  }
}
}  // namespace
