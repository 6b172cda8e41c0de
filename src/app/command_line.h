#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct Options {
  std::optional<std::string> dataDir;
  std::optional<std::string> saveFile;
  uint64_t seed = 0;
  bool seedGiven = false;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool headless = false;
  std::optional<std::string> scriptFile;
  float dt = 1.0f / 60.0f;
  int frames = 0;  // headless without a script: run this many frames and quit
  // Window: after screenshotAfter seconds, save the frame drawn to this PNG and quit.
  std::optional<std::string> screenshotFile;
  float screenshotAfter = 1;
  // Window: print frame-time statistics when the game closes.
  bool fps = false;
  // Write a replay of the run to this file when it ends.
  std::optional<std::string> recordFile;
  // Play this replay (in the window, or headless to its end, printing the final dump).
  std::optional<std::string> replayFile;
};

// Parses argv. Returns the exit code to stop with when the run is over before it begins
// (--help, --version, a bad flag); the message has been printed then.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);
