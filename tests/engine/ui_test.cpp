/*
 * Checks which element a touch reaches and which elements are drawn, along with button clicks and
 * the store of kept path strings. Elements are walked parent first and siblings in order, so the
 * last one drawn under a point wins the pick, while masks, inactive objects and touch settings
 * take candidates away. PickAt takes screen pixels and ForEachVisible reports rectangles in canvas
 * units. One test compares UiPick with PlainPick, a direct walk over the same tree, at a grid of
 * points.
 */
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/ui_fixture.h"

namespace {

TEST_F(UiFixture, PickLaysOutFirstAndNestedGroupsFollowTheirCells) {
  RectTransform& gridRect = Box("grid", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 200});
  auto& grid = gridRect.gameObject().AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
  // The cells span x 0..200 and 200..400, so "left" grows from 10 x 10 to fill the first. The
  // column in "right" pushes its dot to the lower right of its own box, which puts it at x
  // 380..400 once the grid has sized that box; laid out earlier, it would align inside a box 10
  // wide.
  grid.cellSize = {200, 200};
  RectTransform& left = Box("left", &gridRect.gameObject(), {0, 0}, {0, 0}, {}, {10, 10});
  RectTransform& right = Box("right", &gridRect.gameObject(), {0, 0}, {0, 0}, {}, {10, 10});
  right.gameObject().AddComponent<LayoutGroup>(LayoutGroup::Kind::Column).childAlignment = {1, 0};
  left.gameObject().AddComponent<Image>();
  Box("dot", &right.gameObject(), {0, 0}, {0, 0}, {}, {20, 20}).gameObject().AddComponent<Image>();
  // No Layout() call: the pick does it, the grid first so the column knows its cell.
  EXPECT_EQ(PickAt({100, 100}), "left");
  EXPECT_EQ(PickAt({390, 10}), "dot");
  EXPECT_EQ(PickAt({210, 10}), "(none)");
}

TEST_F(UiFixture, PickReturnsTheTopmostElement) {
  GameObject& back = Picture("back", {0, 0}, {600, 600});
  Picture("front", {100, 0}, {200, 200});
  Picture("onBack", {-100, 0}, {200, 200}, &back);  // drawn after back, before front
  EXPECT_EQ(PickAt({640, 960}), "front");
  EXPECT_EQ(PickAt({440, 960}), "onBack");
  EXPECT_EQ(PickAt({540, 1200}), "back");
  EXPECT_EQ(PickAt({10, 10}), "(none)");
  EXPECT_FALSE(IsPointerOverUi(canvas, {10, 10}));
  EXPECT_TRUE(IsPointerOverUi(canvas, {540, 1200}));
}

// Takes the stack at the canvas centre apart from the top, one reason at a time: inactive object,
// image that is no target, disabled image, inactive parent, destroyed object, inactive root.
TEST_F(UiFixture, PickSkipsWhatIsNotShownOrTakesNoTouches) {
  GameObject& back = Picture("back", {0, 0}, {600, 600});
  GameObject& panel = Picture("panel", {0, 0}, {400, 400});
  GameObject& inPanel = Picture("inPanel", {0, 0}, {100, 100}, &panel);
  GameObject& front = Picture("front", {0, 0}, {50, 50});
  const Vec2 centre{540, 960};
  EXPECT_EQ(PickAt(centre), "front");
  front.SetActive(false);
  EXPECT_EQ(PickAt(centre), "inPanel");
  inPanel.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(PickAt(centre), "panel");
  panel.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(PickAt(centre), "back");
  inPanel.GetComponent<Image>()->raycastTarget = true;
  panel.SetActive(false);  // hides its child with it
  EXPECT_EQ(PickAt(centre), "back");
  scene.Destroy(back);
  EXPECT_EQ(PickAt(centre), "(none)");
  // With the panel on again, inPanel is an active target at the centre, so the empty result comes
  // from the hidden root alone.
  root.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(PickAt(centre), "(none)");
}

TEST_F(UiFixture, LabelsLetTouchesThroughUnlessTheyAreTargets) {
  GameObject& button = Box("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100}).gameObject();
  button.AddComponent<Button>();
  GameObject& caption = Box("caption", &button, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100}).gameObject();
  Label& label = caption.AddComponent<Label>();
  label.SetText("开始");
  // The caption covers the whole button and is drawn after it, yet a label is no target by
  // default. The button is found without an Image of its own.
  EXPECT_EQ(PickAt({540, 960}), "button");
  label.raycastTarget = true;
  EXPECT_EQ(PickAt({540, 960}), "caption");
}

