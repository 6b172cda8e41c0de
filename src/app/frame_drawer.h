#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/render_list.h"
#include "engine/sdl/sdl_drawer.h"
#include "engine/sdl/world_drawer.h"

class SdlWindow;
struct GameScene;

// One frame of the game on the screen: the board's render list, then the interface on top.
// Prepare gathers what would be drawn and says whether it differs from the frame last drawn.
class FrameDrawer {
 public:
  FrameDrawer(SdlWindow& window, std::filesystem::path dataRoot);
  // Collects the frame; true when it looks different from the one drawn last.
  bool Prepare(GameScene& game);
  // Draws what Prepare collected (not yet presented).
  void Draw(GameScene& game);
  SdlDrawer& drawer() { return drawer_; }
  size_t worldItems() const { return world_.items().size(); }
  // How many of them came from the kept picture of the board in the last frame drawn.
  size_t keptItems() const { return worldDrawer_.keptItems(); }

 private:
  SdlDrawer drawer_;
  WorldDrawer worldDrawer_{drawer_};
  RenderList world_;
  uint64_t collected_ = 0;
  uint64_t drawn_ = 0;
  bool drewAny_ = false;
};
