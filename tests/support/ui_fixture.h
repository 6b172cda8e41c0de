#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui.h"

using Names = std::vector<std::string>;

inline void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// A 1080 x 1920 canvas on a screen of the same size: one canvas unit is one pixel.
struct UiFixture : ::testing::Test {
  FrameTime time;
  Scene scene{time};
  GameObject& root = scene.CreateObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();

  RectTransform& Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, parent ? parent : &root);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchored(anchor, pivot, pos, size);
    return rect;
  }
  // A centred box of `size` with an Image.
  GameObject& Picture(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size).gameObject();
    o.AddComponent<Image>();
    return o;
  }
  std::string PickAt(Vec2 screen) {
    GameObject* hit = UiPick(canvas, screen);
    return hit ? hit->name : "(none)";
  }
};
