/*
 * Ties replays to the game's options, save, data folder and result screens. RunBeginning gathers
 * the starting state a recorder needs, and ConnectRecorder then hooks that recorder into a built
 * game. SaveLevelReplay writes the recording under a fresh name, while LoadReplay reads one back
 * and compares its data version with the local one.
 */
#include "app/replay_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/command_line.h"
#include "app/game_scene.h"
#include "app/replay_recorder.h"
#include "app/script_runner.h"
#include "engine/files.h"
#include "engine/text.h"
#include "screens/replay_save.h"

namespace {
std::string DataVersionOf(const std::filesystem::path& dataRoot) {
  // When ReadText gives no value, DataVersionLine is handed an empty text instead of the call
  // failing here.
  return DataVersionLine(DataFolder(dataRoot).ReadText("VERSION").value_or(""));
}
}  // namespace

ReplayFile RunBeginning(const Options& options, const std::filesystem::path& dataRoot, const Store& save,
                        uint64_t seed) {
  ReplayFile replay;
  replay.dataVersion = DataVersionOf(dataRoot);
  replay.seed = seed;
  replay.step = options.dt;
  replay.width = options.width;
  replay.height = options.height;
  replay.notice = save.RecoveryNotice();
  replay.save = save.Contents();
  return replay;
}

ReplayFile LoadReplay(const std::string& file, const std::filesystem::path& dataRoot) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw ReplayError("cannot read the replay " + file + ": " + error.message());
  // The size is tested before reading, so an oversized file is refused without being loaded. A
  // file of exactly the limit passes.
  if (size > kMaxReplayBytes)
    throw ReplayError(file + ": the replay is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MB");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened; an empty one passes and reaches ParseReplay as empty
  // text.
  if (!in) throw ReplayError("cannot read the replay " + file);
  ReplayFile replay = ParseReplay(text.str(), file);
  const std::string here = DataVersionOf(dataRoot);
  if (replay.dataVersion != here)
    throw ReplayError(file + ": the replay was made with the data \"" + Printable(replay.dataVersion) +
                      "\", but this data folder is \"" + Printable(here) +
                      "\": play it with the version of the game that made it");
  return replay;
}

void ConnectRecorder(ReplayRecorder& recorder, GameScene& game, ScriptRunner* runner, std::filesystem::path folder) {
  // The game keeps this pointer and the callbacks below hold a reference, so the recorder must
  // outlive their use. The folder is copied into the callback.
  game.recorder = &recorder;
  if (runner) runner->SetOperationObserver([&recorder](const std::vector<std::string>& w) { recorder.Operation(w); });
  auto save = [&recorder, folder](int level) { return SaveLevelReplay(recorder, folder, level).string(); };
  game.winReplay->save = save;
  game.loseReplay->save = save;
}

std::filesystem::path SaveLevelReplay(const ReplayRecorder& recorder, const std::filesystem::path& folder, int level) {
  std::error_code error;
  // A folder that already exists is not an error here, so later saves pass through.
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
  // The name's time is the device's, read here and never by the game, so the replay stays the same.
  const DateTime now = SystemClock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string stem = "level" + std::to_string(level) + "-" + stamp;
  std::filesystem::path file = folder / (stem + ".replay");
  // The first name has no number: level3-20260101-120000.replay, then the same with -2 and -3
  // until one is free.
  for (int n = 2; std::filesystem::exists(file); ++n) file = folder / (stem + "-" + std::to_string(n) + ".replay");
  SaveReplay(recorder.Replay(), file.string());
  return file;
}
