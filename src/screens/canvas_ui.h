#pragma once
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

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

  // Fits the canvas to the screen; runs on creation and again whenever the screen changes size.
  // A canvas in pixels has its direct children scaled and moved, on creation only (a second pass
  // would move them again); a canvas that scales with the screen is told to follow the side of
  // the screen that keeps all of its design in view.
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

 private:
  bool panelsFitted_ = false;
};

// The scale and the top-edge factor the fitting gives a screen of width x height pixels: the
// largest scale that keeps a design of `design` units whole on the screen (a phone is designed
// 1000 units across and twice as high), and whether the screen's height is what limits it.
struct CanvasFit {
  float s = 1;
  float k = 1;
  bool byHeight = false;
};
CanvasFit FitOfScreen(float width, float height, Vec2 design = {1000, 2000});
