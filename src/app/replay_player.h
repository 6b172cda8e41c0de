#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "engine/clock.h"

class ScriptRunner;
struct GameScene;

// Plays a replay into the game scene: before each logic step, the inputs that entered on that
// frame, in their order. Operations go through the script runner, as the script that made them did.
class ReplayPlayer {
 public:
  // `replay` must outlive the player.
  ReplayPlayer(const ReplayFile& replay, std::string fileName, GameScene& game, ScriptRunner& operations);

  // Feeds every input due by now (the steps run so far); a failing operation throws ReplayError
  // naming the replay's line.
  void FeedDue();
  // All its steps have run and all its inputs are in.
  bool AtEnd() const;
  // Headless: feeds and steps to the end.
  void PlayToEnd();

 private:
  void Feed(const ReplayFile::Event& event);

  const ReplayFile& replay_;
  std::string fileName_;
  GameScene& game_;
  ScriptRunner& operations_;
  size_t next_ = 0;
};

// The device clock of a replay: its Nth reading is the recording's Nth, and after the recorded
// ones run out, the last.
class ReplayClock final : public DeviceClock {
 public:
  explicit ReplayClock(const ReplayFile& replay);
  DateTime Now() const override;

 private:
  std::vector<ReplayFile::ClockRead> reads_;
  mutable uint64_t count_ = 0;
  mutable size_t next_ = 0;
  mutable DateTime current_;
};
