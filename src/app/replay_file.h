#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine/store.h"

// A replay: how a run began (seed, data version, step, screen, the save as it was) and every
// input from outside with the logic frame it entered on, i.e. the number of steps run before it.
//
// The file is text, one item a line:
//   sanguo-td replay 1
//   data "sanguo-td data 1"            the data folder's VERSION line
//   seed 42
//   step 0.0166666675                  the fixed logic step, seconds
//   screen 540 960                     the game's screen when it began, pixels
//   notice ""                          what the save told the player at the start
//   int "gold" 120                     the save's entries, one a line
//   text "powertime" "2026/01/01 12:00:00"
//   events
//   FRAME screen W H | pointer X Y | down F X Y | move F X Y | up F X Y | cancel F
//                                      the input (pixels, origin bottom-left; F a finger)
//   FRAME op WORDS...                  a script's call, press or set
//   FRAME resize W H                   the game's screen changed size
//   FRAME wheel X Y STEPS              the mouse wheel zoomed the board
//   FRAME speed N                      the game speed became N
//   FRAME clock READ TIME              the device clock's READth reading, when it changed
//   end FRAME                          the run stopped after this many steps
// Strings are quoted, with \\, \" and \xNN for control bytes.
struct ReplayFile {
  struct Operation {
    std::vector<std::string> words;
    friend bool operator==(const Operation&, const Operation&) = default;
  };
  struct Resize {
    int width = 0, height = 0;
    friend bool operator==(const Resize&, const Resize&) = default;
  };
  struct Wheel {
    Vec2 at;
    float steps = 0;
    friend bool operator==(const Wheel&, const Wheel&) = default;
  };
  struct Speed {
    int speed = 1;
    friend bool operator==(const Speed&, const Speed&) = default;
  };
  struct ClockRead {
    uint64_t read = 0;
    DateTime time;
    friend bool operator==(const ClockRead&, const ClockRead&) = default;
  };
  using Input = std::variant<InputEvent, Operation, Resize, Wheel, Speed, ClockRead>;
  struct Event {
    uint64_t frame = 0;
    Input input;
    int line = 0;  // where it stands in the file it was read from, for messages
    friend bool operator==(const Event& a, const Event& b) { return a.frame == b.frame && a.input == b.input; }
  };

  std::string dataVersion;
  uint64_t seed = 0;
  float step = 1.0f / 60.0f;
  int width = 0, height = 0;
  std::string notice;
  StoreContents save;
  std::vector<Event> events;
  uint64_t end = 0;

  friend bool operator==(const ReplayFile& a, const ReplayFile& b) {
    return a.dataVersion == b.dataVersion && a.seed == b.seed && a.step == b.step && a.width == b.width &&
           a.height == b.height && a.notice == b.notice && a.save == b.save && a.events == b.events && a.end == b.end;
  }
};

// Bounds on what a replay file may hold, so that a damaged or hostile one cannot exhaust memory.
inline constexpr size_t kMaxReplayBytes = 256u << 20;
inline constexpr size_t kMaxReplayLineBytes = 4096;
inline constexpr size_t kMaxReplayEvents = 8'000'000;
inline constexpr size_t kMaxReplaySaveEntries = 10'000;
inline constexpr uint64_t kMaxReplayFrames = 1'000'000'000;  // half a year of play
inline constexpr int kMaxReplayScreen = 16384;
inline constexpr size_t kMaxReplayWords = 16;

std::string WriteReplay(const ReplayFile& replay);

// Reads a replay strictly; a fault throws ReplayError "FILE:LINE: what is wrong".
struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
ReplayFile ParseReplay(const std::string& text, const std::string& fileName);

// The data folder's version as a replay names it: the first line of its VERSION file.
std::string DataVersionLine(const std::string& versionFile);
