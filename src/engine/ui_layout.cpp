#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"

namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& group) {
  std::vector<RectTransform*> out;
  for (auto& child : group.children())
    if (child->activeSelf() && !child->IsDestroyed())
      if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  return out;
}

// Moves the child so the upper-left corner of its rectangle is at `corner` in the group's space.
// Scale is left out on purpose: a child popping in with a scale tween does not push its neighbours.
void PlaceUpperLeft(RectTransform& child, Vec2 size, Vec2 corner) {
  const Vec2 pivot = child.pivot();
  GameObject& object = child.gameObject();
  object.SetLocalPosition({corner.x + pivot.x * size.x, corner.y - (1 - pivot.y) * size.y, object.localPosition().z});
}

}  // namespace

void LayoutGroup::Layout() {
  const auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  const Rect r = own->LocalRect();
  const Rect inner{r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right,
                   r.h - padding.bottom - padding.top};
  // What the children are measured in: the group's rectangle, or the canvas's on a canvas.
  const auto* canvas = gameObject().GetComponent<Canvas>();
  const Rect cells = canvas ? canvas->LocalRect() : r;
  if (kind == Kind::Grid)
    LayoutGrid(inner, cells);
  else
    LayoutLine(inner, cells, kind == Kind::Row);
}

void LayoutGroup::LayoutLine(const Rect& inner, const Rect& cells, bool row) {
  const std::vector<RectTransform*> items = LaidOutChildren(gameObject());
  if (items.empty()) return;
  const float gap = row ? spacing.x : spacing.y;
  float length = gap * static_cast<float>(items.size() - 1);
  for (auto* item : items) length += row ? item->SizeIn(cells).x : item->SizeIn(cells).y;
  // The cursor runs along the main axis: x from the left for a row, y down from the top for a column.
  float cursor = row ? inner.x + (inner.w - length) * childAlignment.x
                     : inner.yMax() - (inner.h - length) * (1 - childAlignment.y);
  for (auto* item : items) {
    const Vec2 size = item->SizeIn(cells);
    if (row) {
      PlaceUpperLeft(*item, size, {cursor, inner.yMax() - (inner.h - size.y) * (1 - childAlignment.y)});
      cursor += size.x + gap;
    } else {
      PlaceUpperLeft(*item, size, {inner.x + (inner.w - size.x) * childAlignment.x, cursor});
      cursor -= size.y + gap;
    }
  }
}

void LayoutGroup::LayoutGrid(const Rect& inner, const Rect& cells) {
  const std::vector<RectTransform*> items = LaidOutChildren(gameObject());
  if (items.empty()) return;
  const int count = static_cast<int>(items.size());
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  // Along the axis that fills first, as many cells as asked or as fit; the other axis follows.
  int across = constraintCount;
  if (across <= 0) {  // the small slack keeps an exact fit from rounding down to one cell less
    const float room = fillColumns ? inner.h + spacing.y : inner.w + spacing.x;
    const float step = fillColumns ? stepY : stepX;
    across = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : count;
  }
  across = std::clamp(across, 1, count);
  const int along = (count + across - 1) / across;
  const int columns = fillColumns ? along : across;
  const int rows = fillColumns ? across : along;
  const float blockW = static_cast<float>(columns) * stepX - spacing.x;
  const float blockH = static_cast<float>(rows) * stepY - spacing.y;
  const float left = inner.x + (inner.w - blockW) * childAlignment.x;
  const float top = inner.yMax() - (inner.h - blockH) * (1 - childAlignment.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    const int c = fillColumns ? i / rows : i % columns;
    const int r = fillColumns ? i % rows : i / columns;
    const int column = fromRight ? columns - 1 - c : c;
    const int row = fromBottom ? rows - 1 - r : r;
    items[i]->SetSizeIn(cells, cellSize);
    PlaceUpperLeft(*items[i], items[i]->SizeIn(cells),
                   {left + static_cast<float>(column) * stepX, top - static_cast<float>(row) * stepY});
  }
}
