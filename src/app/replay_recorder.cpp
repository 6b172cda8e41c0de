/*
 * Collects a replay while the game runs and writes it out. Inputs from Watch, from direct calls
 * and from RecordingClock meet in Add, which stamps them with the current frame count. Replay
 * hands out a copy, so recording can go on afterwards.
 */
#include "app/replay_recorder.h"

#include <fstream>
#include <stdexcept>

#include "core/game_speed.h"
#include "engine/frame_time.h"
#include "engine/scene.h"

ReplayRecorder::ReplayRecorder(ReplayFile beginning, const FrameTime& time)
    : replay_(std::move(beginning)), time_(time) {
  replay_.events.clear();
}

void ReplayRecorder::Watch(Scene& scene) {
  scene.input().SetObserver([this](const InputEvent& e) { Add(e); });
  // The speed decides only the pace; it is kept so a replay in the window goes at the same one.
  scene.AddPhase(
      "record speed",
      [this] {
        const int speed = GameSpeed::GetInstance().speed();
        if (speed == speed_) return;
        speed_ = speed;
        Add(ReplayFile::Speed{speed});
      },
      "end input");
}

void ReplayRecorder::Add(ReplayFile::Input input) {
  if (fullAt_) return;
  if (replay_.events.size() >= kMaxReplayEvents) {
    // The replay will end at the frame of the first input left out, so it does not run on without
    // it.
    fullAt_ = time_.frameCount;
    return;
  }
  replay_.events.push_back({time_.frameCount, std::move(input), 0});
}

ReplayFile ReplayRecorder::Replay() const {
  ReplayFile replay = replay_;
  replay.end = fullAt_.value_or(time_.frameCount);
  return replay;
}

DateTime RecordingClock::Now() const {
  const DateTime now = clock_->Now();
  // last_ is empty at first, so reading 0 is recorded; unchanged readings still raise reads_,
  // which keeps the numbers in step with ReplayClock's count.
  if (now != last_) recorder_.ClockRead(reads_, now);
  last_ = now;
  ++reads_;
  return now;
}

void SaveReplay(const ReplayFile& replay, const std::string& file) {
  const std::string text = WriteReplay(replay);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the replay " + file);
  out << text;
  // Closing flushes the buffer, so a write that fails late shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write the replay " + file);
}
