#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/audio_setup.h"
#include "app/battlefield_view.h"
#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/paths.h"
#include "app/script_runner.h"
#include "data/data_error.h"
#include "engine/context.h"
#include "engine/fonts.h"
#include "engine/scene.h"
#include "engine/sdl/canvas_drawer.h"
#include "engine/sdl/sdl_drawer.h"
#include "engine/sdl/sdl_window.h"

namespace {

constexpr int kMaxCatchUpSteps = 8;  // a stalled window skips time rather than spiralling

int Fail(const std::string& message) {
  std::fprintf(stderr, "sanguo-td: %s\n", message.c_str());
  return 1;
}

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunHeadless(Scene& scene, const Options& options) {
  GameScene game(scene, options.width, options.height);
  if (!options.scriptFile) {
    for (int i = 0; i < options.frames; ++i) scene.Step(options.dt);
    return 0;
  }
  std::ifstream in(*options.scriptFile, std::ios::binary);
  if (!in) return Fail("cannot read the script " + *options.scriptFile);
  std::ostringstream text;
  text << in.rdbuf();
  ScriptRunner runner(scene, options.dt, std::cout);
  ConnectScriptRunner(runner, game, options.dt);
  return runner.Run(text.str(), *options.scriptFile, std::cerr);
}

constexpr Color kEarth{0.16f, 0.11f, 0.07f, 1};

void DrawFrame(SdlDrawer& drawer, GameScene& game) {
  drawer.Clear(kEarth);
  DrawBattlefield(drawer, game);
  DrawCanvas(drawer, *game.canvas);
}

// Saves the frame just drawn when a screenshot is due; true once it is taken (and the run ends).
bool TakeScreenshotIfDue(SdlDrawer& drawer, const Options& options, double elapsed, int& exitCode) {
  if (!options.screenshotFile || elapsed < options.screenshotAfter) return false;
  std::string error;
  exitCode = drawer.SavePng(*options.screenshotFile, error) ? 0 : Fail("cannot save the screenshot: " + error);
  return true;
}

int RunWindow(Scene& scene, const Options& options) {
  GameScene game(scene, options.width, options.height);
  const auto font = FindInterfaceFont();
  if (!font)
    return Fail("no Chinese font found: install fonts-lxgw-wenkai (or fonts-wqy-microhei), as tools/setup.sh does");
  std::string error;
  auto window = SdlWindow::Open({"三国塔防", options.width, options.height, options.fullscreen, *font}, error);
  if (!window) return Fail(error);
  SdlDrawer drawer(*window);
  const double start = SdlWindow::Seconds();
  double previous = start;
  double pending = 0;
  while (window->PumpEvents(scene.input())) {
    const double now = SdlWindow::Seconds();
    pending += now - previous;
    previous = now;
    int steps = 0;
    while (pending >= options.dt && steps < kMaxCatchUpSteps) {
      scene.Step(options.dt);
      pending -= options.dt;
      ++steps;
    }
    if (steps == kMaxCatchUpSteps) pending = 0;
    DrawFrame(drawer, game);
    int exitCode = 0;
    if (TakeScreenshotIfDue(drawer, options, now - start, exitCode)) return exitCode;
    drawer.Present();
  }
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  std::string error;
  const auto dataRoot = FindDataFolder(options.dataDir, error);
  if (!dataRoot) return Fail(error);

  Log startupLog;
  ContextServices services;
  try {
    services.store = OpenSqliteStore(ResolveSavePath(options.saveFile), startupLog);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  services.dataRoot = *dataRoot;
  services.seed = options.seedGiven ? options.seed : ClockSeed();
  Context context(std::move(services));
  ContextScope scope(context);

  // Headless runs stay silent; the window plays through the sound device when there is one.
  if (!options.headless) context.SetAudio(OpenAudioDevice(context.log()));
  Scene scene(context.time());
  try {
    return options.headless ? RunHeadless(scene, options) : RunWindow(scene, options);
  } catch (const DataError& e) {
    return Fail(std::string("bad game data: ") + e.what());
  }
}
