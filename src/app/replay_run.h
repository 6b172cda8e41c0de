#pragma once
#include <filesystem>
#include <string>

#include "app/replay_file.h"

class ReplayRecorder;
class ScriptRunner;
struct GameScene;
struct Options;

// How a recorded run begins: the data folder's version, the seed, the step, the screen and the
// save as it is now (read before the game scene is built).
ReplayFile RunBeginning(const Options& options, const std::filesystem::path& dataRoot, const Store& save,
                        uint64_t seed);

// Reads the replay `file` for the data folder at `dataRoot`: bounded in size, parsed strictly,
// and refused when it was made with other data. Throws ReplayError with the reason.
ReplayFile LoadReplay(const std::string& file, const std::filesystem::path& dataRoot);

// Wires `recorder` into the game: the size changes and the wheel, the script's operations (when
// there is a runner), and the result screens' offer, which saves into `folder`.
void ConnectRecorder(ReplayRecorder& recorder, GameScene& game, ScriptRunner* runner, std::filesystem::path folder);

// Writes the replay so far as FOLDER/levelN-YYYYMMDD-HHMMSS.replay (with -2, -3, ... when that
// exists) and returns its path. Throws with what went wrong.
std::filesystem::path SaveLevelReplay(const ReplayRecorder& recorder, const std::filesystem::path& folder, int level);
