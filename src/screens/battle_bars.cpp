/*
 * Maps the band's two opposite corners through the canvas and subtracts them, giving pixel
 * extents.
 */
#include "screens/battle_bars.h"

Rect BoardArea(const Canvas& canvas) {
  const Vec2 size = canvas.size();
  const Vec2 low = canvas.CanvasToScreen({0, kBottomBarsHeight});
  const Vec2 high = canvas.CanvasToScreen({size.x, size.y - kTopBarHeight});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}
