// Loading the start screen's pictures into textures, as the first frame does: each run a fresh
// image cache, SDL's software renderer, no display needed (SDL's dummy video driver). Beside it,
// in the same run, the same files through SDL_image and a texture made from its surface, the
// plainest way to load them, for the ratio.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/fonts.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/sdl_window.h"

namespace {

constexpr const char* kStartScreen[] = {"Texture/ui/backdrop", "Texture/ui/title", "Texture/ui/panel_ink",
                                        "Texture/ui/button",   "Texture/ui/coin",  "Texture/ui/stamina"};

std::string DataRoot() {
  const char* given = std::getenv("SANGUO_TD_DATA");
  return given ? given : SANGUO_BENCH_DATA_DIR;
}

std::unique_ptr<SdlWindow> OpenWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  std::string error;
  const auto font = FindInterfaceFont();
  std::unique_ptr<SdlWindow> window;
  if (font) window = SdlWindow::Open({"pictures", 540, 960, false, *font}, error);
  if (!window) state.SkipWithError(font ? error.c_str() : "no Chinese font installed");
  return window;
}

void BM_StartScreenPictures(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  for (auto _ : state) {
    ImageCache cache(window->renderer(), DataRoot());
    for (const char* picture : kStartScreen)
      if (!cache.Get(picture).texture) state.SkipWithError(picture);
  }
}
BENCHMARK(BM_StartScreenPictures)->Unit(benchmark::kMillisecond);

void BM_StartScreenPicturesThroughSdlImage(benchmark::State& state) {
  const auto window = OpenWindow(state);
  if (!window) return;
  for (auto _ : state)
    for (const char* picture : kStartScreen) {
      SDL_Surface* surface = IMG_Load((DataRoot() + "/" + picture + ".png").c_str());
      SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(window->renderer(), surface) : nullptr;
      if (!texture) state.SkipWithError(picture);
      SDL_FreeSurface(surface);
      SDL_DestroyTexture(texture);
    }
}
BENCHMARK(BM_StartScreenPicturesThroughSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
