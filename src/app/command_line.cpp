/*
 * Turns argv into Options in two stages. Numbers and flags are bound straight to the fields, whose
 * starting values serve as defaults; text options land in local strings and are copied to the
 * optional fields after parsing. Checks that involve several options come last. A returned number
 * is the exit code to stop with, and nullopt means the run may go on.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/version.h"

namespace {
bool ParseSize(const std::string& text, int& w, int& h) {
  char x = 0, tail = 0;
  // The count must be exactly 3: "540x960" fills w, x and h, "540x960p" also fills tail and gives
  // 4, and "540" gives 1. Each side must lie within 64 to 16384.
  return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) == 3 && (x == 'x' || x == 'X') && w >= 64 &&
         h >= 64 && w <= 16384 && h <= 16384;
}
}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
  CLI::App app{"三国塔防 sanguo-td: a Three Kingdoms tower-defence game", "sanguo-td"};
  std::string size, data, save, script, screenshot, record, replay;
  app.set_version_flag("--version", std::string("sanguo-td ") + kSanguoVersion);
  app.add_option("--data", data,
                 "read-only data folder (default: $SANGUO_TD_DATA, ./data next to the binary, "
                 "then the installed data)");
  app.add_option("--save", save, "save file (default: $SANGUO_TD_SAVE, else $XDG_DATA_HOME/sanguo-td/save.db)");
  // The option is kept so that its count can later tell a given seed from the default: --seed 0
  // still counts as given.
  auto* seed = app.add_option("--seed", o.seed, "seed of the game's random numbers (default: from the clock)");
  app.add_option("--size", size, "window size in pixels, WxH (default 540x960)");
  app.add_flag("--fullscreen", o.fullscreen, "open the window full screen");
  app.add_flag("--headless", o.headless, "run the game without a window (for scripts and tests)");
  app.add_option("--script", script, "run a script of inputs and checks (see the README)");
  app.add_option("--record", record,
                 "write a replay of the run to FILE when it ends (seed, data version, every input)");
  auto* replayed = app.add_option("--replay", replay,
                                  "play a replay FILE: in the window, or with --headless to its end, printing "
                                  "the final dump; the save is left untouched");
  auto* dt =
      app.add_option("--dt", o.dt, "fixed logic step in seconds (default 1/60)")->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--frames", o.frames, "headless without a script: frames to run before quitting")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "window: save the first frame drawn after --screenshot-after to a PNG");
  app.add_option("--screenshot-after", o.screenshotAfter, "seconds before the screenshot (default 1)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--fps", o.fps, "window: print frame-time statistics (mean, 99th percentile, frames drawn) on exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here as exceptions too; exit prints their text and returns 0,
    // while for a real error it prints the message and returns a nonzero code.
    return app.exit(e);
  }
  if (!size.empty() && !ParseSize(size, o.width, o.height)) {
    std::fprintf(stderr, "error: --size wants WIDTHxHEIGHT in pixels, like 540x960 (got \"%s\")\n", size.c_str());
    return 2;
  }
  o.seedGiven = seed->count() > 0;
  // An empty value, as in --data "", is treated like an option left out, so the optional stays
  // unset.
  if (!data.empty()) o.dataDir = data;
  if (!save.empty()) o.saveFile = save;
  if (!script.empty()) o.scriptFile = script;
  if (!screenshot.empty()) o.screenshotFile = screenshot;
  if (!record.empty()) o.recordFile = record;
  if (!replay.empty()) o.replayFile = replay;
  // A replay brings its own seed, step and inputs.
  for (const auto* other : {seed, dt})
    if (replayed->count() > 0 && other->count() > 0) {
      std::fprintf(stderr, "error: --replay takes its %s from the replay file\n", other->get_name().c_str());
      return 2;
    }
  // frames is judged by its value, so --frames 0 beside --replay is let through.
  if (replayed->count() > 0 && (o.scriptFile || o.recordFile || o.frames > 0)) {
    std::fprintf(stderr, "error: --replay plays the recorded inputs: it takes no --script, --record or --frames\n");
    return 2;
  }
  return std::nullopt;
}
