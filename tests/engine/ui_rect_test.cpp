/*
 * Checks where rectangles land when they are placed by anchor, pivot, offset and size, and how the
 * canvas scales to its screen. Tests place a Box through the fixture, change it or the canvas,
 * then compare WorldRect, given as left, bottom, width and height with y upwards, with fixed
 * numbers. Those numbers rest on a canvas of 1080 x 1920 units at scale 1 until a test sets
 * another screen size.
 */
#include "engine/ui_rect.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/ui_fixture.h"

namespace {

// The lower left corner in want is anchor times canvas size, plus pos, minus pivot times size. For
// "centred, moved" that is 540 + 30 - 100 = 470 across and 960 - 40 - 50 = 870 up.
struct AnchorCase {
  const char* what;
  Vec2 anchor, pivot, pos, size;
  Rect want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in AnchorCase's namespace;
// a failing case then prints its name instead of raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }

struct AnchorArithmetic : UiFixture, ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorArithmetic, PlacesTheRectangleInCanvasUnits) {
  const AnchorCase& c = GetParam();
  RectTransform& rect = Box("box", nullptr, c.anchor, c.pivot, c.pos, c.size);
  ExpectRect(rect.WorldRect(), c.want);
  EXPECT_NEAR(rect.anchoredPosition().x, c.pos.x, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, c.pos.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorArithmetic,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        AnchorCase{"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}, {470, 870, 200, 100}},
        AnchorCase{"lower left", {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        AnchorCase{"upper right", {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}},
        AnchorCase{"top centre, bottom pivot", {0.5f, 1}, {0.5f, 0}, {0, -300}, {200, 100}, {440, 1620, 200, 100}},
        AnchorCase{"pivot off centre", {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {200, 100}, {490, 885, 200, 100}}));

TEST_F(UiFixture, StretchedPanelKeepsItsInsetsForAnyPivot) {
  for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 1}, Vec2{1, 0}}) {
    RectTransform& panel = Box("panel", nullptr, {0.5f, 0.5f}, pivot, {0, 0}, {1, 1});
    // The bottom inset becomes the rectangle's y, and the 1 x 1 size from Box is replaced: 1080 -
    // 10 - 20 = 1050 wide, 1920 - 30 - 40 = 1850 high.
    panel.Stretch({.left = 10, .right = 20, .top = 30, .bottom = 40});
    ExpectRect(panel.WorldRect(), {10, 40, 1050, 1850});
    EXPECT_NEAR(panel.Size().x, 1050, 1e-3f);
  }
}

TEST_F(UiFixture, SpreadAnchorsAddTheParentsSpan) {
  RectTransform& bar = Box("bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 0});
  bar.SetAnchors({0, 0.5f}, {1, 0.5f});
  // The size delta is added to the span between the anchors: 1080 - 100 = 980 wide, and 0 + 80 =
  // 80 high because both anchors share one height.
  bar.SetSizeDelta({-100, 80});
  EXPECT_EQ(bar.anchoredPosition(), (Vec2{0, 30}));
  ExpectRect(bar.WorldRect(), {50, 950, 980, 80});
}

TEST_F(UiFixture, ChildFollowsItsParentsPositionAndScale) {
  RectTransform& parent = Box("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
  // Scaling works about the parent's pivot at (640, 960), so 400 x 400 covers 200 x 200 from (540,
  // 860). The child hangs from the upper left corner (540, 1060) and inherits the scale.
  parent.gameObject().SetLocalScale({0.5f, 0.5f, 1});
  RectTransform& child = Box("child", &parent.gameObject(), {0, 1}, {0, 1}, {0, 0}, {100, 50});
  ExpectRect(parent.WorldRect(), {540, 860, 200, 200});
  ExpectRect(child.WorldRect(), {540, 1035, 50, 25});
  // Its world position is in screen pixels, the space a whole-canvas fit works in.
  EXPECT_NEAR(child.gameObject().position().x, 540, 1e-3f);
  EXPECT_NEAR(child.gameObject().position().y, 1060, 1e-3f);
}

TEST_F(UiFixture, MovingTheObjectMovesTheRectangle) {
  RectTransform& list = Box("list", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0}, {900, 200});
  RectTransform& entry = Box("entry", &list.gameObject(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {200, 200});
  // A scroll, written as the game writes it.
  const Vec3 at = list.gameObject().localPosition();
  list.gameObject().SetLocalPosition({-360, at.y, at.z});
  ExpectRect(entry.WorldRect(), {-340, 860, 200, 200});
  EXPECT_NEAR(list.anchoredPosition().x, -360, 1e-3f);
  // The list's left edge is now at -360, so a world x of 100 reads back as 100 + 360 = 460 from
  // the entry's anchor.
  entry.gameObject().SetPosition({100, 960, 0});
  EXPECT_NEAR(entry.anchoredPosition().x, 460, 1e-3f);
}

TEST_F(UiFixture, ResizingAParentKeepsChildrenOnTheirAnchors) {
  RectTransform& panel = Box("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  RectTransform& close = Box("close", &panel.gameObject(), {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  panel.SetSizeDelta({600, 800});
  ExpectRect(close.WorldRect(), {1080 / 2.0f + 300 - 60, 1920 / 2.0f + 400 - 60, 50, 50});
  panel.SetPivot({0, 0});  // the panel moves; the button stays in its corner
  ExpectRect(panel.WorldRect(), {540, 960, 600, 800});
  ExpectRect(close.WorldRect(), {540 + 600 - 60, 960 + 800 - 60, 50, 50});
}

TEST_F(UiFixture, NewScreenSizeKeepsTopAnchoredPanelsAtTheTop) {
  RectTransform& top = Box("top", nullptr, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1080, 200});
  canvas.SetScreenSize({1080, 2400});
  ExpectRect(top.WorldRect(), {0, 2400 - 220, 1080, 200});
}

// Match 0 takes the width ratio to 1080 and match 1 the height ratio to 1920. Between them the
// logarithms are blended: 2160 x 1920 has ratios 2 and 1, so halfway gives the square root of 2,
// not 1.5. The canvas size is the screen divided by the scale, 2160 / 1.41421 = 1527.35.
struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
  Vec2 size;
};

struct CanvasScale : UiFixture, ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FollowsWidthHeightOrALogBlend) {
  const ScaleCase& c = GetParam();
  canvas.SetMatchWidthOrHeight(c.match);
  canvas.SetScreenSize(c.screen);
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas.size().x, c.size.x, 0.05f);
  EXPECT_NEAR(canvas.size().y, c.size.y, 0.05f);
  EXPECT_NEAR(root.localScale().x, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0, 1, {1080, 1920}},
                                           ScaleCase{{540, 960}, 0, 0.5f, {1080, 1920}},
                                           ScaleCase{{540, 960}, 1, 0.5f, {1080, 1920}},
                                           ScaleCase{{1080, 2400}, 0, 1, {1080, 2400}},
                                           ScaleCase{{1080, 2400}, 1, 1.25f, {864, 1920}},
                                           ScaleCase{{2160, 1920}, 0.5f, 1.41421f, {1527.35f, 1357.65f}},
                                           ScaleCase{{1920, 1080}, 1, 0.5625f, {3413.33f, 1920}}));

