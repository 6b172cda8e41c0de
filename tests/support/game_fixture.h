#pragma once
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "engine/clock.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "progress/money_data.h"
#include "support/level_files.h"

// The real game scene over a data folder, stepped by hand with a fixed frame time.
class GameFixture {
 public:
  explicit GameFixture(const std::string& dataRoot, uint64_t seed = 7) : context_(Services(dataRoot, seed)) {}
  void Start(int width = 1080, int height = 1920) { game_ = std::make_unique<GameScene>(scene_, width, height); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) scene_.Step(dt);
  }
  // Stamina full and its clock at now, so a launch never waits for regeneration.
  void FillStamina() {
    MoneyData::GetInstance().SetPowerNum(MoneyData::kPowerCap);
    MoneyData::GetInstance().SetPowerTime(context_.clock().Now().ToString());
  }
  GameScene& game() { return *game_; }
  Scene& scene() { return scene_; }
  Context& context() { return context_; }

 private:
  static ContextServices Services(const std::string& dataRoot, uint64_t seed) {
    ContextServices s;
    s.dataRoot = dataRoot;
    s.seed = seed;
    // A fixed date: two runs of the same seed then dump the same stamina countdown, a second apart or not.
    s.clock = std::make_unique<ManualClock>();
    return s;
  }
  Context context_;
  ContextScope scope_{context_};
  Scene scene_{context_.time()};
  std::unique_ptr<GameScene> game_;
};
