// The loader and the field readers on any bytes: cleaning, line and field splitting, integers and
// the per-round lists.
#include <cstdlib>

#include "data/data_error.h"
#include "data/local_data.h"
#include "data/round_lists.h"
#include "data/split.h"
#include "engine/context.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  folder.Write("moster.csv", std::string_view(reinterpret_cast<const char*>(data), size));
  Context context;
  ContextScope scope(context);
  context.SetDataRoot(folder.Root());
  LocalData& loader = LocalData::GetInstance();
  try {
    loader.InitInfo("moster");
  } catch (const DataError&) {
    return 0;
  }
  for (size_t i = 0; i < loader._infoDatas.size(); ++i) {
    const std::string& line = loader._infoDatas[i];
    // Cleaning takes every carriage return and quote out before the split.
    if (line.find_first_of("\r\"\n") != std::string::npos) std::abort();
    int column = 0;
    for (std::string_view field : SplitFields(line, ',')) {
      try {
        ParseInt(field, loader._infoPath, static_cast<int>(i) + 1, ++column, "field");
      } catch (const DataError&) {
      }
    }
    try {
      ParseRoundLists(line, loader._infoPath, static_cast<int>(i) + 1);
    } catch (const DataError&) {
    }
  }
  return 0;
}
