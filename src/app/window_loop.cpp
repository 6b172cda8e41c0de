#include "app/window_loop.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/fault_barrier.h"
#include "app/frame_drawer.h"
#include "app/game_scene.h"
#include "app/replay_player.h"
#include "core/game_speed.h"
#include "engine/context.h"
#include "engine/frame_stats.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_window.h"

namespace {

constexpr int kMaxCatchUpSteps = 8;  // a stalled window skips time rather than spiralling
constexpr double kHiddenPollSeconds = 0.25;

int Fail(const std::string& message) {
  std::fprintf(stderr, "sanguo-td: %s\n", message.c_str());
  return 1;
}

// Fixed logic steps for the real time that passed, at most kMaxCatchUpSteps of them.
class StepClock {
 public:
  explicit StepClock(double dt) : dt_(dt), previous_(SdlWindow::Seconds()) {}
  int Due() {
    const double now = SdlWindow::Seconds();
    pending_ += now - previous_;
    previous_ = now;
    const int steps = static_cast<int>(pending_ / dt_);
    if (steps > kMaxCatchUpSteps) {
      pending_ = 0;
      return kMaxCatchUpSteps;
    }
    pending_ -= steps * dt_;
    return steps;
  }
  // Time stands still while the window is hidden: nothing is owed when it comes back.
  void Hold() {
    previous_ = SdlWindow::Seconds();
    pending_ = 0;
  }
  double UntilNext() const { return dt_ - pending_ - (SdlWindow::Seconds() - previous_); }

 private:
  double dt_;
  double previous_;
  double pending_ = 0;
};

}  // namespace

void RunFrameSteps(Scene& scene, int due, float dt, ReplayPlayer* replay) {
  // A faster game runs more of the same fixed steps between two drawn frames.
  for (int steps = due * GameSpeed::GetInstance().StepsPerFrame(); steps > 0; --steps) {
    if (replay) replay->FeedDue();
    scene.Step(dt);
  }
}

int PlayInWindow(SdlWindow& window, FrameDrawer& frame, GameScene& game, const Options& options, RunActivity& activity,
                 ReplayPlayer* replay) {
  Context& context = Context::Current();
  Scene& scene = game.scene;
  FrameStats stats;
  StepClock clock(options.dt);
  const double start = SdlWindow::Seconds();
  const double frameSeconds = 1.0 / std::max(1, scene.time().targetFrameRate);
  int exitCode = 0;
  bool paused = false;  // minimised or hidden: the game and its sound hold still
  Input ignored;        // the player's touches while a replay plays
  // The window size the game was last fitted to. A replay brings the sizes its run had; when it
  // ends, the game takes the window's size, however the window changed meanwhile.
  int fittedWidth = replay ? 0 : window.drawableWidth(), fittedHeight = replay ? 0 : window.drawableHeight();
  for (;;) {
    const double frameStart = SdlWindow::Seconds();
    const bool replaying = replay && !replay->AtEnd();
    const WindowEvents events = window.PumpEvents(replaying ? ignored : scene.input());
    if (events.quit) break;
    if (window.hidden() != paused) {
      paused = window.hidden();
      context.audio().SetPaused(paused);
    }
    if (paused) {
      window.WaitForEvent(kHiddenPollSeconds);
      clock.Hold();
      continue;
    }
    bool redraw = events.redraw;
    if (!replaying) {
      if (window.drawableWidth() != fittedWidth || window.drawableHeight() != fittedHeight) {
        fittedWidth = window.drawableWidth();
        fittedHeight = window.drawableHeight();
        game.Resize(fittedWidth, fittedHeight);
        redraw = true;
      }
      game.ZoomByWheel(events.wheelAt, events.wheel);
    }
    activity.what = "running a frame";
    RunFrameSteps(scene, clock.Due(), options.dt, replay);
    activity.what = "drawing a frame";
    const bool screenshotDue = options.screenshotFile && frameStart - start >= options.screenshotAfter;
    // Nothing changed, nothing drawn: an idle menu costs almost nothing.
    if (frame.Prepare(game) || redraw || screenshotDue) {
      frame.Draw(game);
      if (screenshotDue) {
        std::string error;
        exitCode =
            frame.drawer().SavePng(*options.screenshotFile, error) ? 0 : Fail("cannot save the screenshot: " + error);
        break;
      }
      frame.drawer().Present();
      stats.Add(SdlWindow::Seconds() - frameStart);
    }
    window.WaitForEvent(std::min(clock.UntilNext(), frameStart + frameSeconds - SdlWindow::Seconds()));
  }
  if (options.fps) std::cout << "sanguo-td: " << stats.Summary() << std::endl;
  return exitCode;
}
