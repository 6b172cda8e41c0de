#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "engine/clock.h"

class Scene;
struct FrameTime;

// Keeps a replay of the run as it goes: every input fed to the scene, the script operations, the
// screen's size changes, the wheel, the game speed and the device clock's readings, each with the
// logic frame it entered on. Start it before the game scene is built, with the run's beginning.
class ReplayRecorder {
 public:
  ReplayRecorder(ReplayFile beginning, const FrameTime& time);

  // Records what is fed to the scene's input and, at every step, the game speed.
  void Watch(Scene& scene);
  void Operation(const std::vector<std::string>& words) { Add(ReplayFile::Operation{words}); }
  void Resize(int width, int height) { Add(ReplayFile::Resize{width, height}); }
  void Wheel(Vec2 at, float steps) { Add(ReplayFile::Wheel{at, steps}); }
  void ClockRead(uint64_t read, DateTime time) { Add(ReplayFile::ClockRead{read, time}); }

  // The replay up to now. Past kMaxReplayEvents it keeps no more, and ends where it filled up.
  bool full() const { return fullAt_.has_value(); }
  ReplayFile Replay() const;

 private:
  void Add(ReplayFile::Input input);

  ReplayFile replay_;
  const FrameTime& time_;
  int speed_ = 1;
  std::optional<uint64_t> fullAt_;
};

// The device clock as the recorder sees it: every reading whose value changed is recorded.
class RecordingClock final : public DeviceClock {
 public:
  RecordingClock(std::unique_ptr<DeviceClock> clock, ReplayRecorder& recorder)
      : clock_(std::move(clock)), recorder_(recorder) {}
  DateTime Now() const override;

 private:
  std::unique_ptr<DeviceClock> clock_;
  ReplayRecorder& recorder_;
  mutable uint64_t reads_ = 0;
  mutable std::optional<DateTime> last_;
};

// Writes `replay` to `file` (made anew). Throws with what went wrong.
void SaveReplay(const ReplayFile& replay, const std::string& file);
