/*
 * Drives a game scene from a recorded event list. PlayToEnd alternates FeedDue and Step, so an
 * input stamped with frame N goes in after N steps and before the next. One cursor walks the
 * events, which must therefore stand in frame order. ReplayClock copies the clock readings out of
 * the same events and serves them by reading count, not by frame.
 */
#include "app/replay_player.h"

#include <type_traits>

#include "app/game_scene.h"
#include "app/script_runner.h"
#include "core/game_speed.h"
#include "engine/scene.h"
#include "engine/text.h"

ReplayPlayer::ReplayPlayer(const ReplayFile& replay, std::string fileName, GameScene& game, ScriptRunner& operations)
    : replay_(replay), fileName_(std::move(fileName)), game_(game), operations_(operations) {}

void ReplayPlayer::FeedDue() {
  const uint64_t now = game_.scene.time().frameCount;
  // The cursor moves only after Feed returns, so when an operation throws it still points at the
  // failing event.
  for (; next_ < replay_.events.size() && replay_.events[next_].frame <= now; ++next_) Feed(replay_.events[next_]);
}

bool ReplayPlayer::AtEnd() const {
  // Both halves count: inputs stamped with the end frame still have to go in after the last step.
  return game_.scene.time().frameCount >= replay_.end && next_ == replay_.events.size();
}

void ReplayPlayer::PlayToEnd() {
  for (FeedDue(); !AtEnd(); FeedDue()) game_.scene.Step(replay_.step);
}

void ReplayPlayer::Feed(const ReplayFile::Event& event) {
  std::visit(
      [&](const auto& input) {
        using T = std::decay_t<decltype(input)>;
        if constexpr (std::is_same_v<T, InputEvent>) {
          game_.scene.input().Apply(input);
        } else if constexpr (std::is_same_v<T, ReplayFile::Operation>) {
          const std::string at = fileName_ + ":" + std::to_string(event.line) + ": ";
          // The script's own commands would run frames or print outside the recorded run.
          if (!operations_.Records(input.words[0]))
            throw ReplayError(at + "\"" + Printable(input.words[0]) + "\" is not an operation a replay holds");
          try {
            operations_.Perform(input.words);
          } catch (const std::exception& e) {
            throw ReplayError(at + "the operation failed: " + e.what());
          }
        } else if constexpr (std::is_same_v<T, ReplayFile::Resize>) {
          game_.Resize(input.width, input.height);
        } else if constexpr (std::is_same_v<T, ReplayFile::Wheel>) {
          game_.ZoomByWheel(input.at, input.steps);
        } else if constexpr (std::is_same_v<T, ReplayFile::Speed>) {
          GameSpeed::GetInstance().Set(input.speed);
        }
        // Clock readings are the replay clock's.
      },
      event.input);
}

ReplayClock::ReplayClock(const ReplayFile& replay) {
  for (const auto& e : replay.events)
    if (const auto* read = std::get_if<ReplayFile::ClockRead>(&e.input)) reads_.push_back(*read);
}

DateTime ReplayClock::Now() const {
  // count_ is the zero-based number of this reading. With changes recorded at readings 0 and 5,
  // calls 0 to 4 return the first time and call 5 moves on to the second.
  if (next_ < reads_.size() && reads_[next_].read <= count_) current_ = reads_[next_++].time;
  ++count_;
  return current_;
}
