/*
 * Draws with SDL's software renderer on its dummy video driver, so the image cache can be checked
 * without a display. The fixture opens a window, builds a cache on its renderer and loads one
 * picture at its own size. One test reads textures back and compares them with the decoder's
 * output for the same files. The others compare texture pointers to tell a scaled copy from the
 * original.
 */
#include "engine/sdl/image_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/sdl/png_decode.h"
#include "engine/sdl/sdl_window.h"

namespace {

constexpr const char* kPicture = "Texture/board/wall";

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window opens, because SDL reads both variables when it starts video and
    // creates a renderer.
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
    // The cache goes first, as its textures belong to the window's renderer. This also runs after
    // a skipped SetUp, where resetting an empty pointer does nothing.
    cache.reset();
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
  }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<ImageCache> cache;
  ImageCache::Entry original;
};

// A texture's pixels as R, G, B, A bytes, copied out one to one through a texture of the window's.
std::vector<uint8_t> TexturePixels(SDL_Renderer* renderer, const ImageCache::Entry& image) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, image.w, image.h);
  std::vector<uint8_t> pixels(static_cast<size_t>(image.w * image.h * 4));
  SDL_SetRenderTarget(renderer, target);
  // Blending would weigh the colours by alpha and mix them with the target; without it the four
  // channels are copied as they are.
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, image.texture, nullptr, nullptr);
  // Reads from the current target, so it must come before the target is switched back.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), image.w * 4);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  return pixels;
}

// The decoder's pixels as R, G, B, A bytes.
std::vector<uint8_t> DecodedPixels(const std::string& file) {
  DecodedPng png;
  EXPECT_TRUE(DecodePng(file, png)) << file;
  if (png.layout.hasAlpha) return png.pixels;
  // Opaque pictures are decoded as B, G, R, 255, so the outer colours change places: 30, 20, 10,
  // 255 becomes 10, 20, 30, 255.
  for (size_t i = 0; i + 3 < png.pixels.size(); i += 4) std::swap(png.pixels[i], png.pixels[i + 2]);
  return png.pixels;
}

}  // namespace

// Decoded straight into the texture or through a buffer, a picture's texture holds its pixels.
TEST_F(ImageCacheTest, EitherWayOfUploadingGivesTheTextureThePicturesPixels) {
  for (const char* picture : {"Texture/ui/backdrop", "Texture/ui/button", "Texture/genericon/1001"}) {
    const std::vector<uint8_t> expected = DecodedPixels(std::string(SANGUO_TEST_DATA_DIR) + "/" + picture + ".png");
    for (const auto upload : {ImageCache::Upload::IntoTheTexture, ImageCache::Upload::ThroughABuffer}) {
      SCOPED_TRACE(std::string(picture) + (upload == ImageCache::Upload::IntoTheTexture ? " into" : " through"));
      // A new cache for each way of uploading, so the picture is loaded again and not found from
      // the round before.
      ImageCache images(window->renderer(), SANGUO_TEST_DATA_DIR, upload);
      const ImageCache::Entry image = images.Get(picture);
      ASSERT_NE(image.texture, nullptr);
      EXPECT_TRUE(TexturePixels(window->renderer(), image) == expected);
    }
  }
  ImageCache images(window->renderer(), SANGUO_TEST_DATA_DIR, ImageCache::Upload::IntoTheTexture);
  EXPECT_EQ(images.Get("Texture/none/such").texture, nullptr);
}

TEST_F(ImageCacheTest, ACopyHasTheDrawnSizeAndIsMadeOnce) {
  const ImageCache::Entry copy = cache->Scaled(kPicture, 33, 31);
  EXPECT_NE(copy.texture, original.texture);
  EXPECT_EQ(copy.w, 33);
  EXPECT_EQ(copy.h, 31);
  cache->EndFrame();
  // The copy outlives the end of the frame: the same size gives the same texture.
  EXPECT_EQ(cache->Scaled(kPicture, 33, 31).texture, copy.texture);
  // At the picture's own size no copy is made and the original comes back.
  EXPECT_EQ(cache->Scaled(kPicture, original.w, original.h).texture, original.texture);
  EXPECT_EQ(cache->Scaled("Texture/none/such", 33, 31).texture, nullptr);
}

// A zoom changes every sprite's size each frame: past its share of copies a frame draws from the
// original, and the next frame makes copies again.
TEST_F(ImageCacheTest, AFrameMakesOnlyItsShareOfCopies) {
  // Each width is new, so no call can be answered with an earlier copy and each one uses up part
  // of the frame's share.
  for (int i = 0; i < ImageCache::kScalingsPerFrame; ++i)
    EXPECT_NE(cache->Scaled(kPicture, 10 + i, 10).texture, original.texture) << i;
  EXPECT_EQ(cache->Scaled(kPicture, 5, 5).texture, original.texture);
  cache->EndFrame();
  const ImageCache::Entry next = cache->Scaled(kPicture, 5, 5);
  EXPECT_NE(next.texture, original.texture);
  EXPECT_EQ(next.w, 5);
}
