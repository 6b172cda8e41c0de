// Drawing the busiest moment of the busiest level: the last round of level 10 with a tower on every
// build tile, the wave on the road and the fight under way, drawn into a real 540x960 window. Only
// the drawing is timed (collecting the render list, drawing the board and the interface, showing
// the frame); the battle steps on between frames with the clock paused. tools/draw_bench.sh runs
// it under Xvfb with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_drawer.h"
#include "combat/damage_data.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/camera.h"
#include "engine/fonts.h"
#include "engine/sdl/sdl_window.h"
#include "progress/gener_data.h"
#include "progress/player_data.h"
#include "screens/card_selection.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kLevel = 10;
constexpr int kMaxSettleFrames = 60 * 60;
constexpr int kWarmFrames = 30;

std::string DataRoot() {
  const char* given = std::getenv("SANGUO_TD_DATA");
  return given ? given : SANGUO_BENCH_DATA_DIR;
}

// Every general of the roster in turn, so the board shows many portraits.
std::vector<int32_t> Roster() {
  const GenerData& roster = GenerData::GetInstance();
  std::vector<int32_t> ids = roster.GetUnlockList();
  ids.insert(ids.end(), roster.GetLockList().begin(), roster.GetLockList().end());
  return ids;
}

void BuildEveryTile(CreatTower& towers) {
  const std::vector<int32_t> roster = Roster();
  size_t next = 0;
  for (int r = 0; r < towers.walllist.Rows(); ++r)
    for (int c = 0; c < towers.walllist.Cols(); ++c) {
      GameObject* tile = towers.walllist(r, c).get();
      auto* tower = tile ? tile->GetComponent<TowerScript>() : nullptr;
      if (!tower || tower->IsFielded() || roster.empty()) continue;
      towers.hastower(r, c) = true;
      DamageData::GetInstance().AddTowerList(*tile);
      tower->BuildTower(roster[next++ % roster.size()], tower->GetIsleader() ? 2 : 1);
      tower->LevelUp();
    }
}

// Level 10 launched, played to its last round through the draft, every tile built, and the wave
// let out until it is all on the road (or a minute has passed).
void ReachTheBusiestMoment(GameFixture& fx) {
  fx.Start(kWidth, kHeight);
  fx.FillStamina();
  PlayerData::GetInstance().SetNowLevel(kLevel);
  GameScene& game = fx.game();
  game.manage->StartMap();
  CreatMoster& waves = *game.waves;
  waves.nowroundnum = waves.maxround - 1;
  waves.NextRound();
  for (int picks = 0; GameData::GetInstance().gamechoosecard && picks < 100; ++picks) {
    game.cards->ChooseCard(0);
    fx.Frames(30);
  }
  BuildEveryTile(*game.towers);
  waves.StartOutMoster();
  const int32_t wave = waves.roundmosternum.empty() ? 0 : waves.roundmosternum.back();
  for (int i = 0; i < kMaxSettleFrames && waves.nowonetimenum < wave; ++i) fx.Frames(1);
}

// With argument 1 the board is zoomed a little every frame, as under a pinch: every sprite
// changes size, so nothing drawn before can be reused.
void BM_DrawBusiestFrame(benchmark::State& state) {
  const bool zooming = state.range(0) == 1;
  GameFixture fx(DataRoot(), 10);
  ReachTheBusiestMoment(fx);
  const auto font = FindInterfaceFont();
  std::string error;
  auto window = font ? SdlWindow::Open({"三国塔防", kWidth, kHeight, false, *font}, error) : nullptr;
  if (!window) {
    state.SkipWithError(font ? ("no window: " + error).c_str() : "no Chinese font installed");
    return;
  }
  FrameDrawer frame(*window, DataRoot());
  // The same moment every run, so pictures from two builds can be compared pixel by pixel; drawn
  // a few times first, so what the drawer keeps from frame to frame is in the picture too.
  if (const char* shot = std::getenv("SANGUO_BENCH_SHOT")) {
    for (int i = 0; i < kWarmFrames; ++i) {
      frame.Prepare(fx.game());
      frame.Draw(fx.game());
      if (i + 1 < kWarmFrames) frame.drawer().Present();
    }
    if (!frame.drawer().SavePng(shot, error)) state.SkipWithError(error.c_str());
  }
  size_t items = 0, kept = 0;
  int frames = 0;
  const float size = fx.game().camera->orthographicSize;
  for (auto _ : state) {
    state.PauseTiming();
    window->PumpEvents(fx.scene().input());
    fx.Frames(1);
    if (zooming)
      fx.game().camera->orthographicSize = size * (0.9f + 0.1f * std::sin(0.1f * static_cast<float>(++frames)));
    state.ResumeTiming();
    frame.Prepare(fx.game());
    frame.Draw(fx.game());
    frame.drawer().Present();
    items += frame.worldItems();
    kept += frame.keptItems();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["world_items"] = static_cast<double>(items) / static_cast<double>(state.iterations());
  state.counters["kept_items"] = static_cast<double>(kept) / static_cast<double>(state.iterations());
  state.counters["enemies"] = static_cast<double>(fx.game().waves->mosterlist.size());
}

}  // namespace

BENCHMARK(BM_DrawBusiestFrame)
    ->ArgName("zooming")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
