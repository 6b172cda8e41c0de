/*
 * Splits a frame into collecting and drawing, so a caller can skip a frame whose digest equals
 * that of the last one drawn. Draw shows the world list left by the latest Prepare, so Prepare
 * must come first.
 */
#include "app/frame_drawer.h"

#include "app/battlefield_view.h"
#include "app/game_scene.h"
#include "engine/camera.h"
#include "engine/digest.h"
#include "engine/sdl/canvas_drawer.h"
#include "engine/sdl/world_drawer.h"
#include "engine/ui.h"

namespace {
constexpr Color kEarth{0.16f, 0.11f, 0.07f, 1};
}

FrameDrawer::FrameDrawer(SdlWindow& window, std::filesystem::path dataRoot) : drawer_(window, std::move(dataRoot)) {}

bool FrameDrawer::Prepare(GameScene& game) {
  // Comes before Collect, or the list would hold the towers' previous look.
  RefreshTowerLooks(game.scene);
  world_.Collect(game.scene, *game.camera);
  Digest digest;
  digest.Add(world_.Signature());
  digest.Add(UiSignature(*game.canvas));
  collected_ = digest.value();
  return !drewAny_ || collected_ != drawn_;
}

void FrameDrawer::Draw(GameScene& game) {
  worldDrawer_.Draw(world_, kEarth);
  DrawCanvas(drawer_, *game.canvas);
  // Set here and not in Prepare, so skipped frames are still compared with the one last drawn.
  drawn_ = collected_;
  drewAny_ = true;
}
