#pragma once
#include <exception>
#include <functional>
#include <iostream>
#include <string>

struct GameScene;

// What a run is doing, kept up to date by its loop (cheaply: a fixed text and the scene) and read
// only when a fault escapes.
struct RunActivity {
  const char* what = "starting the game";
  const GameScene* game = nullptr;  // once the scene is built: the frame, level and round
};

// One line on what went wrong while the run was doing `activity`: "while running a frame (frame
// 1234, level 3, round 2): bad game data: maps/map3.csv:4: ..."; a data error names its file and
// line.
std::string FaultReport(const RunActivity& activity, std::exception_ptr fault);

// Runs `body` behind the fault barrier: an exception escaping it is written to `err` as
// "sanguo-td: the game stopped ..." and becomes exit code 1 instead of std::terminate. The save
// keeps what finished writes and transactions left in it: an unfinished transaction rolls back.
// `onFault` (if set) gets the report afterwards, so a window can show it.
int RunBehindFaultBarrier(const RunActivity& activity, const std::function<int()>& body,
                          const std::function<void(const std::string&)>& onFault = nullptr,
                          std::ostream& err = std::cerr);
