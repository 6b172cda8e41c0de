// The script runner on any text: line and word splitting, the built-in commands with their
// numbers and bounds, and operations taking integer and decimal arguments. The frames of one
// input are capped: a line may ask for ten million of them, and a few such lines would run for
// minutes, which the fuzzer counts as a hang.
#include <sstream>

#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/context.h"
#include "engine/scene.h"

namespace {
constexpr long kMaxRunFrames = 100'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Context context;
  ContextScope scope(context);
  Scene scene(context.time());
  std::ostringstream out, err;
  const float step = 1.0f / 60.0f;
  ScriptRunner runner(scene, step, out);
  long frames = 0;
  runner.SetFrame([&] {
    scene.Step(step);
    return ++frames < kMaxRunFrames;
  });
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
