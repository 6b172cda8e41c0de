#pragma once

class AudioManager;
class CanvasUi;
class GameObject;
class Scene;

// The sound player with one source per sound, each on its own child object and each clip read
// from the data folder's "Sound/" folder. A clip that is missing stays silent; the log names
// every missing clip in one line.
AudioManager& BuildAudioManager(Scene& scene);
// The interface's sounds, each through `canvas`: every button a tap presses clicks, `start` sounds
// the start instead, and the `victory` screen sounds the victory whenever it is shown.
void AddInterfaceSounds(Scene& scene, CanvasUi& canvas, GameObject& start, GameObject& victory);
