/*
 * Checks where a `LayoutGroup` puts its children as a row, a column or a grid. A table of cases
 * runs through one parameterised test, which builds a group, adds a child for each size, calls
 * `Layout()` and compares lower-left corners measured from the group's own corner. A last test
 * covers children that must take no room. y grows upwards, so the upper edge of the 500 x 300
 * group is at y 300 and later rows have smaller y unless the start corner is a lower one.
 */
#include "engine/ui_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ui_fixture.h"

namespace {

// One row of the table. `sizes` and `want` run in parallel, child by child, so they must be
// equally long.
struct LayoutCase {
  const char* what;
  LayoutGroup::Kind kind;
  Insets padding;
  Vec2 spacing;
  // A fraction along each axis: 0 is left or bottom, 1 is right or top, so {0, 1} means upper
  // left.
  Vec2 alignment;
  std::vector<Vec2> sizes;  // children's own sizes (grid cells are 100 x 100)
  // 0 lets the grid fit as many columns as the width allows; rows and columns pass 0 too.
  int columns;              // grid
  // Where the first cell goes inside the block of cells. `alignment` places the block itself, so
  // the two are independent.
  LayoutGroup::Corner corner;
  std::vector<Vec2> want;  // each child's lower-left corner, from the group's lower-left corner
  // When true the grid goes down a column before starting the next, and `columns` then limits the
  // cells in each column, that is, the number of rows.
  bool fillColumns = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// `LayoutCase`. A failing case then shows its description instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// `UiFixture` is already a test class, so only the parameter interface is added; `TestWithParam`
// would bring in a second `Test` base.
struct LayoutPositions : UiFixture, ::testing::WithParamInterface<LayoutCase> {};

// The group is 500 x 300.
TEST_P(LayoutPositions, PlacesChildrenInOrder) {
  const LayoutCase& c = GetParam();
  // The group stands away from the canvas's corner, with its own corner at (300 - 250, 400 - 150)
  // = (50, 250), so a layout that forgot the group's position would fail.
  RectTransform& groupRect = Box("group", nullptr, {0, 0}, {0.5f, 0.5f}, {300, 400}, {500, 300});
  auto& group = groupRect.gameObject().AddComponent<LayoutGroup>(c.kind);
  group.padding = c.padding;
  group.spacing = c.spacing;
  group.childAlignment = c.alignment;
  group.constraintCount = c.columns;
  group.startCorner = c.corner;
  group.fillColumns = c.fillColumns;
  // The children start with an off-centre pivot and a stray position of (7, 7). The layout has to
  // overwrite the position and allow for the pivot to bring each lower-left corner to the wanted
  // place.
  std::vector<RectTransform*> children;
  for (size_t i = 0; i < c.sizes.size(); ++i)
    children.push_back(
        &Box(std::to_string(i), &groupRect.gameObject(), {0.5f, 0.5f}, {0.3f, 0.8f}, {7, 7}, c.sizes[i]));
  group.Layout();
  const Rect origin = groupRect.WorldRect();
  // Stops the test here on a mismatch, since the loop below indexes `want` by child.
  ASSERT_EQ(children.size(), c.want.size());
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(c.what + std::string(", child ") + std::to_string(i));
    const Rect r = children[i]->WorldRect();
    EXPECT_NEAR(r.x - origin.x, c.want[i].x, 1e-3f);
    EXPECT_NEAR(r.y - origin.y, c.want[i].y, 1e-3f);
    // A grid gives each child the size of its cell, so the 100 x 50 cards must come out as 100 x
    // 100. Rows and columns are not checked for size.
    if (c.kind == LayoutGroup::Kind::Grid) {
      EXPECT_EQ(children[i]->Size(), (Vec2{100, 100}));
    }
  }
}

using K = LayoutGroup::Kind;
using C = LayoutGroup::Corner;
// Lower than a grid cell, so grid cases show that the cell's size wins over the child's own.
const Vec2 kCard{100, 50};

// Worked examples. Upper-left row: x is 10, then 10 + 100 + 5 = 115, and y is 300 - 20 - 50 = 230.
// Centred row: the widths and gaps make 280, so it starts at (500 - 280) / 2 = 110, and each child
// is centred in height by itself. Columns that fit: 490 is free inside the padding, four cells
// need 430 and five need 540, so the fifth child wraps to y 195 - 20 - 100 = 75. Upper right: the
// block stays at the left, but its first child takes the right-hand cell at 115.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutPositions,
                         ::testing::Values(LayoutCase{"row, upper left",
                                                      K::Row,
                                                      {.left = 10, .top = 20},
                                                      {5, 0},
                                                      {0, 1},
                                                      {kCard, kCard, kCard},
                                                      0,
                                                      C::UpperLeft,
                                                      {{10, 230}, {115, 230}, {220, 230}}},
                                           LayoutCase{"row, centred, mixed widths",
                                                      K::Row,
                                                      {},
                                                      {10, 0},
                                                      {0.5f, 0.5f},
                                                      {kCard, {60, 100}, kCard},
                                                      0,
                                                      C::UpperLeft,
                                                      {{110, 125}, {220, 100}, {290, 125}}},
                                           LayoutCase{"row, lower right",
                                                      K::Row,
                                                      {.right = 10, .bottom = 5},
                                                      {0, 0},
                                                      {1, 0},
                                                      {kCard, kCard},
                                                      0,
                                                      C::UpperLeft,
                                                      {{290, 5}, {390, 5}}},
                                           LayoutCase{"column",
                                                      K::Column,
                                                      {.left = 20, .top = 10},
                                                      {0, 5},
                                                      {0, 1},
                                                      {kCard, kCard, kCard},
                                                      0,
                                                      C::UpperLeft,
                                                      {{20, 240}, {20, 185}, {20, 130}}},
                                           LayoutCase{"column, centred",
                                                      K::Column,
                                                      {},
                                                      {0, 10},
                                                      {0.5f, 0.5f},
                                                      {kCard, {200, 80}},
                                                      0,
                                                      C::UpperLeft,
                                                      {{200, 170}, {150, 80}}},
                                           LayoutCase{"grid, two columns",
                                                      K::Grid,
                                                      {5, 5, 5, 5},
                                                      {10, 20},
                                                      {0, 1},
                                                      {kCard, kCard, kCard},
                                                      2,
                                                      C::UpperLeft,
                                                      {{5, 195}, {115, 195}, {5, 75}}},
                                           LayoutCase{"grid, columns that fit",
                                                      K::Grid,
                                                      {5, 5, 5, 5},
                                                      {10, 20},
                                                      {0, 1},
                                                      {kCard, kCard, kCard, kCard, kCard},
                                                      0,
                                                      C::UpperLeft,
                                                      {{5, 195}, {115, 195}, {225, 195}, {335, 195}, {5, 75}}},
                                           LayoutCase{"grid, from the upper right",
                                                      K::Grid,
                                                      {5, 5, 5, 5},
                                                      {10, 20},
                                                      {0, 1},
                                                      {kCard, kCard, kCard},
                                                      2,
                                                      C::UpperRight,
                                                      {{115, 195}, {5, 195}, {115, 75}}},
                                           LayoutCase{"grid, from the lower left, centred",
                                                      K::Grid,
                                                      {},
                                                      {0, 0},
                                                      {0.5f, 0.5f},
                                                      {kCard, kCard, kCard},
                                                      2,
                                                      C::LowerLeft,
                                                      {{150, 50}, {250, 50}, {150, 150}}},
                                           LayoutCase{"grid, two rows filled column by column",
                                                      K::Grid,
                                                      {5, 5, 5, 5},
                                                      {10, 20},
                                                      {0, 1},
                                                      {kCard, kCard, kCard, kCard, kCard},
                                                      2,
                                                      C::UpperLeft,
                                                      {{5, 195}, {5, 75}, {115, 195}, {115, 75}, {225, 195}},
                                                      true}));

// Between two 100-wide children that count stand one inactive and one destroyed. Neither may take
// a cell or leave a gap.
TEST_F(UiFixture, LayoutSkipsHiddenAndDestroyedChildren) {
  RectTransform& groupRect = Box("group", nullptr, {0, 0}, {0, 0}, {0, 0}, {500, 100});
  auto& group = groupRect.gameObject().AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
  RectTransform& a = Box("a", &groupRect.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  RectTransform& hidden = Box("hidden", &groupRect.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  RectTransform& gone = Box("gone", &groupRect.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  RectTransform& b = Box("b", &groupRect.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  hidden.gameObject().SetActive(false);
  scene.Destroy(gone.gameObject());  // still a child until the frame ends
  // Called directly, without stepping the scene, so the destroyed child is still in the list and
  // the layout has to skip it by itself.
  group.Layout();
  EXPECT_NEAR(a.WorldRect().x, 0, 1e-3f);
  // Right after `a`, at 0 + 100. Counting either skipped child would put it at 200, counting both
  // at 300.
  EXPECT_NEAR(b.WorldRect().x, 100, 1e-3f);
}

}  // namespace
