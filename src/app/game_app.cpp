#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/audio_setup.h"
#include "app/fault_barrier.h"
#include "app/frame_drawer.h"
#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/paths.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "core/game_speed.h"
#include "engine/context.h"
#include "engine/fonts.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_window.h"

namespace {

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

void DrawFrame(FrameDrawer& frame, GameScene& game) {
  frame.Prepare(game);
  frame.Draw(game);
}

// A script in the window: the same runner as headless, each of its frames also drawn and shown.
int RunWindowScript(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options) {
  ScriptRunner runner(game.scene, options.dt, std::cout);
  ConnectScriptRunner(runner, game, options.dt);
  int stepsSinceDrawn = 0;
  runner.SetFrame([&] {
    if (window.PumpEvents(game.scene.input()).quit) return false;
    game.scene.Step(options.dt);
    // At a faster game speed only every second or third step is shown, as in play.
    if (++stepsSinceDrawn >= GameSpeed::GetInstance().StepsPerFrame()) {
      stepsSinceDrawn = 0;
      DrawFrame(frame, game);
      frame.drawer().Present();
    }
    return true;
  });
  runner.AddCommand("screenshot", [&](const ScriptArgs& a) {
    ExpectArgs(a, 1, "screenshot FILE");
    DrawFrame(frame, game);
    std::string error;
    if (!frame.drawer().SavePng(a[0], error)) throw std::runtime_error("cannot save the screenshot: " + error);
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
  game.Resize(window->drawableWidth(), window->drawableHeight());
  FrameDrawer frame(*window, Context::Current().data().Root());
  RunActivity activity{"running a frame", &game};
  // A player sees what went wrong in the window; unattended runs stop at once.
  auto showFault = [&](const std::string& report) {
    if (!options.scriptFile && !options.screenshotFile) window->ShowMessageUntilClosed("出错了", report);
  };
  return RunBehindFaultBarrier(
      activity,
      [&] {
        if (options.scriptFile) return RunWindowScript(*window, frame, game, options);
        return PlayInWindow(*window, frame, game, options, activity);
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
