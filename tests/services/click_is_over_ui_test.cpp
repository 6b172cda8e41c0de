/*
 * Checks which interface element lies under a position and whether a finger went down on one.
 * Positions can be asked of a whole scene or of one canvas and give the topmost object or null,
 * while a finger is asked by its id. Fingers need a scene step after each input event before the
 * query is made.
 */
#include "services/click_is_over_ui.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "support/ui_fixture.h"

namespace {

struct ClickIsOverUITest : UiFixture {
  Context context;
  ContextScope scope{context};
  ClickIsOverUI& query = ClickIsOverUI::GetInstance();

  // Gives a name even for a miss, so that a failed comparison stays readable and null is never
  // followed.
  std::string Over(Vec2 at) {
    GameObject* hit = query.IsPointerOverUIObject(scene, at);
    return hit ? hit->name : "(none)";
  }
};

TEST_F(ClickIsOverUITest, ThePositionOverNothingGivesNone) {
  Picture("panel", {0, 0}, {200, 200});
  EXPECT_EQ(Over({10, 10}), "(none)");
  EXPECT_EQ(query.IsPointerOverUIObject(canvas, {10, 10}), nullptr);
}

TEST_F(ClickIsOverUITest, OverlappingElementsGiveTheTopmost) {
  GameObject& below = Picture("below", {0, 0}, {400, 400});
  Picture("above", {50, 0}, {200, 200});
  Picture("child", {0, 0}, {100, 100}, &below);  // drawn before "above": under it
  // x = 590 lies inside both "below" and "above", while x = 390 is left of "above" and meets
  // "below" alone.
  EXPECT_EQ(Over({540 + 50, 960}), "above");
  EXPECT_EQ(Over({540 - 150, 960}), "below");
  EXPECT_EQ(query.IsPointerOverUIObject(canvas, {540 + 50, 960})->name, "above");
}

TEST_F(ClickIsOverUITest, ALaterCanvasLiesOverAnEarlierOne) {
  Picture("first", {0, 0}, {400, 400});
  GameObject& overlay = scene.CreateObject("Overlay");
  overlay.AddComponent<Canvas>();
  GameObject& top = scene.CreateObject("second", &overlay);
  top.AddComponent<RectTransform>().SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  top.AddComponent<Image>();
  EXPECT_EQ(Over({540, 960}), "second");
  // 150 to the right is outside the 100-wide "second" but still within the 400-wide "first".
  EXPECT_EQ(Over({540 + 150, 960}), "first");
  // A hidden canvas no longer covers what lies beneath it.
  overlay.SetActive(false);
  EXPECT_EQ(Over({540, 960}), "first");
}

TEST_F(ClickIsOverUITest, AFingerIsOverTheInterfaceWhenItWentDownOnIt) {
  Picture("panel", {0, 0}, {200, 200});
  scene.input().TouchDown(0, {540, 960});
  // This finger lands clear of the panel, and finger 2 is never put down, so both must give false
  // for different reasons.
  scene.input().TouchDown(1, {10, 10});
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(query.IsPointerOverUIObject(scene, 0));
  EXPECT_FALSE(query.IsPointerOverUIObject(scene, 1));
  EXPECT_FALSE(query.IsPointerOverUIObject(scene, 2)) << "not down";
  scene.input().TouchMove(0, {10, 10});
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(query.IsPointerOverUIObject(scene, 0)) << "where it went down counts";
  // Lifting the finger ends its claim on the panel, checked two frames later.
  scene.input().TouchUp(0, {10, 10});
  scene.Step(1.0f / 60.0f);
  scene.Step(1.0f / 60.0f);
  EXPECT_FALSE(query.IsPointerOverUIObject(scene, 0));
}

}  // namespace
