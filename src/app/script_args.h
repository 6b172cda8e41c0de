#pragma once
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

// Argument checks shared by the script's commands and operations; each failure throws with a
// message the runner prints against the script line.
using ScriptArgs = std::vector<std::string>;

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

inline float FloatArg(const ScriptArgs& args, size_t index, const char* what) {
  if (args.size() <= index) throw std::runtime_error(std::string("needs ") + what);
  size_t used = 0;
  float value = 0;
  try {
    value = std::stof(args[index], &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != args[index].size() || !std::isfinite(value))
    throw std::runtime_error(std::string(what) + " must be a number, not \"" + args[index] + "\"");
  return value;
}
