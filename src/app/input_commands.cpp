/*
 * Turns script lines into touches on the scene's input, and adds two operations that build towers
 * directly. A gesture command reads its arguments, converts seconds to a frame count or a cell to
 * a screen point, then lets a short-lived Finger play it. Finger feeds one input change and runs
 * one frame through the runner, over and over, so the command returns only once the whole gesture
 * has been played.
 */
#include "app/input_commands.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/game_scene.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "data/people_data.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui_events.h"
#include "world/creat_tower.h"

namespace {

constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

// The frames whose steps add up to `seconds`, at least one so that every gesture moves.
long FramesOf(float seconds, float dt) {
  if (seconds < 0) throw std::runtime_error("SECONDS must be 0 or more");
  // A part of a frame counts as a whole one: 0.05 seconds at a dt of 0.02 is 2.5 steps, so 3
  // frames. Zero seconds gives 1, which also keeps the gesture loops from dividing by zero.
  return std::max(1L, static_cast<long>(std::ceil(seconds / dt - 1e-6f)));
}

// Takes two neighbouring arguments, so drag reads its points at 0 and 2.
Vec2 PointArg(const ScriptArgs& args, size_t index) {
  return {FloatArg(args, index, "X", -kMaxPixels, kMaxPixels), FloatArg(args, index + 1, "Y", -kMaxPixels, kMaxPixels)};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

Vec2 CellOnScreen(const Camera& camera, int row, int col) {
  // Columns run along x and rows towards negative z, so row 2, column 3 is the world point (3, 0,
  // -2).
  const Vec3 s = camera.WorldToScreenPoint({static_cast<float>(col), 0, -static_cast<float>(row)});
  // The viewport is the band FrameBoardArea leaves for the board, not the full screen, so a cell
  // beyond that band is refused too.
  if (s.z <= 0 || !camera.InViewport({s.x, s.y}))
    throw std::runtime_error("cell " + std::to_string(row) + " " + std::to_string(col) + " is off the screen");
  return {s.x, s.y};
}

// Feeds the scene's input one frame at a time.
class Finger {
 public:
  Finger(Scene& scene, ScriptRunner& runner) : scene_(scene), runner_(runner) {}

  // Down and up get a frame each, so the game's behaviours see the press before the release.
  void Tap(Vec2 at) {
    Frame([&](Input& in) { in.PointerDown(at); });
    Frame([&](Input& in) { in.PointerUp(at); });
  }

  void Drag(Vec2 from, Vec2 to, long frames) {
    Frame([&](Input& in) { in.PointerDown(from); });
    // Starts at 1 because the press frame already stood at the start point. From x 100 to 200 in 4
    // frames the moves are 125, 150, 175 and 200; with press and release the drag takes 6 frames.
    for (long k = 1; k <= frames; ++k) {
      const Vec2 at = Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames));
      Frame([&](Input& in) { in.PointerMove(at); });
    }
    Frame([&](Input& in) { in.PointerUp(to); });
  }

  void Pinch(Vec2 center, float from, float to, long frames) {
    auto place = [&](Input& in, float distance, bool down) {
      // Each finger stands half the distance from the centre: 200 pixels about x 500 puts them at
      // 400 and 600.
      const Vec2 half{distance / 2, 0};
      if (down) {
        in.TouchDown(kFirstFinger, center - half);
        in.TouchDown(kSecondFinger, center + half);
      } else {
        in.TouchMove(kFirstFinger, center - half);
        in.TouchMove(kSecondFinger, center + half);
      }
    };
    // Both fingers land in the same frame, so no frame runs with just one of them down.
    Frame([&](Input& in) { place(in, from, true); });
    for (long k = 1; k <= frames; ++k) {
      const float distance = from + (to - from) * static_cast<float>(k) / static_cast<float>(frames);
      Frame([&](Input& in) { place(in, distance, false); });
    }
    // One finger after the other, as hands do: the last one up is a single-touch release.
    Frame([&](Input& in) { in.TouchUp(kSecondFinger, center + Vec2{to / 2, 0}); });
    Frame([&](Input& in) { in.TouchUp(kFirstFinger, center - Vec2{to / 2, 0}); });
  }

 private:
  template <class F>
  void Frame(F&& feed) {
    // The input must change before the frame runs, or the behaviours would react to it one frame
    // late.
    feed(scene_.input());
    runner_.Frame();
  }

  Scene& scene_;
  ScriptRunner& runner_;
};

void RegisterGestures(ScriptRunner& runner, GameScene& game, float dt) {
  runner.AddCommand("tap", [&game, &runner](const ScriptArgs& a) {
    ExpectArgs(a, 2, "tap X Y");
    Finger(game.scene, runner).Tap(PointArg(a, 0));
  });
  runner.AddCommand("tapcell", [&game, &runner](const ScriptArgs& a) {
    ExpectArgs(a, 2, "tapcell ROW COL");
    const int row = IntArg(a, 0, "ROW"), col = IntArg(a, 1, "COL");
    // Throws for a cell out of view before any input is fed, so a refused tap runs no frames.
    const Vec2 at = CellOnScreen(*game.camera, row, col);
    // The interface would take the tap: a script meaning the cell has it wrong.
    if (GameObject* over = UiEvents::Of(game.scene).Pick(at))
      throw std::runtime_error("cell " + std::to_string(row) + " " + std::to_string(col) + " lies under " + over->name +
                               " of the interface");
    Finger(game.scene, runner).Tap(at);
  });
  runner.AddCommand("drag", [&game, &runner, dt](const ScriptArgs& a) {
    ExpectArgs(a, 5, "drag X1 Y1 X2 Y2 SECONDS");
    // The arguments are all read before Drag begins, so a bad number throws without leaving a
    // finger down.
    Finger(game.scene, runner)
        .Drag(PointArg(a, 0), PointArg(a, 2), FramesOf(FloatArg(a, 4, "SECONDS", 0, kMaxGestureSeconds), dt));
  });
  runner.AddCommand("pinch", [&game, &runner, dt](const ScriptArgs& a) {
    ExpectArgs(a, 5, "pinch X Y FROM_DISTANCE TO_DISTANCE SECONDS");
    const float from = FloatArg(a, 2, "FROM_DISTANCE", 0, kMaxPixels),
                to = FloatArg(a, 3, "TO_DISTANCE", 0, kMaxPixels);
    Finger(game.scene, runner)
        .Pinch(PointArg(a, 0), from, to, FramesOf(FloatArg(a, 4, "SECONDS", 0, kMaxGestureSeconds), dt));
  });
}

int GeneralArg(const ScriptArgs& a, const char* usage) {
  ExpectArgs(a, 1, usage);
  const int num = IntArg(a, 0, "the general id");
  // Checked first: a build that fails half-way would leave the tile registered without a tower.
  if (!PeopleData::GetInstance().HasPeople(num))
    throw std::runtime_error("no general " + std::to_string(num) + " in the character table");
  return num;
}

}  // namespace

void RegisterInputCommands(ScriptRunner& runner, GameScene& game, float dt) {
  RegisterGestures(runner, game, dt);
  runner.AddOperation("CreatTower.BuildLeaderTower", [&game](const ScriptArgs& a) {
    // GeneralArg runs before the build call, so an unknown id throws before the towers are
    // touched.
    game.towers->BuildLeaderTower(GeneralArg(a, "BuildLeaderTower N"));
  });
  runner.AddOperation("CreatTower.BuildTower",
                      [&game](const ScriptArgs& a) { game.towers->BuildTower(GeneralArg(a, "BuildTower N")); });
}
