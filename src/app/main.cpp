#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  Options options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  return RunGame(options);
}
