/*
 * Chooses where a panel over the battle board docks by counting, for each allowed place, the
 * things worth seeing that it would cover. DockOverBoard collects their rectangles once through
 * WhatToKeepInSight, turns each place into a rectangle with DockedY and compares the counts by
 * importance. Nothing is kept between calls, and panels already shown count as obstacles, so the
 * order in which panels are docked affects the result.
 */
#include "screens/panel_dock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/battle_bars.h"
#include "world/a_star.h"
#include "world/map_data.h"

namespace {

// What a docked panel should leave in sight, in canvas units.
struct InSight {
  // `finger` holds one rectangle at most. `ends` and `starts` get one for each route that isn't
  // empty, so a cell shared by two routes weighs double.
  std::vector<Rect> finger, ends, starts, panels;
};

void ShownBoardPanels(const GameObject& object, const GameObject& except, std::vector<Rect>& rects) {
  if (!object.activeInHierarchy()) return;
  // The walk stops at a tagged panel, whose own rectangle stands for its contents. The panel being
  // docked isn't counted as its own obstacle.
  if (&object != &except && object.tag == kBoardPanelTag) {
    if (const auto* rect = object.GetComponent<RectTransform>()) rects.push_back(rect->WorldRect());
    return;
  }
  for (const auto& child : object.children()) ShownBoardPanels(*child, except, rects);
}

Rect OnCanvas(const Canvas& canvas, Vec2 low, Vec2 high) {
  // Taking the smaller coordinate and the absolute difference gives a proper rectangle whichever
  // way round the converted corners come.
  const Vec2 a = canvas.ScreenToCanvas(low), b = canvas.ScreenToCanvas(high);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The part of a cell's rectangle on the canvas the camera shows (the board is drawn only inside
// its view, so a cell past the view's edge is hidden by nothing a panel does).
Rect CellOnCanvas(const Camera& camera, const Canvas& canvas, int cell) {
  // Columns run along x and rows along negative z, with the cell's centre on whole numbers. Column
  // 3, row 2 covers x from 2.5 to 3.5 and z from -2.5 to -1.5.
  const float x = static_cast<float>(AStar::GetCol(cell)), z = -static_cast<float>(AStar::GetRow(cell));
  const Vec3 low = camera.WorldToScreenPoint({x - 0.5f, 0, z - 0.5f});
  const Vec3 high = camera.WorldToScreenPoint({x + 0.5f, 0, z + 0.5f});
  const auto px = [](int v) { return static_cast<float>(v); };
  const Rect view = OnCanvas(canvas, {px(camera.pixelX()), px(camera.pixelY())},
                             {px(camera.pixelX() + camera.pixelWidth()), px(camera.pixelY() + camera.pixelHeight())});
  return Rect::Intersect(OnCanvas(canvas, {low.x, low.y}, {high.x, high.y}), view);
}

InSight WhatToKeepInSight(const Canvas& canvas, const GameObject& panel, std::optional<Vec2> touch) {
  InSight sight;
  ShownBoardPanels(canvas.gameObject(), panel, sight.panels);
  if (touch)
    sight.finger.push_back({touch->x - kFingerRoom, touch->y - kFingerRoom, 2 * kFingerRoom, 2 * kFingerRoom});
  const Camera* camera = MapData::GetInstance().maincam;
  // Without a camera the road cells can't be placed on the canvas, so only the touch and the other
  // panels count.
  if (!camera) return sight;
  for (const std::vector<int>& route : AStar::GetInstance().roadpath) {
    if (route.empty()) continue;
    // Routes are stored from the far end back: the front is where enemies get away and the back is
    // where they come in.
    sight.ends.push_back(CellOnCanvas(*camera, canvas, route.front()));
    sight.starts.push_back(CellOnCanvas(*camera, canvas, route.back()));
  }
  return sight;
}

// Counts the rectangles touched, not the area covered: a slight overlap weighs as much as a
// complete one.
int Hides(const Rect& panel, const std::vector<Rect>& cells) {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                        [&](const Rect& c) { return !Rect::Intersect(panel, c).IsEmpty(); }));
}

// Gives the panel's lower edge, measured up from the canvas's lower edge.
float DockedY(DockAt at, float canvasHeight, float height, float bottom) {
  switch (at) {
    case DockAt::Top:
      return canvasHeight - kTopBarHeight - height;
    case DockAt::Bottom:
      return bottom;
    case DockAt::Middle:
      // Leaves equal gaps to both bars. With a canvas of 1920, a bottom band of 200, a top bar of
      // 100 and a panel of 400, the result would be 810, with 610 free on either side.
      return 0.5f * (kBottomBarsHeight + canvasHeight - kTopBarHeight - height);
    case DockAt::OverControls:
      break;
  }
  return 0;
}

}  // namespace

void DockOverBoard(GameObject& panel, const Canvas& canvas, std::optional<Vec2> touch,
                   std::initializer_list<DockAt> places, float bottom) {
  // The panel must have a RectTransform, and its size must already be set, since the choice
  // depends on it.
  auto* rect = panel.GetComponent<RectTransform>();
  const Vec2 size = rect->Size(), area = canvas.size();
  const InSight sight = WhatToKeepInSight(canvas, panel, touch);
  const auto cost = [&](DockAt at) {
    const Rect r{0.5f * (area.x - size.x), DockedY(at, area.y, size.y, bottom), size.x, size.y};
    // Arrays compare element by element, so an earlier count outweighs all later ones: {0, 2, 1,
    // 1} beats {1, 0, 0, 0}.
    return std::array{Hides(r, sight.finger), Hides(r, sight.ends), Hides(r, sight.starts), Hides(r, sight.panels)};
  };
  // `places` must not be empty. Only a strictly lower cost replaces the choice, so on a tie the
  // place listed first wins.
  DockAt best = *places.begin();
  for (DockAt other : places)
    if (cost(other) < cost(best)) best = other;
  // Hung from the edge it docks at, so it stays there when the window changes shape.
  const Vec2 edge{0.5f, best == DockAt::Top ? 1.0f : 0.0f};
  // At the top the offset runs down from the upper edge and is negative; the other places use
  // DockedY's height unchanged.
  const float y = best == DockAt::Top ? -kTopBarHeight : DockedY(best, area.y, size.y, bottom);
  rect->SetAnchored(edge, edge, {0, y}, size);
}
