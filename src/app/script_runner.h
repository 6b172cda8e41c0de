#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class Scene;

// The game's automation interface: runs a script of timed inputs and state dumps against the
// real scene with a fixed frame time.
//
//   # comments and blank lines are ignored
//   wait SECONDS        run frames until that much game time has passed
//   frames N            run N frames
//   call OP [ARGS...]   invoke an interface operation of the game by name (CLASS.OPERATION), as
//                       its button would
//   set level N         store N as the current level
//   dump                print the game state as one line of JSON
//   quit                stop here
class ScriptRunner {
 public:
  using Operation = std::function<void(const std::vector<std::string>& args)>;

  ScriptRunner(Scene& scene, float dt, std::ostream& out);
  // Operations are named CLASS.OPERATION, after the behaviour they belong to.
  void AddOperation(const std::string& name, Operation op);
  // A second name for an operation, so that scripts written before the class names keep working.
  void AddAlias(const std::string& alias, const std::string& name);
  void AddCommand(const std::string& name, Operation command);
  // A command that acts on the game as a player would (press, set): like every call, it is told
  // to the operation observer before it runs, so a recording of the run keeps it.
  void AddInputCommand(const std::string& name, Operation command);
  // Whether a recording keeps the command: every call and the input commands, never the
  // script's own pacing and output (wait, frames, dump, quit).
  bool Records(const std::string& command) const { return command == "call" || inputCommands_.count(command) > 0; }
  void SetOperationObserver(std::function<void(const std::vector<std::string>& words)> observer) {
    observer_ = std::move(observer);
  }
  void SetDump(std::function<std::string()> dump) { dump_ = std::move(dump); }
  // How one frame runs: a step of the scene unless set (a window also draws and shows it). A
  // frame that returns false (the window was closed) ends the script there.
  void SetFrame(std::function<bool()> frame) { frame_ = std::move(frame); }
  // Runs one frame the way the run does; false once the script has ended.
  bool Frame();

  // Runs the script text; returns 0, or 2 after printing "FILE:LINE: what went wrong" to `err`.
  int Run(const std::string& text, const std::string& fileName, std::ostream& err);
  // One command, split into words; a failure throws with the message a script line would print.
  void Perform(const std::vector<std::string>& words) { Execute(words); }

 private:
  void Execute(const std::vector<std::string>& words);
  void RunFrames(long count);

  Scene& scene_;
  float dt_;
  std::ostream& out_;
  std::map<std::string, Operation> operations_;
  std::map<std::string, Operation> commands_;
  std::set<std::string> inputCommands_;
  std::function<void(const std::vector<std::string>&)> observer_;
  std::function<std::string()> dump_;
  std::function<bool()> frame_;
  bool quit_ = false;
};
