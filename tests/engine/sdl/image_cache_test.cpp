#include "engine/sdl/image_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/fonts.h"
#include "engine/sdl/sdl_window.h"

namespace {

constexpr const char* kPicture = "Texture/board/wall";

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const auto font = FindInterfaceFont();
    if (!font) GTEST_SKIP() << "no Chinese font installed";
    std::string error;
    window = SdlWindow::Open({"images", 64, 64, false, *font}, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    cache = std::make_unique<ImageCache>(window->renderer(), SANGUO_TEST_DATA_DIR);
    original = cache->Get(kPicture);
    ASSERT_NE(original.texture, nullptr) << "the generated board art is missing";
  }
  void TearDown() override {
    cache.reset();
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
  }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<ImageCache> cache;
  ImageCache::Entry original;
};

}  // namespace

TEST_F(ImageCacheTest, ACopyHasTheDrawnSizeAndIsMadeOnce) {
  const ImageCache::Entry copy = cache->Scaled(kPicture, 33, 31);
  EXPECT_NE(copy.texture, original.texture);
  EXPECT_EQ(copy.w, 33);
  EXPECT_EQ(copy.h, 31);
  cache->EndFrame();
  EXPECT_EQ(cache->Scaled(kPicture, 33, 31).texture, copy.texture);
  EXPECT_EQ(cache->Scaled(kPicture, original.w, original.h).texture, original.texture);
  EXPECT_EQ(cache->Scaled("Texture/none/such", 33, 31).texture, nullptr);
}

// A zoom changes every sprite's size each frame: past its share of copies a frame draws from the
// original, and the next frame makes copies again.
TEST_F(ImageCacheTest, AFrameMakesOnlyItsShareOfCopies) {
  for (int i = 0; i < ImageCache::kScalingsPerFrame; ++i)
    EXPECT_NE(cache->Scaled(kPicture, 10 + i, 10).texture, original.texture) << i;
  EXPECT_EQ(cache->Scaled(kPicture, 5, 5).texture, original.texture);
  cache->EndFrame();
  const ImageCache::Entry next = cache->Scaled(kPicture, 5, 5);
  EXPECT_NE(next.texture, original.texture);
  EXPECT_EQ(next.w, 5);
}
