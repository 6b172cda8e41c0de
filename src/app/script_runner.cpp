/*
 * Runs script text against a scene, one line at a time. Run splits each line into words and passes
 * them to Execute, which handles the built-in commands itself, finds the target of a call in
 * operations_ and looks up other command names in commands_. Both wait and frames advance through
 * RunFrames and Frame. They share quit_, which nothing here clears: once it is set, Run reads no
 * more lines and Frame runs no more frames.
 */
#include "app/script_runner.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/script_args.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace {
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

double Number(const std::string& text, const char* what, double max) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod stops at the first character it cannot use, so "12abc" gives used 2 against a size of 5
  // and is refused. The negated range test also refuses NaN, which fails both comparisons.
  if (used != text.size() || !(value >= 0 && value <= max))
    throw std::runtime_error(std::string(what) + " wants a number from 0 to " + std::to_string(static_cast<long>(max)) +
                             ", not \"" + Printable(text) + "\"");
  return value;
}

void Expect(const std::vector<std::string>& words, size_t count, const char* usage) {
  if (words.size() != count) throw std::runtime_error(std::string("usage: ") + usage);
}
}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, float dt, std::ostream& out) : scene_(scene), dt_(dt), out_(out) {}

void ScriptRunner::AddOperation(const std::string& name, Operation op) { operations_[name] = std::move(op); }
void ScriptRunner::AddAlias(const std::string& alias, const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) throw std::logic_error("an alias for the unknown operation " + name);
  // The alias gets its own copy, so adding the operation again under its first name leaves the
  // alias on the old one.
  operations_[alias] = it->second;
}

void ScriptRunner::AddCommand(const std::string& name, Operation command) { commands_[name] = std::move(command); }

void ScriptRunner::AddInputCommand(const std::string& name, Operation command) {
  AddCommand(name, std::move(command));
  inputCommands_.insert(name);
}

int ScriptRunner::Run(const std::string& text, const std::string& fileName, std::ostream& err) {
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; !quit_ && std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    try {
      Execute(words);
    } catch (const std::exception& e) {
      err << fileName << ":" << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

bool ScriptRunner::Frame() {
  if (quit_) return false;
  if (!frame_) {
    // A frame hook replaces this step, so the hook has to advance the scene itself.
    scene_.Step(dt_);
  } else if (!frame_()) {
    quit_ = true;
  }
  return !quit_;
}

void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count; ++i)
    if (!Frame()) return;
}

void ScriptRunner::Execute(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (command == "wait") {
    // With dt_ at 0.25, "wait 1.1" runs ceil(4.4) = 5 frames; subtracting 1e-6 keeps rounding
    // error just above a whole number from adding a frame.
    Expect(words, 2, "wait SECONDS");
    // The frames whose steps add up to the time, the last one reaching it.
    RunFrames(static_cast<long>(std::ceil(Number(words[1], "wait", kMaxWaitSeconds) / dt_ - 1e-6)));
  } else if (command == "frames") {
    Expect(words, 2, "frames N");
    // The cast drops a fraction: "frames 2.9" runs 2.
    RunFrames(static_cast<long>(Number(words[1], "frames", kMaxFrames)));
  } else if (command == "call") {
    if (words.size() < 2) throw std::runtime_error("usage: call OPERATION [ARGS...]");
    auto it = operations_.find(words[1]);
    if (it == operations_.end()) throw std::runtime_error("no operation called \"" + Printable(words[1]) + "\"");
    // Told after the lookup, so an unknown name is not observed, but an operation that then throws
    // is.
    if (observer_) observer_(words);
    try {
      it->second(std::vector<std::string>(words.begin() + 2, words.end()));
    } catch (const std::exception& e) {
      throw std::runtime_error("call " + words[1] + " failed: " + e.what());
    }
  } else if (command == "dump") {
    Expect(words, 1, "dump");
    out_ << (dump_ ? dump_() : "{}") << "\n";
    out_.flush();
  } else if (command == "quit") {
    quit_ = true;
  } else if (auto it = commands_.find(command); it != commands_.end()) {
    if (observer_ && Records(command)) observer_(words);
    it->second(args);
  } else {
    throw std::runtime_error("unknown command \"" + Printable(command) + "\"");
  }
}
