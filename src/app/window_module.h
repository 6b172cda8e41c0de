#pragma once
#include <memory>
#include <string>

class AudioBackend;
class Log;
class Scene;
struct Options;
struct RunPlan;

// The window half of the game: SDL and the many libraries it brings live in a module of their
// own, loaded only when a window opens, so a headless run (scripts, tests, simulations) starts
// without them. The module is built with the binary and resolves everything else against it.
struct WindowModule {
  // The sound device, or silence when there is none.
  std::unique_ptr<AudioBackend> (*openAudioDevice)(Log& log);
  // Plays `scene` in a window until it closes: the run's exit code.
  int (*runWindow)(Scene& scene, const Options& options, const RunPlan& plan);
};

// The module's one entry point, looked up by this name.
extern "C" const WindowModule* SanguoWindowModule();

// Loads the window module found next to the binary (a build folder) or where it is installed
// (lib/sanguo-td beside the binary's bin/ folder). Nothing, and `error` says why, when none loads.
// Built with SANGUO_WINDOW_MODULE off, the window half is the binary's own and nothing is loaded.
const WindowModule* LoadWindowModule(std::string& error);