TEST_F(UiFixture, DisabledButtonStillBlocksButDoesNothing) {
  GameObject& under = Picture("under", {0, 0}, {400, 400});
  GameObject& object = Box("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100}).gameObject();
  Button& button = object.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  button.interactable = false;
  EXPECT_EQ(PickAt({540, 960}), "button");
  // Click reports whether the button accepted the click, so it is false both when not interactable
  // and when the object is inactive.
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  object.SetActive(false);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(PickAt({540, 960}), "under");
  under.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ButtonListenersRunInOrderAndCanBeCleared) {
  Button& button = Box("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10}).gameObject().AddComponent<Button>();
  Names calls;
  button.AddListener([&] { calls.push_back("first"); });
  // A panel rebuilding its buttons from inside a click: the running listener (and what it holds)
  // must outlive the clearing.
  const std::string second = "second, a name long enough to live on the heap";
  // The click under way still reaches "third" after the list is cleared, and "new" waits for the
  // next click. The captured string is read after the clearing, which is the moment a listener
  // destroyed too early would show.
  button.AddListener([&calls, &button, second] {
    button.RemoveAllListeners();
    button.AddListener([&] { calls.push_back("new"); });
    calls.push_back(second);
  });
  button.AddListener([&] { calls.push_back("third"); });
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (Names{"first", second, "third"}));
  button.Click();
  EXPECT_EQ(calls, (Names{"first", second, "third", "new"}));
  button.RemoveAllListeners();
  // An accepted click returns true even with no listeners left to run.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(UiFixture, MaskClipsPickAndDrawing) {
  RectTransform& view = Box("view", nullptr, {0, 0}, {0, 0}, {100, 100}, {460, 200});
  view.gameObject().AddComponent<RectMask>();
  RectTransform& list = Box("list", &view.gameObject(), {0, 0}, {0, 0}, {0, 0}, {1150, 200});
  auto& row = list.gameObject().AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
  row.spacing = {30, 0};
  for (const char* name : {"0", "1", "2"})
    Box(name, &list.gameObject(), {0, 0}, {0, 0}, {}, {200, 200}).gameObject().AddComponent<Image>();
  // Entry 2 lies at x 460..660 of the list: past the view's right edge.
  EXPECT_EQ(PickAt({150, 150}), "0");
  // The view covers x 100..560 of the canvas, so 570 lies inside entry 2 but outside the mask.
  // That entry starts exactly at the view's right edge, 100 + 460, and is left out of the drawing
  // too.
  EXPECT_EQ(PickAt({100 + 470, 150}), "(none)");
  Names drawn;
  ForEachVisible(canvas, [&](GameObject& o, const Rect&) { drawn.push_back(o.name); });
  EXPECT_EQ(drawn, (Names{"0", "1"}));
  ExpectRect(UiClipRect(*list.gameObject().Find("1")), {100, 100, 460, 200});
  // A mask clips what lies below it, not its own object, and no other mask stands above the view.
  EXPECT_EQ(UiClipRect(view.gameObject()), Rect::Everything());
  const Vec3 at = list.gameObject().localPosition();
  // Entry 2 now starts at the view's left edge, so canvas x 150 is 510 in the list, inside
  // 460..660.
  list.gameObject().SetLocalPosition({-460, at.y, at.z});  // scrolled to the end
  EXPECT_EQ(PickAt({150, 150}), "2");
}

TEST_F(UiFixture, ForEachVisibleGoesInDrawOrderWithRects) {
  GameObject& panel = Picture("panel", {0, 0}, {400, 400});
  Box("title", &panel, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 50})
      .gameObject()
      .AddComponent<Label>()
      .SetText("选择普通塔");
  Box("plain", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});  // nothing to draw
  Picture("hidden", {0, 0}, {10, 10}, &panel).SetActive(false);
  Picture("icon", {0, 0}, {64, 64}, &panel).GetComponent<Image>()->SetSprite("Texture/genericon/1001");
  Picture("popping", {0, 0}, {64, 64}).SetLocalScale({0, 0, 1});  // nothing to see at scale 0
  Picture("top", {0, 0}, {20, 20});
  Names drawn;
  std::vector<Rect> rects;
  ForEachVisible(canvas, [&](GameObject& o, const Rect& r) {
    drawn.push_back(o.name);
    rects.push_back(r);
  });
  EXPECT_EQ(drawn, (Names{"panel", "title", "icon", "top"}));
  ASSERT_EQ(rects.size(), 4u);
  // The panel covers y 760..1160, so a title 50 high hung from its upper edge starts at 1110.
  ExpectRect(rects[1], {340, 1110, 400, 50});
  ExpectRect(rects[2], {508, 928, 64, 64});
}

