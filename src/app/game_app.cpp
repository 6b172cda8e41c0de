#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/audio_setup.h"
#include "app/battlefield_view.h"
#include "app/fault_barrier.h"
#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/paths.h"
#include "app/script_args.h"
#include "app/script_runner.h"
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

uint64_t ClockSeed() { return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }

int RunScript(ScriptRunner& runner, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("cannot read the script " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return runner.Run(text.str(), file, std::cerr);
}

int RunHeadless(Scene& scene, const Options& options) {
  GameScene game(scene, options.width, options.height);
  return RunBehindFaultBarrier({"running a frame", &game}, [&] {
    if (!options.scriptFile) {
      for (int i = 0; i < options.frames; ++i) scene.Step(options.dt);
      return 0;
    }
    ScriptRunner runner(scene, options.dt, std::cout);
    ConnectScriptRunner(runner, game, options.dt);
    runner.AddCommand("screenshot", [](const ScriptArgs&) {
      throw std::runtime_error("screenshot needs the window: run without --headless");
    });
    return RunScript(runner, *options.scriptFile);
  });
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

// A script in the window: the same runner as headless, each of its frames also drawn and shown.
int RunWindowScript(SdlWindow& window, SdlDrawer& drawer, GameScene& game, const Options& options) {
  ScriptRunner runner(game.scene, options.dt, std::cout);
  ConnectScriptRunner(runner, game, options.dt);
  runner.SetFrame([&] {
    if (!window.PumpEvents(game.scene.input())) return false;
    game.scene.Step(options.dt);
    DrawFrame(drawer, game);
    drawer.Present();
    return true;
  });
  runner.AddCommand("screenshot", [&](const ScriptArgs& a) {
    ExpectArgs(a, 1, "screenshot FILE");
    DrawFrame(drawer, game);
    std::string error;
    if (!drawer.SavePng(a[0], error)) throw std::runtime_error("cannot save the screenshot: " + error);
  });
  return RunScript(runner, *options.scriptFile);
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
  RunActivity activity{"running a frame", &game};
  // A player sees what went wrong in the window; unattended runs stop at once.
  auto showFault = [&](const std::string& report) {
    if (!options.scriptFile && !options.screenshotFile) window->ShowMessageUntilClosed("出错了", report);
  };
  return RunBehindFaultBarrier(
      activity,
      [&] {
        if (options.scriptFile) return RunWindowScript(*window, drawer, game, options);
        const double start = SdlWindow::Seconds();
        double previous = start;
        double pending = 0;
        while (window->PumpEvents(scene.input())) {
          const double now = SdlWindow::Seconds();
          pending += now - previous;
          previous = now;
          int steps = 0;
          activity.what = "running a frame";
          while (pending >= options.dt && steps < kMaxCatchUpSteps) {
            scene.Step(options.dt);
            pending -= options.dt;
            ++steps;
          }
          if (steps == kMaxCatchUpSteps) pending = 0;
          activity.what = "drawing a frame";
          DrawFrame(drawer, game);
          int exitCode = 0;
          if (TakeScreenshotIfDue(drawer, options, now - start, exitCode)) return exitCode;
          drawer.Present();
        }
        return 0;
      },
      showFault);
}

}  // namespace

int RunGame(const Options& options) {
  std::string error;
  const auto dataRoot = FindDataFolder(options.dataDir, error);
  if (!dataRoot) return Fail(error);

  if (!options.headless)
    if (auto problem = MissingDisplay()) return Fail(*problem);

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
  return RunBehindFaultBarrier({"starting the game", nullptr}, [&] {
    return options.headless ? RunHeadless(scene, options) : RunWindow(scene, options);
  });
}
