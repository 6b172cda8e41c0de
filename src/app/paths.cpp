/*
 * Works out where the data folder, the window module and the save file are, from the command line,
 * the environment and the running binary's own place. A choice made by the user comes before the
 * built-in places. FindDataFolder gathers the candidates and hands them to FindDataFolderAmong,
 * which does the choosing and so can be run on any set of places.
 */
#include "app/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#ifndef SANGUO_DATA_FROM_BINARY
#error "SANGUO_DATA_FROM_BINARY must name the installed data folder, relative to the installed binary's folder"
#endif
#if !defined(SANGUO_WINDOW_MODULE_FILE) || !defined(SANGUO_WINDOW_MODULE_FROM_BINARY)
#error "SANGUO_WINDOW_MODULE_FILE must name the window module's file, SANGUO_WINDOW_MODULE_FROM_BINARY its installed place"
#endif

// A variable set to an empty string counts as unset, so HOME="" leads to the password entry and
// not to an empty path.
static std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

// With the error code overloads, a folder that can't be read is simply not a data folder, and the
// search goes on without an exception.
static bool IsDataFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) && std::filesystem::is_regular_file(dir / "VERSION", ec);
}

// Empty when the link can't be read; callers test for that, as joining onto an empty path would
// search the working directory.
static std::filesystem::path BinaryFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// The installed copy sits under the prefix the binary was installed into (PREFIX/bin/sanguo-td,
// PREFIX/share/sanguo-td), so an install moved with --prefix, DESTDIR or a package still finds it.
static std::filesystem::path Installed(const std::filesystem::path& binaryFolder) {
  if (binaryFolder.empty()) return {};
  // Removes ".." by text alone: /opt/bin joined with ../share/sanguo-td gives
  // /opt/share/sanguo-td.
  return (binaryFolder / SANGUO_DATA_FROM_BINARY).lexically_normal();
}

DataFolderPlaces CurrentDataFolderPlaces(const std::optional<std::string>& cliDir) {
  const std::filesystem::path binary = BinaryFolder();
  return {cliDir, Env("SANGUO_TD_DATA"), binary.empty() ? binary : binary / "data", Installed(binary)};
}

std::vector<std::filesystem::path> WindowModulePlaces() {
  const std::filesystem::path binary = BinaryFolder();
  if (binary.empty()) return {};
  return {binary / SANGUO_WINDOW_MODULE_FILE, (binary / SANGUO_WINDOW_MODULE_FROM_BINARY).lexically_normal()};
}

// A folder the user named must be right: falling through to another would hide the mistake.
static std::optional<std::filesystem::path> Named(const std::string& dir, const char* source, std::string& error) {
  // Made absolute so that the result holds even if the working directory changes later.
  if (IsDataFolder(dir)) return std::filesystem::absolute(dir).lexically_normal();
  error = std::string(source) + " " + dir + " is not a data folder (a folder holding the file VERSION)";
  return std::nullopt;
}

std::optional<std::filesystem::path> FindDataFolderAmong(const DataFolderPlaces& places, std::string& error) {
  error.clear();
  // An empty --data value still counts as given, so it fails here and does not fall through to the
  // other places.
  if (places.cliDir) return Named(*places.cliDir, "--data", error);
  if (places.envDir) return Named(*places.envDir, "SANGUO_TD_DATA", error);
  std::string tried;
  for (const std::filesystem::path& dir : {places.besideBinary, places.installDir}) {
    // An empty place means the binary's folder is unknown; it is neither tried nor listed in the
    // error.
    if (dir.empty()) continue;
    if (IsDataFolder(dir)) return dir.lexically_normal();
    tried += "\n  " + dir.string();
  }
  error = "no data folder (a folder holding the file VERSION) found; tried:" + tried +
          "\nname one with --data DIR or SANGUO_TD_DATA";
  return std::nullopt;
}

std::optional<std::filesystem::path> FindDataFolder(const std::optional<std::string>& cliDir, std::string& error) {
  return FindDataFolderAmong(CurrentDataFolderPlaces(cliDir), error);
}

static std::filesystem::path HomeDir() {
  if (auto home = Env("HOME")) return *home;
  // getpwuid returns storage that later calls may overwrite, so the folder is copied into a path
  // at once.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  throw std::runtime_error("no place for the save file: HOME is not set; use --save FILE or SANGUO_TD_SAVE");
}

std::filesystem::path DefaultSavePath() {
  if (auto save = Env("SANGUO_TD_SAVE")) return *save;
  // Relative values of XDG_DATA_HOME are invalid and are ignored.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "sanguo-td" / "save.db";
  return HomeDir() / ".local" / "share" / "sanguo-td" / "save.db";
}

std::filesystem::path ResolveSavePath(const std::optional<std::string>& cliSave) {
  return cliSave ? std::filesystem::path(*cliSave) : DefaultSavePath();
}

std::optional<std::string> MissingDisplay(EnvLookup env) {
  // With the default lookup an empty variable counts as missing. A replacement must be a plain
  // function, as the pointer type takes no captures.
  if (!env) env = Env;
  if (env("DISPLAY") || env("WAYLAND_DISPLAY") || env("SDL_VIDEODRIVER")) return std::nullopt;
  return "no display found: run with a desktop, or use --headless";
}
