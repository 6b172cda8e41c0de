#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

// `cmake --install` into a fresh prefix gives a game that starts from there: the binary finds the
// installed data folder beside its bin/ folder, with no hint from the environment.
TEST(Install, AnInstalledGameFindsItsDataAndRuns) {
  TempDir prefix;
  std::string output;
  ASSERT_EQ(RunCommand(ShellQuoted(SANGUO_CMAKE) + " --install " + ShellQuoted(SANGUO_BUILD_DIR) + " --prefix " +
                           ShellQuoted(prefix.path()),
                       output),
            0)
      << output;

  for (const char* file : {"bin/sanguo-td", "share/sanguo-td/VERSION", "share/sanguo-td/maps/map10.csv",
                           "share/sanguo-td/Texture/genericon/1001.png", "share/sanguo-td/Texture/ui/button.png",
                           "share/applications/sanguo-td.desktop", "share/icons/hicolor/256x256/apps/sanguo-td.png",
                           "share/doc/sanguo-td/ICON-CREDITS.md"})
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
  const std::string desktop = ReadBytes(prefix / "share/applications/sanguo-td.desktop");
  for (const char* line : {"\nExec=sanguo-td\n", "\nIcon=sanguo-td\n", "\nType=Application\n", "Name[zh_CN]=三国塔防"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;

  const std::string game = "env -u SANGUO_TD_DATA -u SANGUO_TD_SAVE " + ShellQuoted(prefix / "bin/sanguo-td");
  output.clear();
  EXPECT_EQ(RunCommand(game + " --version", output), 0) << output;
  EXPECT_NE(output.find("sanguo-td "), std::string::npos) << output;
  output.clear();
  EXPECT_EQ(RunCommand(game + " --headless --frames 30 --save " + ShellQuoted(prefix / "save.db"), output), 0)
      << output;
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "save.db"));

  // The window comes from the installed module, or from the binary itself when built in (SDL's
  // dummy driver stands in for a display).
  std::ofstream(prefix / "quit.txt") << "frames 1\nquit\n";
  output.clear();
  EXPECT_EQ(RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + game + " --save " +
                           ShellQuoted(prefix / "save.db") + " --script " + ShellQuoted(prefix / "quit.txt"),
                       output),
            0)
      << output;
#ifdef SANGUO_WINDOW_AS_MODULE
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix / SANGUO_WINDOW_MODULE_PATH));
#else
  EXPECT_FALSE(std::filesystem::exists(prefix / SANGUO_WINDOW_MODULE_PATH));
#endif
}
