#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui_rect.h"

// Places the direct children of its object that are shown and have a RectTransform, in child order:
// in a row (left to right), a column (top to bottom) or a grid (rows of cells, each child given the
// cell size). Row and column children keep their own sizes. It moves the children's objects, so
// anything a game writes to their local positions is overridden at the next layout; layout runs on
// Layout() and before every pick and draw (UiLayout).
class LayoutGroup : public Behaviour {
 public:
  enum class Kind { Row, Column, Grid };
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

  explicit LayoutGroup(Kind layoutKind = Kind::Row) : Behaviour(FrameUpdates::No), kind(layoutKind) {}

  Kind kind;
  Insets padding;
  Vec2 spacing;  // x between columns, y between rows
  // Where the block of children sits in the room left inside the padding, as fractions:
  // (0, 1) upper left, (0.5, 0.5) centred, (1, 0) lower right.
  Vec2 childAlignment{0, 1};
  Vec2 cellSize{100, 100};                 // grid
  Corner startCorner = Corner::UpperLeft;  // grid: where the first child goes
  int constraintCount = 0;                 // grid: columns; 0 fits as many as the width holds
  // Grid: fill the rows one after another, or the columns (constraintCount then counts the rows,
  // and 0 fits as many as the height holds), as a list that scrolls sideways wants.
  bool fillColumns = false;

  void Layout();

 private:
  void LayoutLine(const Rect& inner, const Rect& cells, bool row);
  void LayoutGrid(const Rect& inner, const Rect& cells);
};
