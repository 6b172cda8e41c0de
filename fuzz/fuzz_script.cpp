// The script runner on any text: line and word splitting, the built-in commands with their
// numbers and bounds, and operations taking integer and decimal arguments.
#include <sstream>

#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/context.h"
#include "engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Context context;
  ContextScope scope(context);
  Scene scene(context.time());
  std::ostringstream out, err;
  ScriptRunner runner(scene, 1.0f / 60.0f, out);
  runner.AddOperation("Fuzz.Int", [](const ScriptArgs& a) { IntArg(a, 0, "N"); });
  runner.AddOperation("Fuzz.Point", [](const ScriptArgs& a) {
    ExpectArgs(a, 2, "Fuzz.Point X Y");
    FloatArg(a, 0, "X", -kMaxPixels, kMaxPixels);
    FloatArg(a, 1, "Y", -kMaxPixels, kMaxPixels);
  });
  runner.AddAlias("Int", "Fuzz.Int");
  runner.SetDump([] { return std::string("{}"); });
  runner.Run(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", err);
  return 0;
}
