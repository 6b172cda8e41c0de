#pragma once
#include "engine/game_object.h"

class GameManage;

// The interface canvas: opens and closes panels (pausing the battle while one is open) and
// returns to the level select screen.
class CanvasUi : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> levelinter;
  Ref<GameObject> loseinter;
  Ref<GameManage> gmsp;

  void OpenInter(GameObject& go);
  // Only while a level is running.
  void OpenIsGiveup(GameObject& go);
  void close(GameObject& go);
  // Leaves the level and opens the level select screen.
  void AgainLevel();
};
