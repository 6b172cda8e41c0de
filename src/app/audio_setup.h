#pragma once
#include <memory>

class AudioBackend;
class AudioManager;
class CanvasUi;
class GameObject;
class Log;
class Scene;

// The sound device, or silence when there is none: the game goes on and the log says so once.
std::unique_ptr<AudioBackend> OpenAudioDevice(Log& log);

// The sound player with one source per sound, each on its own child object and each clip read
// from the data folder's "Sound/" folder. A clip that is missing stays silent; the log names
// every missing clip in one line.
AudioManager& BuildAudioManager(Scene& scene);
// Every button of the interface built so far clicks through `canvas` when pressed; `start` sounds
// the start instead.
void AddButtonSounds(Scene& scene, CanvasUi& canvas, const GameObject& start);
