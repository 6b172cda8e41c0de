#pragma once
#include <memory>

class AudioBackend;
class Log;
class Scene;
struct Options;
struct RunPlan;

// The window half of a run, built into the window module (see window_module.h).

// The sound device, or silence when there is none: the game goes on and the log says so once.
std::unique_ptr<AudioBackend> OpenAudioDevice(Log& log);

// Opens the window and plays `scene` in it (a script's frames, a replay, or the player's own
// game) until it ends or the window closes; a fault is shown in the window before the run stops.
int RunWindow(Scene& scene, const Options& options, const RunPlan& plan);
