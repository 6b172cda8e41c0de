#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the read-only data folder and the save file live on this device.

// The places a data folder may be, in the order they are tried. Empty means "not given".
struct DataFolderPlaces {
  std::optional<std::string> cliDir;  // --data DIR
  std::optional<std::string> envDir;  // SANGUO_TD_DATA
  std::filesystem::path besideBinary;
  std::filesystem::path installDir;
};

// The places for this run: the command line value, the environment, the folder "data" next to
// the running binary and the installed copy (share/sanguo-td beside the binary's bin/ folder).
DataFolderPlaces CurrentDataFolderPlaces(const std::optional<std::string>& cliDir);

// The first place that is a data folder (a folder holding the file VERSION). A folder given by
// --data or SANGUO_TD_DATA must be one; otherwise `error` says why and nothing else is tried.
// When no place is, `error` lists every place tried, one per line.
std::optional<std::filesystem::path> FindDataFolderAmong(const DataFolderPlaces& places, std::string& error);
std::optional<std::filesystem::path> FindDataFolder(const std::optional<std::string>& cliDir, std::string& error);

// Where the window module may be, in the order tried: next to the running binary (a build
// folder), then the installed one (lib/sanguo-td beside the binary's bin/ folder).
std::vector<std::filesystem::path> WindowModulePlaces();

// SANGUO_TD_SAVE if set, else $XDG_DATA_HOME/sanguo-td/save.db, else
// $HOME/.local/share/sanguo-td/save.db. Throws std::runtime_error when there is no home at all.
std::filesystem::path DefaultSavePath();
// --save FILE when given, else the default.
std::filesystem::path ResolveSavePath(const std::optional<std::string>& cliSave);

// Why no window can open on this desktop: neither DISPLAY nor WAYLAND_DISPLAY is set and the
// user did not pick an SDL video driver with SDL_VIDEODRIVER (SDL would otherwise fall back to a
// driver that shows nothing). Nothing when a window may open. `env` reads the environment.
using EnvLookup = std::optional<std::string> (*)(const char* name);
std::optional<std::string> MissingDisplay(EnvLookup env = nullptr);
