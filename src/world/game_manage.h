#pragma once
#include "engine/game_object.h"

class AudioManager;
class Label;
class MapScripts;

// Starts the game when the scene comes up, and starts, restarts and clears levels.
class GameManage : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> map;
  Ref<Label> levelText;
  Ref<GameObject> playBtn;
  Ref<GameObject> outmoseterbtn, choosebtn;
  Ref<GameObject> gameoverinter;
  Ref<GameObject> menuinter;  // the start screen: a launched level puts it away
  Ref<MapScripts> mapsp;
  Ref<AudioManager> audiosp;

  static constexpr int kLevelCost = 10;

  // The play handler: spends stamina and builds the current level (without clearing first).
  // Returns false when stamina is short; the level select opens then. Throws DataError, with nothing spent or built, when a
  // data file of the level is bad.
  bool StartMap();
  // Clears the battlefield and builds the current level. Throws DataError on bad level data,
  // before anything is cleared.
  void initMap();
  void cleanMap();
  void initUI();
  void GameOver();

 protected:
  void Awake() override;
};
