#pragma once
#include <cstdint>
#include <string>

#include "engine/game_object.h"

class Label;

// The start screen, on the menu panel: the gold, the stamina and the current level, kept up to
// date while it is shown. The panel shows at start-up and on every return to the level select,
// and hides when a level is launched.
class MainMenu : public Behaviour {
 public:
  // Set up with the scene.
  Ref<Label> goldnum;
  Ref<Label> powernum;
  Ref<Label> levelnum;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  static void Write(const Ref<Label>& label, int32_t value, int32_t& shown, const std::string& before,
                    const std::string& after);

  int32_t shownGold_ = -1;
  int32_t shownPower_ = -1;
  int32_t shownLevel_ = -1;
  float sinceRefresh_ = 0;
};
