#pragma once
#include <filesystem>
#include <string>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/ui_elements.h"
#include "engine/ui_rect.h"

class SdlWindow;
struct SDL_Texture;

// Draws images, shapes and text into the window for one display frame. Every position is in
// screen pixels with the origin at the bottom left and y up, as the game's input and canvas use;
// the drawer turns them into the renderer's top-down rows.
class SdlDrawer {
 public:
  // Images are looked up by resource path under `dataRoot`.
  SdlDrawer(SdlWindow& window, std::filesystem::path dataRoot);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  void Clear(Color color);
  void FillRect(const Rect& pixels, Color color);
  void OutlineRect(const Rect& pixels, Color color, int thickness);
  // A disc or ring filling the box (an ellipse when the box is not square); a box fills it all.
  void Shape(SpriteShape shape, const Rect& pixels, Color color);
  // The image at the resource path stretched over the box and tinted, with `emission` added on
  // top; where the image is missing, `fallback` drawn in the tint. Cut off at `clip`.
  void Sprite(const std::string& path, const Rect& pixels, Color tint, Color emission, SpriteShape fallback,
              const Rect& clip = Rect::Everything());
  // The image in nine slices: its outer `border` image pixels drawn `edge` screen pixels wide, the
  // middle stretched; a plain rectangle of the tint where the image is missing.
  void SlicedSprite(const std::string& path, const Rect& pixels, Color tint, float border, float edge,
                    const Rect& clip);
  // The image in its own proportions, centred on the box and just large enough to cover it, cut
  // to the box and to `clip`; a plain rectangle of the tint where the image is missing.
  void CoveringSprite(const std::string& path, const Rect& pixels, Color tint, const Rect& clip);
  // Text at `pixelSize`, wrapped at the box's width and at line breaks, its lines aligned in the
  // box horizontally, the block centred vertically, and cut off at `clip`. The size is the
  // layout's, which scales with the window: drawn larger, a text would outgrow its box.
  void Text(const std::string& text, const Rect& box, int pixelSize, Color color, TextAlign align, const Rect& clip);
  // Text centred on a point, unwrapped but for its line breaks, optionally rimmed in dark ink.
  void TextAt(const std::string& text, Vec2 centre, int pixelSize, Color color, bool outline);
  // How wide TextAt draws the text, in pixels (measured on the picture TextAt then draws).
  int TextAtWidth(const std::string& text, int pixelSize, Color color, bool outline);
  // Everything drawn after ClipTo is cut to the rectangle, until Unclip. Keeping a picture or
  // ending it lifts the clip.
  void ClipTo(const Rect& pixels);
  void Unclip();
  // A picture the size of the screen kept across frames: what is drawn between BeginKeeping and
  // EndKeeping goes into it instead of onto the screen; DrawKept covers the screen with it. False
  // when the renderer cannot draw into a texture (then everything is drawn on the screen).
  bool BeginKeeping();
  void EndKeeping();
  void DrawKept();
  void Present();
  // Writes what has been drawn so far (before Present) to a PNG file.
  bool SavePng(const std::string& path, std::string& error);

  int width() const;
  int height() const;
  size_t cachedTexts() const { return texts_.size(); }

 private:
  void SetColor(Color color);
  void Copy(const TextCache::Entry& block, const Rect& placed, const Rect& clip);
  // Part `src` of a texture (its own pixels, top-down) onto `dst` (screen, bottom-up), cut at `clip`.
  void CopyPart(SDL_Texture* texture, const Rect& src, const Rect& dst, const Rect& clip);
  SdlWindow& window_;
  TextCache texts_;
  ImageCache images_;
  SDL_Texture* kept_ = nullptr;
};
