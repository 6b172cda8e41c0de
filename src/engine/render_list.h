#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/renderer.h"
#include "engine/ui_rect.h"

class Camera;
class Scene;

// One thing to draw this frame, already placed on the screen (pixels, origin bottom-left).
struct RenderItem {
  enum class Kind : uint8_t { Sprite, Text };
  Kind kind = Kind::Sprite;
  SpriteShape shape = SpriteShape::Box;
  bool outline = false;
  int layer = 0;
  int order = 0;
  float depth = 0;  // larger is farther from the viewer
  Rect screen;      // the sprite's box; for text, the box the lines are centred in
  Color tint;
  Color emission;             // added to the tint (glints)
  const std::string* source;  // the image path or the text, owned by the renderer
  float textPixels = 0;       // height of a line of text in pixels
  float textWidth = 0;        // the widest a line of text may be, in pixels (0: no limit)
  uint32_t sequence = 0;      // keeps the scene's order among equals
};

// A digest of how the item looks: two items with the same one draw the same pixels.
uint64_t Signature(const RenderItem& item);

// Every world renderer shown this frame, in drawing order. Built from the scene by the engine's
// drawing pass, drawn by the window without knowing what the objects are.
class RenderList {
 public:
  // Collects the shown renderers of the scene (interfaces excepted: a canvas draws itself) as the
  // camera sees them, and sorts them. Keeps its storage from frame to frame.
  void Collect(const Scene& scene, const Camera& camera);
  const std::vector<RenderItem>& items() const { return items_; }
  // Each item's Signature, in drawing order.
  const std::vector<uint64_t>& signatures() const { return signatures_; }
  // The camera's rectangle of the screen: nothing of the world is drawn outside it.
  const Rect& viewport() const { return viewport_; }
  // A digest of everything the list would draw: two lists that look the same have the same one,
  // so a window can skip drawing a frame that did not change.
  uint64_t Signature() const;
  bool empty() const { return items_.empty(); }

 private:
  std::vector<RenderItem> items_;
  std::vector<uint64_t> signatures_;
  Rect viewport_;
};
