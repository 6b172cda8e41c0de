#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

class CreatMoster;
class GameObject;
class GameData;
class Label;

// The player-tools bar: one row of small buttons in the battle screen, in the band between the
// board's bottom edge and the bottom controls. It is shown only while a level is in play, and it
// lies under the bag strip, the tower actions and the draft, so those cover it when they open.
//
// A tool adds its button once, while the scene is built (GameScene), after BuildPlayerTools:
//
//   game.tools->AddTool("speedbtn", "×1", [] { ... });                // a fixed caption
//   game.tools->AddTool("speedbtn", [] { return Caption(); }, [] { ... });  // one that follows
//                                                                      // the game's state
//
// Buttons line up left to right in the order they were added, centred in the band. A script
// presses one by its name: `press speedbtn` (or `press tools/speedbtn`).
class PlayerTools : public Behaviour {
 public:
  // Set up with the scene: whose level must be in play for the bar to show.
  Ref<CreatMoster> wavesp;

  // Adds a button called `name` showing `label`; `onPress` runs on each press. Returns the button.
  GameObject& AddTool(const char* name, const std::string& label, std::function<void()> onPress);
  // The same with a caption read again every frame while the bar is shown.
  GameObject& AddTool(const char* name, std::function<std::string()> label, std::function<void()> onPress);

  bool shown() const;
  // The tools' names in their order on the bar.
  std::vector<std::string> Names() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct LiveCaption {
    Ref<Label> label;
    std::function<std::string()> text;
  };
  Ref<GameObject> row_;
  std::vector<LiveCaption> live_;
  const GameData* flags_ = nullptr;  // looked up once: asked every frame
  friend PlayerTools& BuildPlayerTools(GameObject& battle);
};

// Builds the bar, hidden, under the battle controls' group `battle` (the canvas's full-screen box).
PlayerTools& BuildPlayerTools(GameObject& battle);
