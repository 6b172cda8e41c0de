/*
 * Draws a canvas's pictures and captions by walking its visible objects and handing each Image and
 * Label to the SdlDrawer. Rectangles arrive in canvas units and are turned into screen pixels
 * here, as are the clips and font sizes. An object's Image goes before its Label, so its text lies
 * over its picture.
 */
#include "engine/sdl/canvas_drawer.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/sdl/sdl_drawer.h"
#include "engine/ui.h"

namespace {

// Both corners are converted, not the size, so an offset in CanvasToScreen cancels out of the
// width and height.
Rect ToScreen(const Canvas& canvas, const Rect& units) {
  const Vec2 low = canvas.CanvasToScreen({units.x, units.y});
  const Vec2 high = canvas.CanvasToScreen({units.xMax(), units.yMax()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The button the element belongs to: its own, or its parent's for a caption.
const Button* OwningButton(const GameObject& object) {
  if (const auto* own = object.GetComponent<Button>()) return own;
  return object.parent() ? object.parent()->GetComponent<Button>() : nullptr;
}

// The weights add up to 1, so a grey keeps its shade. Pure red (1, 0, 0) has grey 0.3 and becomes
// (0.475, 0.225, 0.225).
Color Greyed(Color c) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  const float mix = 0.25f;  // a little of the colour stays, so the button is still recognisable
  return {grey + (c.r - grey) * mix, grey + (c.g - grey) * mix, grey + (c.b - grey) * mix, c.a * 0.75f};
}

}  // namespace

void DrawCanvas(SdlDrawer& drawer, Canvas& canvas) {
  const float scale = canvas.scaleFactor();
  ForEachVisible(canvas, [&](GameObject& object, const Rect& units) {
    const Rect pixels = ToScreen(canvas, units);
    const Rect clip = ToScreen(canvas, Rect::Intersect(units, UiClipRect(object)));
    const Button* button = OwningButton(object);
    const bool disabled = button && !button->interactable;
    if (auto* image = object.GetComponent<Image>(); image && image->enabled()) {
      // Only the button's own picture is swapped; a child's picture is greyed instead. The swapped
      // sprite keeps its full tint.
      const bool swapped = disabled && object.GetComponent<Button>() && !button->disabledSprite.empty();
      const std::string& sprite = swapped ? button->disabledSprite : image->sprite();
      const Color tint = disabled && !swapped ? Greyed(image->color) : image->color;
      if (image->covers)
        drawer.CoveringSprite(sprite, pixels, tint, clip);
      else
        drawer.SlicedSprite(sprite, pixels, tint, image->sliceBorder, image->sliceBorder * scale, clip);
    }
    if (auto* label = object.GetComponent<Label>(); label && label->enabled()) {
      const int size = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale));
      drawer.Text(label->text(), pixels, size, disabled ? Greyed(label->color) : label->color, label->alignment, clip);
    }
  });
}
