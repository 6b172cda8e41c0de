#pragma once
#include "engine/game_object.h"
#include "engine/scene.h"

class AudioManager;
class Camera;
struct LevelDef;

// Turns the current level's map file into the battlefield, then launches the level.
class MapScripts : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> grounds;
  Template road, roadstart, roadend, nobuildwall, buildpoint;
  Camera* maincam = nullptr;
  Ref<AudioManager> audiosp;

  // Builds the battlefield of a level read and checked by ReadLevel and runs the launch sequence.
  void initGrounds(const LevelDef& def);
  // Reads the character table.
  void initmoster();

  // The units' sounds. A dodge is heard as nothing: its card says enough.
  void AudioOther(const std::string& str);
  void AudioDeath();

 protected:
  // Listens to the towers for their sounds.
  void Awake() override;

 private:
  GameObject& SpawnTile(const Template& tile, int row, int col);
};
