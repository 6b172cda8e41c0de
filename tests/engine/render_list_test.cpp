/*
 * Builds small scenes and checks the draw list a camera collects from them: item order, what is
 * left out, screen sizes, emission and world text. The fixture supplies one scene, camera and
 * list, and each sprite takes its object's name as its picture, so an item's source tells which
 * object it came from. Tests that change the scene or a material collect again before they look at
 * the items.
 */
#include "engine/render_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace {

// A camera looking straight down the board as the game's does, 60 pixels to a world unit.
struct RenderListFixture : ::testing::Test {
  FrameTime time;
  Scene scene{time};
  Camera camera;
  RenderList list;

  RenderListFixture() {
    camera.SetViewport(540, 960);
    // Half the view's height in world units: 960 / (2 * 8) gives the 60 pixels a unit that the
    // expected sizes rest on.
    camera.orthographicSize = 8;
    camera.position = {0, 20, -3.5f};
  }

  SpriteRenderer& Sprite(const std::string& name, Vec3 at, int layer = 0, int order = 0, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetLocalPosition(at);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(name);
    sprite.sortingLayer = layer;
    sprite.sortingOrder = order;
    return sprite;
  }

  std::vector<std::string> Drawn() {
    list.Collect(scene, camera);
    std::vector<std::string> names;
    for (const RenderItem& item : list.items()) names.push_back(*item.source);
    return names;
  }
};

}  // namespace

// Made in scrambled order, so creation order alone cannot pass. Layers 0, 2 and 5 split the list
// first; within layer 2, order 1 puts "bar" after "near" although it shares the z of "far".
TEST_F(RenderListFixture, DrawsByLayerThenOrderThenFromTheFarSideOfTheBoard) {
  Sprite("popup", {0, 0, 0}, 5);
  Sprite("near", {0, 0, -6}, 2);
  Sprite("far", {0, 0, -1}, 2);
  Sprite("bar", {0, 0, -1}, 2, 1);
  Sprite("tile", {0, 0, -6}, 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"tile", "far", "near", "bar", "popup"}));
}

// The sprites share one position, so only their state or their parent can keep them out.
TEST_F(RenderListFixture, HiddenObjectsTransparentSpritesAndInterfacesAreLeftOut) {
  Sprite("shown", {0, 0, 0});
  Sprite("hidden", {0, 0, 0}).gameObject().SetActive(false);
  GameObject& hiddenParent = scene.CreateObject("parent");
  hiddenParent.SetActive(false);
  Sprite("child of hidden", {0, 0, 0}, 0, 0, &hiddenParent);
  Sprite("clear", {0, 0, 0}).color = Color::Clear();
  Sprite("off", {0, 0, 0}).SetEnabled(false);
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Sprite("in canvas", {0, 0, 0}, 0, 0, &canvas);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderListFixture, SizesFollowTheCameraTheFacingAndTheObjectsScale) {
  SpriteRenderer& standing = Sprite("standing", {0, 0, -3.5f});
  // Doubled by the object's scale this is 2 by 1 world units, hence 120 by 60 pixels.
  standing.size = {1, 0.5f};
  standing.gameObject().SetLocalScale({2, 2, 2});
  SpriteRenderer& flat = Sprite("flat", {0, 0, -3.5f});
  flat.facing = SpriteFacing::Ground;
  flat.anchor = {0, 0};
  list.Collect(scene, camera);
  ASSERT_EQ(list.items().size(), 2u);
  const Rect a = list.items()[0].screen;
  EXPECT_FLOAT_EQ(a.w, 120);
  EXPECT_FLOAT_EQ(a.h, 60);
  EXPECT_NEAR(a.x + a.w / 2, 270, 1e-3);
  // Flat on the ground the depth axis is foreshortened by the camera's tilt; the anchor puts the
  // object's position at the box's lower-left corner.
  const Rect b = list.items()[1].screen;
  EXPECT_FLOAT_EQ(b.w, 60);
  // The size is left at one unit by default, so the height is about 59.09 pixels.
  EXPECT_NEAR(b.h, 60 * std::sin(80 * kDegToRad), 1e-3);
  EXPECT_NEAR(b.x, 270, 1e-3);
}

TEST_F(RenderListFixture, EmissionCountsOnlyWhileItsKeywordIsOn) {
  SpriteRenderer& sprite = Sprite("glow", {0, 0, 0});
  Material& material = sprite.materials().front();
  material.SetColor(Material::kEmissionColor, Color{0.5f, 0.25f, 0, 1});
  list.Collect(scene, camera);
  EXPECT_EQ(list.items()[0].emission, Color::Clear());
  material.EnableKeyword(Material::kEmissionKeyword);
  list.Collect(scene, camera);
  // The material's alpha of 1 does not come through: only red, green and blue are carried over.
  EXPECT_EQ(list.items()[0].emission, (Color{0.5f, 0.25f, 0, 0}));
}

TEST_F(RenderListFixture, WorldTextIsCentredOnItsObjectAtItsHeightInPixels) {
  GameObject& object = scene.CreateObject("label");
  object.SetLocalPosition({0, 0, -3.5f});
  auto& text = object.AddComponent<WorldText>();
  text.height = 0.25f;
  EXPECT_TRUE(Drawn().empty());  // no text, nothing to draw
  text.SetText("破！");
  list.Collect(scene, camera);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].kind, RenderItem::Kind::Text);
  EXPECT_FLOAT_EQ(list.items()[0].textPixels, 15);
  // For text, x is the centre itself, where a sprite's x is the box's left edge.
  EXPECT_NEAR(list.items()[0].screen.x, 270, 1e-3);
}
