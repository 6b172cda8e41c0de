#include "engine/sdl/canvas_drawer.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/sdl/sdl_drawer.h"
#include "engine/ui.h"

namespace {

Rect ToScreen(const Canvas& canvas, const Rect& units) {
  const Vec2 low = canvas.CanvasToScreen({units.x, units.y});
  const Vec2 high = canvas.CanvasToScreen({units.xMax(), units.yMax()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void DrawCanvas(SdlDrawer& drawer, Canvas& canvas) {
  const float scale = canvas.scaleFactor();
  ForEachVisible(canvas, [&](GameObject& object, const Rect& units) {
    const Rect pixels = ToScreen(canvas, units);
    const Rect clip = ToScreen(canvas, Rect::Intersect(units, UiClipRect(object)));
    if (auto* image = object.GetComponent<Image>(); image && image->enabled())
      drawer.FillRect(Rect::Intersect(pixels, clip), image->color);
    if (auto* label = object.GetComponent<Label>(); label && label->enabled()) {
      const int size = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale));
      drawer.Text(label->text(), pixels, size, label->color, label->alignment, clip);
    }
  });
}