// A closed panel still animating away is drawn where it is, with what is shown inside it, but a
// touch goes through it to whatever lies below.
TEST_F(UiFixture, HiddenElementsDrawnWhileHiddenAreDrawnButNeverTouched) {
  Picture("back", {0, 0}, {600, 600});
  GameObject& closing = Picture("closing", {0, 0}, {400, 400});
  Picture("inside", {0, 0}, {100, 100}, &closing);
  Picture("hiddenInside", {0, 0}, {50, 50}, &closing).SetActive(false);
  closing.SetActive(false);
  closing.GetComponent<RectTransform>()->drawnWhileHidden = true;
  auto drawn = [&] {
    Names names;
    ForEachVisible(canvas, [&](GameObject& o, const Rect&) { names.push_back(o.name); });
    return names;
  };
  // The flag on the panel also lets its active child through, but hiddenInside is switched off
  // itself and stays out.
  EXPECT_EQ(drawn(), (Names{"back", "closing", "inside"}));
  EXPECT_EQ(PickAt({540, 960}), "back");
  closing.GetComponent<RectTransform>()->drawnWhileHidden = false;
  EXPECT_EQ(drawn(), (Names{"back"}));
  closing.SetActive(true);
  EXPECT_EQ(PickAt({540, 960}), "inside");
}

// The plain definition of a pick, for checking the walk against: every shown element that takes
// touches, in draw order, whose box (its four corners carried to the canvas) and every mask above
// it hold the point; the last one wins.
struct PlainPick {
  const GameObject& canvasObject;
  Vec2 point;
  const GameObject* top = nullptr;

