#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/ui_elements.h"

// Something drawn in the world, on its object's position. Items are drawn by sorting layer, then
// by order within the layer, then from the far side of the board to the near one, so a unit
// walking down the screen passes in front of the ones behind it.
class Renderer : public Behaviour {
 public:
  Renderer() : Behaviour(FrameUpdates::No) {}
  // Its materials: one for every renderer of this game.
  std::span<Material> materials() { return {&material_, 1}; }
  std::span<const Material> materials() const { return {&material_, 1}; }
  int sortingLayer = 0;
  int sortingOrder = 0;

 private:
  Material material_;
};

// How a sprite lies: flat on the ground (tiles, range circles, markers) or standing up facing the
// camera (tokens, cards, popups).
enum class SpriteFacing { Ground, Camera };

// What is drawn when the sprite's image is missing, or when it has none: a rectangle, a disc or
// a ring filling the sprite's box in its tint, or nothing.
enum class SpriteShape { Box, Disc, Ring, None };

// An image resource (e.g. "Texture/genericon/1001") on a box of `size` world units, scaled by the
// object's scale, tinted by `color`. `anchor` is the point of the box the object's position holds
// (0.5, 0.5 its centre; 0.5, 0 the middle of its lower edge, so a bar's fill grows from the left
// when the anchor is 0, 0.5).
class SpriteRenderer : public Renderer {
 public:
  const std::string& sprite() const { return *sprite_; }
  void SetSprite(std::string_view path) { sprite_ = &InternedPath(path); }

  Color color = Color::White();
  Vec2 size{1, 1};
  Vec2 anchor{0.5f, 0.5f};
  SpriteFacing facing = SpriteFacing::Camera;
  SpriteShape shape = SpriteShape::Box;

 private:
  const std::string* sprite_ = &InternedPath({});
};

// Text standing in the world, facing the camera: one or more lines (line breaks kept), centred on
// the object's position. `height` is the height of a line in world units, scaled by the object.
class WorldText : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  Color color = Color::White();
  float height = 0.3f;
  // The widest a line may be, in world units, scaled by the object (0: no limit): a name on a
  // token keeps to the token. A text wider than that is drawn smaller, or left out where it could
  // not be read any smaller.
  float width = 0;
  bool outline = true;  // a dark rim keeps numbers readable over any tile

 private:
  std::string text_;
};
