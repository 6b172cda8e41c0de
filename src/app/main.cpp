/*
 * Sends "simulate" to RunSimulate with that word shifted into argv[0]; otherwise parses options,
 * where a returned exit code ends the run.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/sim/simulate_command.h"

#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "simulate") == 0) return RunSimulate(argc - 1, argv + 1);
  Options options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  return RunGame(options);
}
