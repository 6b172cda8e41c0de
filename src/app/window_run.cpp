#include "app/window_run.h"

#include <stdexcept>
#include <string>

#include "app/fault_barrier.h"
#include "app/frame_drawer.h"
#include "app/game_operations.h"
#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/replay_player.h"
#include "app/replay_run.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "app/window_module.h"
#include "core/game_speed.h"
#include "engine/context.h"
#include "engine/fonts.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_window.h"

namespace {

void DrawFrame(FrameDrawer& frame, GameScene& game) {
  frame.Prepare(game);
  frame.Draw(game);
}

// A script in the window: the same runner as headless, each of its frames also drawn and shown.
int RunWindowScript(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options,
                    const RunPlan& plan) {
  ScriptRunner runner(game.scene, options.dt, std::cout);
  ConnectScriptRunner(runner, game, options.dt);
  if (plan.recorder) ConnectRecorder(*plan.recorder, game, &runner, plan.replaysFolder);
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
  return RunScriptFile(runner, *options.scriptFile);
}

// The window's own play, or a replay in it; a replay's operations go through a runner of their own.
int PlayWindow(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options, const RunPlan& plan,
               RunActivity& activity) {
  ScriptRunner operations(game.scene, options.dt, std::cout);
  ConnectScriptRunner(operations, game, options.dt);
  if (plan.recorder) ConnectRecorder(*plan.recorder, game, nullptr, plan.replaysFolder);
  if (!plan.replay) return PlayInWindow(window, frame, game, options, activity);
  ReplayPlayer player(*plan.replay, plan.replayFile, game, operations);
  return PlayInWindow(window, frame, game, options, activity, &player);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioDevice(Log& log) {
  std::string error;
  if (auto device = SdlAudio::Open(error)) return device;
  log.Warning("no sound device (" + error + "): the game goes on without sound");
  return std::make_unique<SilentAudio>();
}

int RunWindow(Scene& scene, const Options& options, const RunPlan& plan) {
  GameScene game(scene, options.width, options.height);
  const auto font = FindInterfaceFont();
  if (!font)
    return FailRun("no Chinese font found: install fonts-lxgw-wenkai (or fonts-wqy-microhei), as tools/setup.sh does");
  std::string error;
  // Scripts and screenshots get the exact size they ask for; a player's window fits the screen.
  const bool playing = !options.scriptFile && !options.screenshotFile;
  auto window =
      SdlWindow::Open({"三国塔防", options.width, options.height, options.fullscreen, *font, playing}, error);
  if (!window) return FailRun(error);
  // A replay brings the sizes its run had.
  if (!plan.replay) game.Resize(window->drawableWidth(), window->drawableHeight());
  FrameDrawer frame(*window, Context::Current().data().Root());
  RunActivity activity{"running a frame", &game};
  // A player sees what went wrong in the window; unattended runs stop at once.
  auto showFault = [&](const std::string& report) {
    if (!options.scriptFile && !options.screenshotFile) window->ShowMessageUntilClosed("出错了", report);
  };
  return RunBehindFaultBarrier(
      activity,
      [&] {
        if (options.scriptFile) return RunWindowScript(*window, frame, game, options, plan);
        return PlayWindow(*window, frame, game, options, plan, activity);
      },
      showFault);
}

const WindowModule* SanguoWindowModule() {
  static const WindowModule module{OpenAudioDevice, RunWindow};
  return &module;
}
