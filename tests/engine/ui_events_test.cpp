/*
 * Drives presses through the scene's input and checks when a button counts one and when the
 * interface owns the pointer. The fixture's button adds to `presses`, and the watcher notes what
 * `UiEvents` says while updates run. Input queued between frames takes effect at the next
 * `Frame()`, so tests step the scene before they look. The button covers x 440..640 and y
 * 910..1010, with `middle` at its centre.
 */
#include "engine/ui_events.h"

#include <gtest/gtest.h>

#include "support/ui_fixture.h"

namespace {

// A button in the middle of a 1080 x 1920 screen, counting its presses, and a behaviour that
// writes down whether the interface had the press when the behaviours' update ran.
struct Watcher : Behaviour {
  // Sticky: once an update has seen the press on the interface it stays true, so a test that wants
  // a fresh answer resets it first.
  bool sawOnUi = false;
  void Update() override { sawOnUi = sawOnUi || UiEvents::Of(scene()).PointerOnUi(); }
};

struct UiEventsTest : UiFixture {
  GameObject& button = Picture("button", {0, 0}, {200, 100});
  int presses = 0;
  Watcher& watcher = scene.CreateObject("watcher").AddComponent<Watcher>();
  const Vec2 middle{540, 960};

  void SetUp() override {
    button.AddComponent<Button>().AddListener([this] { ++presses; });
  }
  void Frame() { scene.Step(1.0f / 60.0f); }
  // Down at `from`, a frame at each of `moves`, up at the last place.
  void Press(Vec2 from, std::initializer_list<Vec2> moves = {}) {
    // Going down and coming up each get a frame of their own, unlike a tap whose two ends arrive
    // in the same step.
    scene.input().PointerDown(from);
    Frame();
    Vec2 at = from;
    for (Vec2 m : moves) {
      at = m;
      scene.input().PointerMove(at);
      Frame();
    }
    scene.input().PointerUp(at);
    Frame();
  }
};

TEST_F(UiEventsTest, AButtonIsPressedOnReleaseOverTheButtonItWentDownOn) {
  scene.input().PointerDown(middle);
  Frame();
  EXPECT_EQ(presses, 0) << "going down is not a press";
  scene.input().PointerUp(middle);
  Frame();
  EXPECT_EQ(presses, 1);
  Frame();
  EXPECT_EQ(presses, 1) << "one tap, one press";
}

// Both ends of the tap are queued before the step, so neither may overwrite the other.
TEST_F(UiEventsTest, ATapWithinOneFramePressesToo) {
  scene.input().PointerDown(middle);
  scene.input().PointerUp(middle);
  Frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(UiEventsTest, LeavingTheButtonOrArrivingOnItPressesNothing) {
  Press(middle, {{540, 1200}});
  Press({540, 1200}, {middle});
  EXPECT_EQ(presses, 0);
}

TEST_F(UiEventsTest, APressThatMovedPastTheThresholdIsADragNotATap) {
  Press(middle, {{540 + 15, 960}});
  EXPECT_EQ(presses, 1) << "15 pixels is still a tap";
  // x 570 is still over the button, so distance alone cancels the press, and coming back does not
  // restore it.
  Press(middle, {{540 + 30, 960}, middle});
  EXPECT_EQ(presses, 1) << "out past 20 pixels and back is a drag";
}

TEST_F(UiEventsTest, APressOnTheInterfaceIsItsFromDownToUpAndSeenBeforeTheUpdates) {
  scene.input().PointerDown(middle);
  Frame();
  EXPECT_TRUE(watcher.sawOnUi);
  scene.input().PointerMove({10, 10});
  Frame();
  EXPECT_TRUE(UiEvents::Of(scene).PointerOnUi()) << "it went down on the interface";
  scene.input().PointerUp({10, 10});
  Frame();
  EXPECT_TRUE(UiEvents::Of(scene).PointerOnUi()) << "the frame it comes up too";
  Frame();
  EXPECT_FALSE(UiEvents::Of(scene).PointerOnUi());
  watcher.sawOnUi = false;
  Press({10, 10});
  EXPECT_FALSE(watcher.sawOnUi) << "a press off the interface is the battlefield's";
}

TEST_F(UiEventsTest, AModalBackdropOverTheButtonTakesTheTap) {
  GameObject& modal = Box("modal", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1080, 1920}).gameObject();
  modal.AddComponent<Image>();
  // Offset -400 from the modal's centre puts this button at y 560, clear of the one underneath.
  GameObject& ok = Picture("ok", {0, -400}, {200, 100}, &modal);
  int oks = 0;
  ok.AddComponent<Button>().AddListener([&] { ++oks; });
  Press(middle);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(UiEvents::Of(scene).PointerOnUi());
  Press({540, 560});
  EXPECT_EQ(oks, 1);
  // With the backdrop hidden, the same tap reaches the button again.
  modal.SetActive(false);
  Press(middle);
  EXPECT_EQ(presses, 1);
}

TEST_F(UiEventsTest, APictureInsideAButtonPressesTheButtonAndADisabledOneTakesTheTapForNothing) {
  Picture("icon", {0, 0}, {50, 50}, &button);
  Press(middle);
  EXPECT_EQ(presses, 1);
  button.GetComponent<Button>()->interactable = false;
  Press(middle);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(UiEvents::Of(scene).PointerOnUi());
}

TEST_F(UiEventsTest, AButtonThatDisappearsBeforeTheReleaseIsNotPressed) {
  scene.input().PointerDown(middle);
  Frame();
  button.SetActive(false);
  scene.input().PointerUp(middle);
  Frame();
  // Shown again and stepped once more, to prove the release was not kept for later.
  button.SetActive(true);
  Frame();
  EXPECT_EQ(presses, 0);
}

}  // namespace
