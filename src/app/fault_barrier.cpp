/*
 * Turns an exception that escapes a run into one line of text and exit code 1. FaultReport joins
 * the activity's text, the scene's position if there is a scene, and the exception's own message.
 * RunBehindFaultBarrier writes that line to the error stream before it offers it to the optional
 * callback.
 */
#include "app/fault_barrier.h"

#include <sstream>

#include "app/game_scene.h"
#include "data/data_error.h"
#include "engine/scene.h"
#include "progress/player_data.h"
#include "world/creat_moster.h"

namespace {
// An exception_ptr can only be inspected by throwing it again. DataError is tried first so that
// its message gets the prefix.
std::string What(std::exception_ptr fault) {
  try {
    std::rethrow_exception(fault);
  } catch (const DataError& e) {
    return std::string("bad game data: ") + e.what();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

std::string Where(const GameScene& game) {
  std::ostringstream where;
  where << " (frame " << game.scene.time().frameCount << ", level " << PlayerData::GetInstance().GetNowLevel();
  if (game.waves) where << ", round " << game.waves->nowroundnum;
  where << ")";
  return where.str();
}
}  // namespace

std::string FaultReport(const RunActivity& activity, std::exception_ptr fault) {
  std::string report = std::string("while ") + activity.what;
  // The level is read from the save, which may be what failed.
  try {
    if (activity.game) report += Where(*activity.game);
  } catch (...) {
  }
  return report + ": " + What(fault);
}

int RunBehindFaultBarrier(const RunActivity& activity, const std::function<int()>& body,
                          const std::function<void(const std::string&)>& onFault, std::ostream& err) {
  try {
    return body();
  } catch (...) {
    const std::string report = FaultReport(activity, std::current_exception());
    err << "sanguo-td: the game stopped " << report << "\n";
    // Flushed before onFault, which may keep a message on screen for a long time.
    err.flush();
    // Showing the report must not become a second fault.
    try {
      if (onFault) onFault(report);
    } catch (...) {
    }
    return 1;
  }
}
