/*
 * Assembles a run from the options and hands it to the window module or the headless loop. RunGame
 * works in the order later steps need: data folder, replay, window module, store and seed, then
 * the context, the recorder, the sound and the scene. The loops receive the replay or the recorder
 * through a RunPlan. A replay that cannot be loaded or played gives exit code 2, the failures
 * reported by FailRun otherwise give 1.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/fault_barrier.h"
#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/paths.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "app/window_module.h"
#include "engine/audio_backend.h"
#include "engine/context.h"
#include "engine/scene.h"

int FailRun(const std::string& message) {
  std::fprintf(stderr, "sanguo-td: %s\n", message.c_str());
  return 1;
}

// The file is read whole and in binary mode, so the runner gets its bytes unchanged; its name goes
// along as well.
int RunScriptFile(ScriptRunner& runner, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return FailRun("cannot read the script " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return runner.Run(text.str(), file, std::cerr);
}

namespace {

uint64_t ClockSeed() { return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }

int PlayReplayHeadless(GameScene& game, ScriptRunner& runner, const RunPlan& plan) {
  ReplayPlayer player(*plan.replay, plan.replayFile, game, runner);
  // Caught here, inside the fault barrier, so a replay error ends with code 2 and not with the
  // barrier's 1.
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
  // Built before this barrier begins, since the barrier's activity points to it; a fault while
  // building reaches the one in RunGame, which reports "starting the game".
  GameScene game(scene, options.width, options.height);
  return RunBehindFaultBarrier({"running a frame", &game}, [&] {
    ScriptRunner runner(scene, options.dt, std::cout);
    ConnectScriptRunner(runner, game, options.dt);
    if (plan.recorder) ConnectRecorder(*plan.recorder, game, &runner, plan.replaysFolder);
    if (plan.replay) return PlayReplayHeadless(game, runner, plan);
    if (!options.scriptFile) {
      // frames defaults to 0, so a headless run with neither script nor --frames builds the game
      // and quits without a step.
      for (int i = 0; i < options.frames; ++i) scene.Step(options.dt);
      return 0;
    }
    runner.AddCommand("screenshot", [](const ScriptArgs&) {
      throw std::runtime_error("screenshot needs the window: run without --headless");
    });
    return RunScriptFile(runner, *options.scriptFile);
  });
}

}  // namespace

int RunGame(const Options& given) {
  std::string error;
  const auto dataRoot = FindDataFolder(given.dataDir, error);
  if (!dataRoot) return FailRun(error);

  // A copy, because a replay overrides the window size and the step with those it was recorded
  // with.
  Options options = given;
  std::optional<ReplayFile> replay;
  if (options.replayFile) {
    try {
      replay = LoadReplay(*options.replayFile, *dataRoot);
    } catch (const ReplayError& e) {
      FailRun(e.what());
      return 2;
    }
    options.width = replay->width;
    options.height = replay->height;
    options.dt = replay->step;
  }

  const WindowModule* window = nullptr;
  if (!options.headless) {
    if (auto problem = MissingDisplay()) return FailRun(*problem);
    if (!(window = LoadWindowModule(error))) return FailRun(error);
  }

  // The store is opened before there is a context, so its messages go to a log of their own.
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
    // Taken while the store is still as the run finds it, and before services is moved into the
    // context.
    if (record) beginning = RunBeginning(options, *dataRoot, *services.store, services.seed);
  } catch (const std::exception& e) {
    return FailRun(e.what());
  }
  services.dataRoot = *dataRoot;
  Context context(std::move(services));
  // Makes this context the current one before the scene and the game are built, since game code
  // looks it up through Context::Current.
  ContextScope scope(context);
  std::optional<ReplayRecorder> recorder;
  if (record) {
    // The recorder needs the context's time, so the context comes first, with its clock replaced
    // afterwards by one that wraps the system clock and reports to the recorder.
    recorder.emplace(std::move(*beginning), context.time());
    context.SetClock(std::make_unique<RecordingClock>(std::make_unique<SystemClock>(), *recorder));
    plan.recorder = &*recorder;
  }
  if (replay) {
    // The plan holds plain pointers to locals of this function, which outlive both loops.
    plan.replay = &*replay;
    plan.replayFile = *options.replayFile;
  }

  // Headless runs stay silent; the window plays through the sound device when there is one.
  if (window) context.SetAudio(window->openAudioDevice(context.log()));
  Scene scene(context.time());
  if (recorder) recorder->Watch(scene);
  const int code = RunBehindFaultBarrier({"starting the game", nullptr}, [&] {
    return window ? window->runWindow(scene, options, plan) : RunHeadless(scene, options, plan);
  });
  // The replay is written even when the run failed. A failed write turns exit code 0 into 1 but
  // leaves an earlier error code as it was. The recorder exists here because ParseCommandLine
  // refuses --record together with --replay.
  if (options.recordFile) {
    try {
      SaveReplay(recorder->Replay(), *options.recordFile);
    } catch (const std::exception& e) {
      FailRun(e.what());
      return code != 0 ? code : 1;
    }
  }
  return code;
}
