#pragma once
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text.h"

// Argument checks shared by the script's commands and operations; each failure throws with a
// message the runner prints against the script line.
using ScriptArgs = std::vector<std::string>;

// Bounds that keep every command of a script a sensible length and every point a number the
// input can carry: a day of game time, ten million frames, an hour-long gesture.
inline constexpr double kMaxWaitSeconds = 86'400;
inline constexpr double kMaxFrames = 10'000'000;
inline constexpr float kMaxGestureSeconds = 3'600;
inline constexpr float kMaxPixels = 100'000;  // screen points and distances, on or off the screen

inline void NoArgs(const ScriptArgs& args) {
  if (!args.empty()) throw std::runtime_error("takes no arguments");
}

inline void ExpectArgs(const ScriptArgs& args, size_t count, const char* usage) {
  if (args.size() != count) throw std::runtime_error(std::string("usage: ") + usage);
}

inline int IntArg(const ScriptArgs& args, size_t index, const char* what) {
  if (args.size() <= index) throw std::runtime_error(std::string("needs ") + what);
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(args[index], &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != args[index].size()) throw std::runtime_error(std::string(what) + " must be an integer");
  return value;
}

// A decimal in [low, high].
inline float FloatArg(const ScriptArgs& args, size_t index, const char* what, float low, float high) {
  if (args.size() <= index) throw std::runtime_error(std::string("needs ") + what);
  size_t used = 0;
  float value = 0;
  try {
    value = std::stof(args[index], &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != args[index].size() || !(value >= low && value <= high))
    throw std::runtime_error(std::string(what) + " must be a number from " + std::to_string(static_cast<long>(low)) +
                             " to " + std::to_string(static_cast<long>(high)) + ", not \"" + Printable(args[index]) +
                             "\"");
  return value;
}
