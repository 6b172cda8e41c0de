/*
 * Flattens the scene tree into a sorted list of sprites and texts measured in screen pixels.
 * Collect works out the camera's scale, walks the tree from each root to append items, sorts them,
 * then digests each one in its final place. The list's own signature is built from those digests,
 * so it describes the last Collect and not later changes to the scene. Text items point at the
 * string inside their renderer and are usable only while it lives.
 */
#include "engine/render_list.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/digest.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace {

struct View {
  const Camera& camera;
  float pixelsPerUnit;
  float groundDepthPixels;  // screen pixels one world unit along the ground's depth axis covers
};

// Fills what sprites and texts share. The caller must still set source, which has no default and
// which Signature dereferences.
RenderItem Placed(const Renderer& renderer, const Vec3& screen) {
  RenderItem item;
  item.layer = renderer.sortingLayer;
  item.order = renderer.sortingOrder;
  item.depth = screen.z;
  Color glow = Color::Clear();
  for (const Material& m : renderer.materials()) {
    const Color e = m.Emission();
    glow = {glow.r + e.r, glow.g + e.g, glow.b + e.b, 0};
  }
  item.emission = glow;
  return item;
}

RenderItem SpriteItem(const SpriteRenderer& sprite, const GameObject& object, const View& view) {
  const Vec3 p = view.camera.WorldToScreenPoint(object.position());
  const Vec3 scale = object.LossyScale();
  RenderItem item = Placed(sprite, p);
  item.kind = RenderItem::Kind::Sprite;
  item.shape = sprite.shape;
  item.tint = sprite.color;
  item.source = &sprite.sprite();
  const float w = sprite.size.x * scale.x * view.pixelsPerUnit;
  // A sprite on the ground extends along world z, so its height takes scale.z and the
  // foreshortened pixel scale.
  const float h = sprite.facing == SpriteFacing::Ground ? sprite.size.y * scale.z * view.groundDepthPixels
                                                        : sprite.size.y * scale.y * view.pixelsPerUnit;
  // The anchor is a fraction of the box: with anchor.x 0.5 and w 80, the left edge lies 40 pixels
  // left of the object.
  item.screen = {p.x - sprite.anchor.x * w, p.y - sprite.anchor.y * h, w, h};
  return item;
}

RenderItem TextItem(const WorldText& text, const GameObject& object, const View& view) {
  const Vec3 p = view.camera.WorldToScreenPoint(object.position());
  RenderItem item = Placed(text, p);
  item.kind = RenderItem::Kind::Text;
  item.tint = text.color;
  item.outline = text.outline;
  item.source = &text.text();
  const Vec3 scale = object.LossyScale();
  item.textPixels = text.height * scale.y * view.pixelsPerUnit;
  item.textWidth = text.width * scale.x * view.pixelsPerUnit;
  item.screen = {p.x, p.y, 0, 0};
  return item;
}

void Visit(const GameObject& object, const View& view, std::vector<RenderItem>& out) {
  // Returning here leaves out the whole subtree, children included.
  if (!object.activeSelf() || object.IsDestroyed() || object.GetComponent<Canvas>()) return;
  for (const auto& behaviour : object.behaviours()) {
    const auto* renderer = dynamic_cast<const Renderer*>(behaviour.get());
    if (!renderer || !renderer->enabled()) continue;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
      if (sprite->color.a > 0) out.push_back(SpriteItem(*sprite, object, view));
    } else if (const auto* text = dynamic_cast<const WorldText*>(renderer)) {
      if (!text->text().empty() && text->color.a > 0) out.push_back(TextItem(*text, object, view));
    }
  }
  for (const auto& child : object.children()) Visit(*child, view, out);
}

}  // namespace

// Layer, order, depth and sequence are left out: they only decide an item's place, which the
// list's signature covers by adding items in drawing order.
uint64_t Signature(const RenderItem& item) {
  Digest digest;
  digest.Add(item.kind);
  digest.Add(item.shape);
  digest.Add(item.outline);
  digest.Add(item.screen);
  digest.Add(item.tint);
  digest.Add(item.emission);
  digest.Add(item.textPixels);
  digest.Add(item.textWidth);
  digest.Add(*item.source);
  return digest.value();
}

uint64_t RenderList::Signature() const {
  Digest digest;
  for (const uint64_t item : signatures_) digest.Add(item);
  digest.Add(viewport_);
  return digest.value();
}

void RenderList::Collect(const Scene& scene, const Camera& camera) {
  items_.clear();
  viewport_ = {static_cast<float>(camera.pixelX()), static_cast<float>(camera.pixelY()),
               static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
  // orthographicSize is half the view's height in world units: 1080 pixels at size 5 give 108
  // pixels per unit.
  const float perUnit = static_cast<float>(camera.pixelHeight()) / (2 * camera.orthographicSize);
  const View view{camera, perUnit, perUnit * std::fabs(camera.up().z)};
  for (const auto& root : scene.roots()) Visit(*root, view, items_);
  // Numbered before sorting because std::sort may reorder equals; the tie-break keeps their order
  // the same from frame to frame.
  for (size_t i = 0; i < items_.size(); ++i) items_[i].sequence = static_cast<uint32_t>(i);
  std::sort(items_.begin(), items_.end(), [](const RenderItem& a, const RenderItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  signatures_.clear();
  for (const RenderItem& item : items_) signatures_.push_back(::Signature(item));
}
