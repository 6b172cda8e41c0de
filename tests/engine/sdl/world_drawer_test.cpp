#include "engine/sdl/world_drawer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/fonts.h"
#include "engine/render_list.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_drawer.h"
#include "engine/sdl/sdl_window.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWidth = 240, kHeight = 320;
constexpr int kColumns = 11, kRows = 15;  // a board of 165 tiles, half a unit (20 pixels) apart

// A board of tiles (pictures and plain boxes) under a token and a caption, drawn by SDL's software
// renderer in a window that needs no display.
struct WorldDrawerTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const auto font = FindInterfaceFont();
    if (!font) GTEST_SKIP() << "no Chinese font installed";
    std::string error;
    window = SdlWindow::Open({"board", kWidth, kHeight, false, *font}, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    drawer = std::make_unique<SdlDrawer>(*window, SANGUO_TEST_DATA_DIR);
    camera.SetViewport(kWidth, kHeight);
    camera.orthographicSize = 4;
    camera.position = {0, 20, -3.5f};
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) tiles.push_back(&Tile(r, c));
    token = &Sprite("token", {0, 0, 0}, 2, Color::White());
    token->shape = SpriteShape::Disc;
    caption = &scene.CreateObject("caption");
    caption->SetLocalPosition({0, 0, 1});
    auto& text = caption->AddComponent<WorldText>();
    text.SetText("赵云");
    text.sortingLayer = 3;
  }

  void TearDown() override {
    drawer.reset();
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
  }

  SpriteRenderer& Sprite(const std::string& path, Vec3 at, int layer, Color color) {
    GameObject& object = scene.CreateObject(path);
    object.SetLocalPosition(at);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(path);
    sprite.sortingLayer = layer;
    sprite.color = color;
    sprite.size = {0.5f, 0.5f};
    return sprite;
  }

  SpriteRenderer& Tile(int r, int c) {
    const Vec3 at{0.5f * static_cast<float>(c - kColumns / 2), 0, 0.5f * static_cast<float>(r - kRows / 2)};
    const bool picture = (r + c) % 2 == 0;
    const float shade = 0.3f + 0.04f * static_cast<float>(c);
    return Sprite(picture ? "Texture/board/wall" : "", at, 0, {shade, 0.5f, 0.2f, 1});
  }

  // The screen after `world` draws the scene, as PNG bytes.
  std::string Shot(WorldDrawer& world) {
    list.Collect(scene, camera);
    world.Draw(list, {0.16f, 0.11f, 0.07f, 1});
    std::string error;
    EXPECT_TRUE(drawer->SavePng((dir / "shot.png").string(), error)) << error;
    drawer->Present();
    return ReadBytes(dir / "shot.png");
  }

  // The screen's pixels as drawn so far, RGBA, rows top-down.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
    EXPECT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), kWidth * 4), 0);
    return pixels;
  }

  // The same scene drawn whole, by a drawer that has kept nothing.
  std::string WholeShot() {
    WorldDrawer fresh(*drawer);
    return Shot(fresh);
  }

  TempDir dir;
  FrameTime time;
  Scene scene{time};
  Camera camera;
  RenderList list;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlDrawer> drawer;
  std::vector<SpriteRenderer*> tiles;
  SpriteRenderer* token = nullptr;
  GameObject* caption = nullptr;

  // Frame f of the token's walk along x.
  void WalkToken(int f) {
    const Vec3 at = token->gameObject().localPosition();
    token->gameObject().SetLocalPosition({0.1f * static_cast<float>(f), at.y, at.z});
  }
};

struct Change {
  const char* what;
  std::function<void(WorldDrawerTest&, int frame)> apply;
};

}  // namespace