  // Gives the upright box around the element in canvas units, so a turned element also takes
  // touches in the empty corners around it. A 400 x 200 box turned by 30 degrees becomes about 346
  // + 100 = 446 wide and 200 + 173 = 373 high.
  Rect BoxOf(const GameObject& o) const {
    const Rect local = o.GetComponent<RectTransform>()->LocalRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : {Vec2{local.x, local.y}, Vec2{local.xMax(), local.y}, Vec2{local.x, local.yMax()},
                   Vec2{local.xMax(), local.yMax()}}) {
      const Vec3 p = canvasObject.InverseTransformPoint(o.TransformPoint({c.x, c.y, 0}));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // An enabled Button takes touches whether or not it is interactable; an Image or a Label also
  // needs raycastTarget.
  static bool Takes(const GameObject& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return true;
    if (auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    auto* l = o.GetComponent<Label>();
    return l && l->enabled() && l->raycastTarget;
  }
  // Returning at an inactive object leaves out its whole subtree, so activeSelf is enough here.
  // drawnWhileHidden is not consulted, because it concerns drawing and not touches.
  void Visit(const GameObject& o, bool insideMasks) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (o.GetComponent<RectTransform>()) {
      const Rect box = BoxOf(o);
      // The element is tested before its own mask is applied, so that a mask limits its
      // descendants and not itself. Each later hit overwrites top, which makes the last in draw
      // order win.
      if (insideMasks && Takes(o) && box.Contains(point)) top = &o;
      if (o.GetComponent<RectMask>()) insideMasks = insideMasks && box.Contains(point);
    }
    // insideMasks is passed by value, so a mask met in one child's subtree does not affect that
    // child's siblings.
    for (auto& child : o.children()) Visit(*child, insideMasks);
  }
};

// Nested, scaled, turned, overlapping, masked, hidden and see-through elements on a canvas at
// half scale: at every point of a grid the pick names what the plain definition names.
TEST_F(UiFixture, PickAgreesWithThePlainDefinitionEverywhere) {
  canvas.SetScreenSize({540, 960});
  GameObject& back = Picture("back", {0, 0}, {1000, 1800});
  GameObject& scaled = Picture("scaled", {-200, 500}, {400, 300}, &back);
  scaled.SetLocalScale({1.5f, 0.75f, 1});
  Picture("inScaled", {100, 50}, {300, 200}, &scaled);
  GameObject& turned = Picture("turned", {200, 200}, {400, 200});
  turned.SetLocalEulerAngles({0, 0, 30});
  GameObject& onTurned = Picture("onTurned", {150, 0}, {200, 300}, &turned);
  Picture("onOnTurned", {0, 100}, {100, 100}, &onTurned).SetLocalScale({2, 1, 1});
  RectTransform& view = Box("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -400}, {500, 400});
  view.gameObject().AddComponent<RectMask>();
  // The view spans x 90..590 and this picture 440..840, so only the strip 440..590 can be touched.
  Picture("past the view", {300, 0}, {400, 300}, &view.gameObject());
  Picture("turned in view", {-150, 150}, {300, 300}, &view.gameObject()).SetLocalEulerAngles({0, 0, -20});
  GameObject& hidden = Picture("hidden", {300, -400}, {300, 300});
  Picture("in hidden", {0, 0}, {100, 100}, &hidden);
  hidden.SetActive(false);
  GameObject& closing = Picture("closing", {-300, 700}, {300, 300});
  closing.SetActive(false);
  closing.GetComponent<RectTransform>()->drawnWhileHidden = true;
  GameObject& glass = Picture("glass", {0, -700}, {600, 200});
  glass.GetComponent<Image>()->raycastTarget = false;
  Box("caption", &glass, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 100}).gameObject().AddComponent<Label>();
  auto& target = Box("target caption", &glass, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {200, 100})
                     .gameObject()
                     .AddComponent<Label>();
  target.raycastTarget = true;
  GameObject& off = Picture("switched off", {-300, -700}, {200, 200});
  off.GetComponent<Image>()->SetEnabled(false);
  GameObject& blocked = Box("blocked", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {350, -100}, {200, 200}).gameObject();
  blocked.AddComponent<Button>().interactable = false;
  // No frame runs after this, so the pick has to pass over an object that has been destroyed only
  // just now.
  scene.Destroy(Picture("destroyed", {0, 0}, {300, 300}));

  std::set<std::string> seen;
  int checked = 0;
  // These steps give 74 columns of 99 points, 7326 in all, which is what the lower bound of 5000
  // below is measured against.
  for (float x = 4.7f; x < 540; x += 7.3f)
    for (float y = 3.9f; y < 960; y += 9.7f) {
      // PlainPick works in canvas units while UiPick takes screen pixels, hence the conversion for
      // one of them.
      PlainPick plain{root, canvas.ScreenToCanvas({x, y})};
      plain.Visit(root, true);
      const GameObject* picked = UiPick(canvas, {x, y});
      ASSERT_EQ(picked, plain.top) << "at " << x << ", " << y << ": " << (picked ? picked->name : "(none)")
                                   << " instead of " << (plain.top ? plain.top->name : "(none)");
      if (picked) seen.insert(picked->name);
      ++checked;
    }
  EXPECT_GT(checked, 5000);
  // Each element that can take a touch must win somewhere, or the comparison would say nothing
  // about it. Absent are the hidden, closing, destroyed and switched off ones, the glass and its
  // plain caption.
  EXPECT_EQ(seen, (std::set<std::string>{"back", "scaled", "inScaled", "turned", "onTurned", "onOnTurned",
                                         "past the view", "turned in view", "target caption", "blocked"}));
}

// One kept string a text, wherever the text lies; a buffer written over with another path, of
// the same length or not, names that other path.
TEST(InternedPath, KeepsEachTextOnceWhereverItLies) {
  std::string buffer = "Texture/a/1001";
  const std::string& first = InternedPath(buffer);
  EXPECT_EQ(&InternedPath(std::string("Texture/a/1001")), &first);
  EXPECT_EQ(&InternedPath(buffer), &first);
  // The three texts have the same length as the first, a shorter one and a longer one. The buffer
  // may keep its address when assigned, so a lookup that went by address, or by address and
  // length, would return the old text for "Texture/a/1002".
  for (const char* other : {"Texture/a/1002", "Texture/a/10", "Texture/a/100100"}) {
    buffer = other;
    const std::string& kept = InternedPath(buffer);
    EXPECT_EQ(kept, other);
    EXPECT_NE(&kept, &first);
    EXPECT_EQ(&InternedPath(std::string(other)), &kept);
  }
  buffer = "Texture/a/1001";
  EXPECT_EQ(&InternedPath(buffer), &first);
  // The view ends in the middle of the buffer with no terminator there, so the length has to be
  // respected.
  EXPECT_EQ(InternedPath(std::string_view(buffer).substr(0, 9)), "Texture/a");
  EXPECT_EQ(InternedPath({}), "");
}

}  // namespace
