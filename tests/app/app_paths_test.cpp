/*
 * Checks how the data folder, the save file and the need for a display are worked out from the
 * command line, the environment and the disk. The folder tests build small trees in a temporary
 * directory, where a VERSION file makes a folder count. Environment variables are changed through
 * a scope object that puts them back, while the display test passes in a lookup of its own.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <optional>

#include "app/paths.h"
#include "support/temp_dir.h"

// Sets or unsets an environment variable for the scope and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied because setenv may change the text that getenv points to. Passing no
    // value unsets the variable, which is a different case from setting it empty.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Not copied, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  // A folder that counts as a data folder, and one that lacks the marker.
  std::string Good(const std::string& name) { return dir.Write(name + "/VERSION", "sanguo-td data 1\n").parent_path(); }
  std::string Bad(const std::string& name) { return dir.Write(name + "/moster.csv", "").parent_path(); }

  TempDir dir;
  std::string error;
};

TEST_F(DataFolderTest, PlacesAreTriedInOrder) {
  const DataFolderPlaces all{Good("cli"), Good("env"), Good("beside"), Good("install")};
  struct Case {
    DataFolderPlaces places;
    std::string expected;
  };
  // The first three rows take away one place at a time. In the last two the folder beside the
  // binary lacks the marker or is missing, and the search goes on to the next place instead of
  // failing.
  const Case cases[] = {
      {all, "cli"},
      {{std::nullopt, all.envDir, all.besideBinary, all.installDir}, "env"},
      {{std::nullopt, std::nullopt, all.besideBinary, all.installDir}, "beside"},
      {{std::nullopt, std::nullopt, Bad("no-marker"), all.installDir}, "install"},
      {{std::nullopt, std::nullopt, dir / "missing", all.installDir}, "install"},
  };
  for (const Case& c : cases) {
    const auto found = FindDataFolderAmong(c.places, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->filename(), c.expected);
    EXPECT_EQ(error, "");
  }
}

TEST_F(DataFolderTest, ANamedFolderThatIsNotADataFolderIsAnError) {
  // A good folder fills the later places, so falling through to them would show up as a success.
  const std::filesystem::path beside = Good("beside");
  struct Case {
    DataFolderPlaces places;
    std::string source, dir;
  };
  const std::string noMarker = Bad("no-marker"), missing = dir / "missing", file = dir.Write("plain", "x");
  const Case cases[] = {
      {{noMarker, Good("env"), beside, beside}, "--data", noMarker},
      {{missing, std::nullopt, beside, beside}, "--data", missing},
      {{std::nullopt, noMarker, beside, beside}, "SANGUO_TD_DATA", noMarker},
      {{std::nullopt, file, beside, beside}, "SANGUO_TD_DATA", file},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FindDataFolderAmong(c.places, error)) << c.dir;
    // Searching at position 0 alone makes this a test of how the message begins: the option or
    // variable at fault, then the folder.
    EXPECT_EQ(error.rfind(c.source + " " + c.dir + " ", 0), 0u) << error;
  }
}

TEST_F(DataFolderTest, WhenNoneIsFoundTheErrorListsEveryPlaceTried) {
  const std::string beside = Bad("beside"), install = dir / "install";
  EXPECT_FALSE(FindDataFolderAmong({std::nullopt, std::nullopt, beside, install}, error));
  EXPECT_NE(error.find("\n  " + beside + "\n"), std::string::npos) << error;
  EXPECT_NE(error.find("\n  " + install + "\n"), std::string::npos) << error;
  EXPECT_NE(error.find("--data"), std::string::npos) << error;
}

TEST_F(DataFolderTest, TheEnvironmentAndTheCommandLineReachTheSearch) {
  const std::string env = Good("env"), cli = Good("cli");
  EnvVar data("SANGUO_TD_DATA", env);
  EXPECT_EQ(FindDataFolder(std::nullopt, error), std::filesystem::path(env)) << error;
  EXPECT_EQ(FindDataFolder(cli, error), std::filesystem::path(cli)) << error;
  // This hides the value set by `data`. The two are destroyed in reverse order, so the original
  // value comes back last.
  EnvVar bad("SANGUO_TD_DATA", Bad("bad"));
  EXPECT_FALSE(FindDataFolder(std::nullopt, error));
}

TEST_F(DataFolderTest, TheBinaryFolderAndTheInstallPrefixAreCandidates) {
  const DataFolderPlaces places = CurrentDataFolderPlaces(std::nullopt);
  EXPECT_EQ(places.besideBinary.filename(), "data");
  // The folder is expected next to the running executable, so this check depends on the test
  // binary being called app_tests.
  EXPECT_TRUE(std::filesystem::is_regular_file(places.besideBinary.parent_path() / "app_tests"));
  EXPECT_TRUE(places.installDir.is_absolute()) << places.installDir;
}

TEST(SavePath, EnvironmentDecidesTheDefaultAndTheCommandLineWins) {
  struct Case {
    std::optional<std::string> save, xdg, home;
    std::string expected;
  };
  // An empty SANGUO_TD_SAVE or XDG_DATA_HOME counts as unset, and so does a relative
  // XDG_DATA_HOME; the next choice then decides.
  const Case cases[] = {
      {"/saves/mine.db", "/xdg", "/home/p", "/saves/mine.db"},
      {std::nullopt, "/xdg", "/home/p", "/xdg/sanguo-td/save.db"},
      {"", "/xdg", "/home/p", "/xdg/sanguo-td/save.db"},
      {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/sanguo-td/save.db"},
      {std::nullopt, "", "/home/p", "/home/p/.local/share/sanguo-td/save.db"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/sanguo-td/save.db"},
  };
  for (const Case& c : cases) {
    // All three are set or unset for each case, so the variables of the machine running the test
    // cannot decide the result.
    EnvVar save("SANGUO_TD_SAVE", c.save), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(DefaultSavePath(), std::filesystem::path(c.expected));
    EXPECT_EQ(ResolveSavePath(std::nullopt), std::filesystem::path(c.expected));
    EXPECT_EQ(ResolveSavePath("given.db"), std::filesystem::path("given.db"));
  }
}

namespace {
std::map<std::string, std::string> fakeEnv;
// A plain function cannot capture the case, so it reads fakeEnv, which the test fills before the
// call.
std::optional<std::string> FakeEnv(const char* name) {
  auto it = fakeEnv.find(name);
  return it == fakeEnv.end() ? std::nullopt : std::optional<std::string>(it->second);
}
}  // namespace

TEST(MissingDisplayTest, AWindowNeedsADisplayUnlessTheUserNamedAVideoDriver) {
  const struct {
    std::map<std::string, std::string> env;
    bool missing;
  } cases[] = {{{}, true},
               {{{"HOME", "/home/player"}}, true},
               {{{"DISPLAY", ":0"}}, false},
               {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
               {{{"SDL_VIDEODRIVER", "dummy"}}, false}};
  for (const auto& c : cases) {
    fakeEnv = c.env;
    const auto problem = MissingDisplay(&FakeEnv);
    // The empty environment has no first entry to print, hence the guard.
    EXPECT_EQ(problem.has_value(), c.missing) << (c.env.empty() ? "" : c.env.begin()->first);
    if (problem) EXPECT_EQ(*problem, "no display found: run with a desktop, or use --headless");
  }
}
