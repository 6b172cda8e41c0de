#pragma once
#include <filesystem>
#include <string>

class ReplayRecorder;
class ScriptRunner;
struct ReplayFile;

// What a run brings besides its options: the replay it plays, or the recorder that keeps one.
struct RunPlan {
  const ReplayFile* replay = nullptr;
  std::string replayFile;
  ReplayRecorder* recorder = nullptr;
  std::filesystem::path replaysFolder;
};

// Says "sanguo-td: MESSAGE" on stderr and gives the exit code of a run that could not start.
int FailRun(const std::string& message);

// Runs the script in `file` through `runner`: its exit code.
int RunScriptFile(ScriptRunner& runner, const std::string& file);
