#include "app/window_module.h"

#ifdef SANGUO_WINDOW_BUILT_IN

// Built into the binary: nothing to load.
const WindowModule* LoadWindowModule(std::string&) { return SanguoWindowModule(); }

#else

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/paths.h"

// The module stays loaded to the end of the process: the window's objects live that long. Its
// functions (and those of SDL and the libraries it brings) are bound when first called, as at a
// program's own start: binding all of them at once cost a fifth of the module's loading.
const WindowModule* LoadWindowModule(std::string& error) {
  std::string tried;
  for (const std::filesystem::path& file : WindowModulePlaces()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      tried += "\n  " + file.string();
      continue;
    }
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      error = "cannot load the window module: " + std::string(dlerror());
      return nullptr;
    }
    using Entry = const WindowModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(dlsym(module, "SanguoWindowModule"))) return entry();
    error = "the window module " + file.string() + " has no entry point (a module of another build?)";
    return nullptr;
  }
  error = "no window module found (reinstall the game, or build it whole); tried:" + tried;
  return nullptr;
}

#endif
