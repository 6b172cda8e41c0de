#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/audio_setup.h"
#include "app/fault_barrier.h"
#include "app/frame_drawer.h"
#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/paths.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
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

// What a run brings besides its options: the replay it plays, or the recorder that keeps one.
struct RunPlan {
  const ReplayFile* replay = nullptr;
  std::string replayFile;
  ReplayRecorder* recorder = nullptr;
  std::filesystem::path replaysFolder;
};

int PlayReplayHeadless(GameScene& game, ScriptRunner& runner, const RunPlan& plan) {
  ReplayPlayer player(*plan.replay, plan.replayFile, game, runner);
  try {
    player.PlayToEnd();
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "sanguo-td: %s\n", e.what());
    return 2;
  }
  std::cout << DumpGameState(game) << std::endl;
  return 0;
}

int RunHeadless(Scene& scene, const Options& options, const RunPlan& plan) {
  GameScene game(scene, options.width, options.height);
  return RunBehindFaultBarrier({"running a frame", &game}, [&] {
    ScriptRunner runner(scene, options.dt, std::cout);
    ConnectScriptRunner(runner, game, options.dt);
    if (plan.recorder) ConnectRecorder(*plan.recorder, game, &runner, plan.replaysFolder);
    if (plan.replay) return PlayReplayHeadless(game, runner, plan);
    if (!options.scriptFile) {
      for (int i = 0; i < options.frames; ++i) scene.Step(options.dt);
      return 0;
    }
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
  return RunScript(runner, *options.scriptFile);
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

int RunWindow(Scene& scene, const Options& options, const RunPlan& plan) {
  GameScene game(scene, options.width, options.height);
  const auto font = FindInterfaceFont();
  if (!font)
    return Fail("no Chinese font found: install fonts-lxgw-wenkai (or fonts-wqy-microhei), as tools/setup.sh does");
  std::string error;
  auto window = SdlWindow::Open({"三国塔防", options.width, options.height, options.fullscreen, *font}, error);
  if (!window) return Fail(error);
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

}  // namespace

int RunGame(const Options& given) {
  std::string error;
  const auto dataRoot = FindDataFolder(given.dataDir, error);
  if (!dataRoot) return Fail(error);

  Options options = given;
  std::optional<ReplayFile> replay;
  if (options.replayFile) {
    try {
      replay = LoadReplay(*options.replayFile, *dataRoot);
    } catch (const ReplayError& e) {
      Fail(e.what());
      return 2;
    }
    options.width = replay->width;
    options.height = replay->height;
    options.dt = replay->step;
  }

  if (!options.headless)
    if (auto problem = MissingDisplay()) return Fail(*problem);

  Log startupLog;
  ContextServices services;
  RunPlan plan;
  // A window run is always recorded, so a finished level can offer its replay.
  const bool record = !replay && (options.recordFile || !options.headless);
  std::optional<ReplayFile> beginning;
  try {
    if (replay) {
      // A replay plays on a copy of the save it began with, and leaves the player's alone.
      services.store = std::make_unique<MemoryStore>(replay->save, replay->notice);
      services.clock = std::make_unique<ReplayClock>(*replay);
      services.seed = replay->seed;
    } else {
      const auto savePath = ResolveSavePath(options.saveFile);
      services.store = OpenSqliteStore(savePath, startupLog);
      services.seed = options.seedGiven ? options.seed : ClockSeed();
      plan.replaysFolder = savePath.parent_path() / "replays";
    }
    if (record) beginning = RunBeginning(options, *dataRoot, *services.store, services.seed);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  services.dataRoot = *dataRoot;
  Context context(std::move(services));
  ContextScope scope(context);
  std::optional<ReplayRecorder> recorder;
  if (record) {
    recorder.emplace(std::move(*beginning), context.time());
    context.SetClock(std::make_unique<RecordingClock>(std::make_unique<SystemClock>(), *recorder));
    plan.recorder = &*recorder;
  }
  if (replay) {
    plan.replay = &*replay;
    plan.replayFile = *options.replayFile;
  }

  // Headless runs stay silent; the window plays through the sound device when there is one.
  if (!options.headless) context.SetAudio(OpenAudioDevice(context.log()));
  Scene scene(context.time());
  if (recorder) recorder->Watch(scene);
  const int code = RunBehindFaultBarrier({"starting the game", nullptr}, [&] {
    return options.headless ? RunHeadless(scene, options, plan) : RunWindow(scene, options, plan);
  });
  if (options.recordFile) {
    try {
      SaveReplay(recorder->Replay(), *options.recordFile);
    } catch (const std::exception& e) {
      Fail(e.what());
      return code != 0 ? code : 1;
    }
  }
  return code;
}
