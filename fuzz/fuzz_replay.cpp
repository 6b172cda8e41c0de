// The replay reader on any file, as --replay reads it: bounded, strict and checked against the
// data folder's version. A refused file is named in the message; an accepted one writes back to
// a text that reads as the same replay, and its first frames play in the game on a copy of its
// save, as --replay would play them.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/replay_player.h"
#include "app/replay_run.h"
#include "app/script_runner.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "fuzz/fuzz_folder.h"

namespace {

// Ten seconds of play at the usual step: enough to start a level and build, short enough to keep
// each input quick.
constexpr uint64_t kMaxPlayedFrames = 600;

// Every refusal names the file it refuses.
void ExpectNamed(const ReplayError& error, const std::string& file) {
  if (std::string(error.what()).rfind(file + ":", 0) != 0) std::abort();
}

// A copy of the data folder made at the start: a rebuild rewrites the build's own, and a replay
// played meanwhile would fail on a missing table as if the input were at fault.
const std::filesystem::path& DataCopy(const FuzzFolder& folder) {
  static const std::filesystem::path copy = [&] {
    std::filesystem::path path = folder.Root() / "data";
    std::filesystem::copy(SANGUO_FUZZ_DATA_DIR, path, std::filesystem::copy_options::recursive);
    return path;
  }();
  return copy;
}

void Play(const ReplayFile& replay, const std::string& file, const std::filesystem::path& data) {
  ContextServices services;
  services.dataRoot = data;
  services.store = std::make_unique<MemoryStore>(replay.save, replay.notice);
  services.clock = std::make_unique<ReplayClock>(replay);
  services.seed = replay.seed;
  Context context(std::move(services));
  ContextScope scope(context);
  context.log().SetSink(&Log::SilentSink);
  Scene scene(context.time());
  GameScene game(scene, replay.width, replay.height);
  std::ostringstream out;
  ScriptRunner runner(scene, replay.step, out);
  ConnectScriptRunner(runner, game, replay.step);
  ReplayPlayer player(replay, file, game, runner);
  try {
    for (player.FeedDue(); !player.AtEnd() && scene.time().frameCount < kMaxPlayedFrames; player.FeedDue())
      scene.Step(replay.step);
  } catch (const ReplayError& e) {
    ExpectNamed(e, file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  static const std::string file = (folder.Root() / "fuzz.replay").string();
  const std::filesystem::path& dataFolder = DataCopy(folder);
  folder.Write("fuzz.replay", std::string_view(reinterpret_cast<const char*>(data), size));
  ReplayFile replay;
  try {
    replay = LoadReplay(file, dataFolder);
  } catch (const ReplayError& e) {
    ExpectNamed(e, file);
    return 0;
  }
  if (!(ParseReplay(WriteReplay(replay), file) == replay)) std::abort();
  Play(replay, file, dataFolder);
  return 0;
}
