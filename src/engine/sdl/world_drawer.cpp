/*
 * Walks the render list once and passes each item to the drawer, so later items land on top.
 */
#include "engine/sdl/world_drawer.h"

#include <cmath>

#include "engine/render_list.h"
#include "engine/sdl/sdl_drawer.h"

void DrawRenderList(SdlDrawer& drawer, const RenderList& list) {
  for (const RenderItem& item : list.items()) {
    if (item.kind == RenderItem::Kind::Sprite) {
      drawer.Sprite(*item.source, item.screen, item.tint, item.emission, item.shape);
    } else {
      // Rounds to whole pixels: 15.6 gives 16.
      const int pixels = static_cast<int>(std::lround(item.textPixels));
      drawer.TextAt(*item.source, {item.screen.x, item.screen.y}, pixels, item.tint, item.outline);
    }
  }
}
