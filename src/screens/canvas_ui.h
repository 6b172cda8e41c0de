#pragma once
#include <string>

#include "engine/game_object.h"

class AudioManager;
class GameManage;

// The interface canvas: fits its top-level panels to the screen, opens and closes the menus'
// panels (pausing the battle while one is open), guards the give-up panel, and returns to the
// level select screen.
class CanvasUi : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> levelinter;  // the level select screen
  Ref<GameObject> generinter;  // the general select screen
  Ref<GameObject> setinter;    // the settings panel; carries a Setting
  Ref<GameObject> wininter;    // the victory screen
  Ref<GameObject> loseinter;   // the defeat screen; hidden by the return to the level select
  Ref<GameObject> menuinter;   // the start screen, under the level select on the way back
  Ref<GameManage> gmsp;
  Ref<AudioManager> audiosp;

  // Fits the canvas's direct children to the screen. The fitting is made for a canvas in pixels
  // and runs on creation only there: a canvas that scales with the screen fits itself.
  void ChangeScale();
  void OpenLevelInter(GameObject& go);
  void OpenGenerInter(GameObject& go);
  void OpenSetting(GameObject& go);
  void OpenInter(GameObject& go);
  // Only while a level is running.
  void OpenIsGiveup(GameObject& go);
  void close(GameObject& go);
  // Leaves the level and opens the level select screen at the current level.
  void AgainLevel();
  // The click sound a button names.
  void Playbtn(const std::string& str);

 protected:
  void Awake() override;
};

// The scale and the top-edge factor the fitting gives a screen of width x height pixels.
struct CanvasFit {
  float s = 1;
  float k = 1;
};
CanvasFit FitOfScreen(float width, float height);
