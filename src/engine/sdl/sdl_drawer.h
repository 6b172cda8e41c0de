#pragma once
#include <string>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/sdl/text_cache.h"
#include "engine/ui_elements.h"
#include "engine/ui_rect.h"

class SdlWindow;

// Draws plain shapes and text into the window for one display frame. Every position is in screen
// pixels with the origin at the bottom left and y up, as the game's input and canvas use; the
// drawer turns them into the renderer's top-down rows.
class SdlDrawer {
 public:
  explicit SdlDrawer(SdlWindow& window);

  void Clear(Color color);
  void FillRect(const Rect& pixels, Color color);
  void OutlineRect(const Rect& pixels, Color color, int thickness);
  void FillCircle(Vec2 centre, float radius, Color color);
  // One line of text at `pixelSize`, aligned in `box` horizontally, centred vertically, and cut
  // off at `clip`.
  void Text(const std::string& text, const Rect& box, int pixelSize, Color color, TextAlign align, const Rect& clip);
  void Present();
  // Writes what has been drawn so far (before Present) to a PNG file.
  bool SavePng(const std::string& path, std::string& error);

  int height() const;
  size_t cachedTexts() const { return texts_.size(); }

 private:
  void SetColor(Color color);
  SdlWindow& window_;
  TextCache texts_;
};