// Whatever changes from frame to frame, the screen shows what drawing the scene whole shows.
TEST_F(WorldDrawerTest, TheKeptBoardNeverShowsAnythingAWholeDrawWouldNot) {
  const Change changes[] = {
      {"the token walks", [](WorldDrawerTest& t, int f) { t.WalkToken(f); }},
      {"a tile is recoloured once",
       [](WorldDrawerTest& t, int f) {
         if (f == 4) t.tiles[40]->color = {0.9f, 0.1f, 0.1f, 1};
       }},
      {"a tile flickers", [](WorldDrawerTest& t, int f) { t.tiles[30]->color.a = f % 2 ? 0.5f : 1.0f; }},
      {"a tile changes picture",
       [](WorldDrawerTest& t, int f) { t.tiles[60]->SetSprite(f < 5 ? "" : "Texture/board/road"); }},
      {"a tile goes away", [](WorldDrawerTest& t, int f) { t.tiles[100]->gameObject().SetActive(f < 3); }},
      {"the camera pans",
       [](WorldDrawerTest& t, int f) { t.camera.position.x = f < 6 ? 0.05f * static_cast<float>(f) : 0.3f; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    WorldDrawer world(*drawer);
    for (int frame = 0; frame < 9; ++frame) {
      change.apply(*this, frame);
      const std::string kept = Shot(world);
      ASSERT_EQ(kept, WholeShot()) << "frame " << frame << ", " << world.keptItems() << " items kept";
    }
  }
}

TEST_F(WorldDrawerTest, ABoardAtRestIsDrawnFromTheKeptPicture) {
  WorldDrawer world(*drawer);
  for (int frame = 0; frame < 3; ++frame) {
    WalkToken(frame);
    Shot(world);
  }
  EXPECT_EQ(world.keptItems(), tiles.size());
}

// With the camera seeing only a band of the screen (the bars above and below it), the board, the
// token and the caption are cut at the band's edges, whether drawn whole or from the kept picture;
// the background fills the rest.
TEST_F(WorldDrawerTest, NothingOfTheWorldIsDrawnOutsideTheCamerasViewport) {
  constexpr int kBandBottom = 60, kBandHeight = 140;  // pixels from the bottom of the screen
  camera.SetViewport(0, kBandBottom, kWidth, kBandHeight);
  camera.orthographicSize = 2;
  // The token straddles the band's upper edge, the caption stands just past it.
  token->gameObject().SetLocalPosition({0, 0, 2.0f});
  caption->SetLocalPosition({0, 0, 2.2f});
  WorldDrawer world(*drawer);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    list.Collect(scene, camera);
    world.Draw(list, {0, 0, 1, 1});
    const std::vector<uint32_t> pixels = Pixels();
    drawer->Present();
    int inside = 0, outside = 0;
    for (int row = 0; row < kHeight; ++row) {
      const int fromBottom = kHeight - 1 - row;
      const bool inBand = fromBottom >= kBandBottom && fromBottom < kBandBottom + kBandHeight;
      for (int col = 0; col < kWidth; ++col) {
        const bool background = pixels[static_cast<size_t>(row * kWidth + col)] == 0x0000ffffu;
        if (inBand) inside += background ? 0 : 1;
        else outside += background ? 0 : 1;
      }
    }
    EXPECT_EQ(outside, 0) << "pixels of the world drawn over the bars";
    EXPECT_GT(inside, kWidth * kBandHeight / 2) << "the board is missing from the band";
  }
  EXPECT_GT(world.keptItems(), 0u);
}

// A world text keeps to its own size at the zoom, enlarged toward the readable height by a
// quarter at most, and is left out where even that cannot be read.
TEST(WorldTextSize, FollowsTheZoomWithinBounds) {
  const struct {
    float own;
    int drawn;
  } cases[] = {
      {30, 30},     // zoomed in: larger than readable, as it is
      {14, 14},     // the designed size
      {12, 14},     // a little small: brought up to readable
      {9.2f, 12},   // small window: a quarter larger, no more
      {7.5f, 9},    // the tallest board zoomed out in a phone window
      {5.8f, 7},    // just readable once enlarged
      {5, 0},       // too small even enlarged: left out
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldDrawer::TextPixels(c.own), c.drawn) << c.own;
}

// A text given a width keeps within it: drawn smaller where it is wider, left out where it would
// have to be drawn too small to read.
TEST_F(WorldDrawerTest, ATextGivenAWidthKeepsWithinIt) {
  for (SpriteRenderer* tile : tiles) tile->gameObject().SetActive(false);
  token->gameObject().SetActive(false);
  auto& text = *caption->GetComponent<WorldText>();
  text.SetText("南蛮蛮兵");
  text.height = 0.5f;  // 20 pixels a line: 80 wide and more
  const struct {
    float width;  // world units; 40 pixels each
    int mostColumns, leastColumns;
  } cases[] = {{0, 1000, 70}, {1.0f, 40, 25}, {0.2f, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    text.width = c.width;
    WorldDrawer world(*drawer);
    list.Collect(scene, camera);
    world.Draw(list, {0, 0, 1, 1});
    const std::vector<uint32_t> pixels = Pixels();
    drawer->Present();
    int columns = 0;
    for (int col = 0; col < kWidth; ++col) {
      bool drawn = false;
      for (int row = 0; row < kHeight && !drawn; ++row) drawn = pixels[static_cast<size_t>(row * kWidth + col)] != 0x0000ffffu;
      columns += drawn ? 1 : 0;
    }
    EXPECT_LE(columns, c.mostColumns);
    EXPECT_GE(columns, c.leastColumns);
  }
}
