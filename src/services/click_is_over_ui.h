#pragma once
#include "engine/math.h"

class Canvas;
class GameObject;
class Scene;

// Which interface element lies under the pointer, for the panels that scroll or close when a
// particular element is touched: they compare the answer's name or tag with their own elements.
// Holds no state: the answers come from the scene's interface.
class ClickIsOverUI {
 public:
  static ClickIsOverUI& GetInstance();

  // The topmost element under a screen position (pixels) over every canvas of the scene, or null.
  GameObject* IsPointerOverUIObject(Scene& scene, Vec2 screenPosition) const;
  // Whether the finger with that id went down on an interface element.
  bool IsPointerOverUIObject(const Scene& scene, int fingerID) const;
  // The topmost element of one canvas under a screen position, or null.
  GameObject* IsPointerOverUIObject(Canvas& canvas, Vec2 screenPosition) const;
};