TEST_F(UiFixture, ConstantPixelSizeIgnoresTheReference) {
  canvas.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  canvas.SetScreenSize({720, 1280});
  EXPECT_EQ(canvas.scaleFactor(), 1);
  EXPECT_EQ(canvas.size(), (Vec2{720, 1280}));
}

TEST_F(UiFixture, ScreenPointsConvertToCanvasPointsAndBack) {
  canvas.SetScreenSize({540, 960});
  // At scale 0.5 one screen pixel is two canvas units, and y is not flipped: 100 pixels up becomes
  // 200 units up.
  const Vec2 p = canvas.ScreenToCanvas({270, 100});
  EXPECT_NEAR(p.x, 540, 1e-3f);
  EXPECT_NEAR(p.y, 200, 1e-3f);
  const Vec2 back = canvas.CanvasToScreen(p);
  EXPECT_NEAR(back.x, 270, 1e-3f);
  EXPECT_NEAR(back.y, 100, 1e-3f);
  // A 200 x 100 box in the canvas's centre covers screen pixels 220..320 across.
  Picture("box", {0, 0}, {200, 100});
  EXPECT_EQ(PickAt({221, 480}), "box");
  EXPECT_EQ(PickAt({319, 480}), "box");
  EXPECT_EQ(PickAt({321, 480}), "(none)");
}

}  // namespace
