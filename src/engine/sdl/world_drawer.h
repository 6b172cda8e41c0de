#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/ui_rect.h"

class RenderList;
struct RenderItem;
class SdlDrawer;

// Draws the world's render list in its order: sprites (or their fallback shapes) and texts, over
// the background colour, cut to the camera's viewport (the background fills the whole screen).
//
// The leading items that look the same as in the frame before (the board's tiles and whatever
// lies still below the first moving thing) are kept as one picture and redrawn only when one of
// them changes, so a frame draws the board with one copy. A picture that is useless the frame
// after it was made (something in it keeps changing) is given up for a while, so a changing
// board costs hardly more than drawing it whole.
class WorldDrawer {
 public:
  // Fewer leading items than this are drawn each time: keeping them would save nothing.
  static constexpr size_t kMinKept = 16;
  // Frames drawn whole after a kept picture proved useless.
  static constexpr int kBackOffFrames = 30;

  // Texts in the world are made to be read at this height where the board is seen at its
  // designed size, and scale with the zoom so each stays within its token.
  static constexpr float kReadablePixels = 14;
  // A text seen smaller than that is drawn up to this much larger than its own size, no more, so
  // it still fits among its neighbours...
  static constexpr float kMostEnlarged = 1.25f;
  // ...and left out when even that is smaller than this: unreadable, it would only blot the board
  // (zooming in brings it back).
  static constexpr float kLeastPixels = 7;

  // The height a world text of `textPixels` (its own size at this zoom) is drawn at; 0 leaves it out.
  static int TextPixels(float textPixels);

  explicit WorldDrawer(SdlDrawer& drawer) : drawer_(drawer) {}
  void Draw(const RenderList& list, Color background);
  // How many leading items the screen took from the kept picture in the last frame.
  size_t keptItems() const { return usedKept_; }

 private:
  bool KeptStillHolds(const RenderList& list, Color background) const;
  void Keep(const RenderList& list, size_t count, Color background);
  void DrawItems(const RenderList& list, size_t from, size_t to);
  // TextPixels, then smaller still where the text would be wider than the item allows.
  int FittedTextPixels(const RenderItem& item);

  SdlDrawer& drawer_;
  std::vector<uint64_t> previous_;  // the items of the frame before
  std::vector<uint64_t> kept_;      // the items in the kept picture
  Color keptBackground_;
  Rect keptViewport_;
  int keptWidth_ = 0, keptHeight_ = 0;
  bool remadeLastFrame_ = false;
  int backOff_ = 0;
  size_t usedKept_ = 0;
};
