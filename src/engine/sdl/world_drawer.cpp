/*
 * Draws a frame from a kept picture of its unchanged leading items plus the rest drawn one by one.
 * Draw compares the list's signatures with those of the frame before and of the kept picture, then
 * reuses, remakes or drops that picture. Keep and Draw both paint through DrawItems, so an item is
 * drawn the same way in the picture and on the screen. An empty kept_ means there is no picture.
 */
#include "engine/sdl/world_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render_list.h"
#include "engine/sdl/sdl_drawer.h"

namespace {
// Counts the equal items at the front: {5, 6, 7} and {5, 6, 9, 1} give 2.
size_t CommonLead(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                             a.begin());
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

bool WorldDrawer::KeptStillHolds(const RenderList& list, Color background) const {
  return !kept_.empty() && keptWidth_ == drawer_.width() && keptHeight_ == drawer_.height() &&
         keptViewport_ == list.viewport() && SameColor(keptBackground_, background) && CommonLead(kept_, list.signatures()) == kept_.size();
}

void WorldDrawer::Keep(const RenderList& list, size_t count, Color background) {
  // Cleared first, so when keeping cannot begin, Draw finds kept_ empty and draws the whole list.
  kept_.clear();
  if (!drawer_.BeginKeeping()) return;
  drawer_.Clear(background);
  DrawItems(list, 0, count);
  drawer_.EndKeeping();
  kept_.assign(list.signatures().begin(), list.signatures().begin() + static_cast<std::ptrdiff_t>(count));
  keptBackground_ = background;
  keptViewport_ = list.viewport();
  keptWidth_ = drawer_.width();
  keptHeight_ = drawer_.height();
}

void WorldDrawer::Draw(const RenderList& list, Color background) {
  const size_t still = CommonLead(list.signatures(), previous_);
  bool holds = KeptStillHolds(list, background);
  // The count also drops in this same frame, from 30 to 29, so a new picture can be made 29 frames
  // later at the soonest.
  if (!holds && remadeLastFrame_) backOff_ = kBackOffFrames;
  remadeLastFrame_ = false;
  if (backOff_ > 0) --backOff_;
  // Remade when it no longer holds, or when more of the board has come to rest than it holds.
  const size_t worth = holds ? kept_.size() + kMinKept : kMinKept;
  if (backOff_ == 0 && still >= worth) {
    Keep(list, still, background);
    holds = remadeLastFrame_ = !kept_.empty();
  } else if (!holds) {
    kept_.clear();
  }
  usedKept_ = holds ? kept_.size() : 0;
  if (holds)
    drawer_.DrawKept();
  else
    drawer_.Clear(background);
  DrawItems(list, usedKept_, list.items().size());
  previous_ = list.signatures();
}

int WorldDrawer::TextPixels(float textPixels) {
  const float shown = std::max(textPixels, std::min(kReadablePixels, textPixels * kMostEnlarged));
  return shown < kLeastPixels ? 0 : static_cast<int>(std::lround(shown));
}

int WorldDrawer::FittedTextPixels(const RenderItem& item) {
  const int pixels = TextPixels(item.textPixels);
  if (pixels == 0 || item.textWidth <= 0) return pixels;
  const int wide = drawer_.TextAtWidth(*item.source, pixels, item.tint, item.outline);
  if (static_cast<float>(wide) <= item.textWidth) return pixels;
  // Rounded down so as not to exceed the limit: 14 pixels measuring 80 wide where 60 is allowed
  // gives 10.5, so 10. A textWidth of 0 or less sets no limit.
  const float narrowed = std::floor(static_cast<float>(pixels) * item.textWidth / static_cast<float>(wide));
  return narrowed < kLeastPixels ? 0 : static_cast<int>(narrowed);
}

// Draws the items from `from` up to but not including `to`; the range must lie within the list.
void WorldDrawer::DrawItems(const RenderList& list, size_t from, size_t to) {
  // The bars around the camera's view cover no board: what lies past them is not drawn at all.
  drawer_.ClipTo(list.viewport());
  for (size_t i = from; i < to; ++i) {
    const RenderItem& item = list.items()[i];
    if (item.kind == RenderItem::Kind::Sprite) {
      drawer_.Sprite(*item.source, item.screen, item.tint, item.emission, item.shape);
    } else {
      const int pixels = FittedTextPixels(item);
      if (pixels > 0) drawer_.TextAt(*item.source, {item.screen.x, item.screen.y}, pixels, item.tint, item.outline);
    }
  }
  drawer_.Unclip();
}
