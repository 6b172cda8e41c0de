// The game binary in a window without an X server (SDL's dummy video driver), and without any
// display at all.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {
// Each test gets a new fixture and with it an empty folder, so no script or save passes from one
// run to the next.
struct WindowRun : ::testing::Test {
  TempDir dir;
  std::string output;

  // The stream is a temporary, closed at the end of its statement, so the script is on disk before
  // the binary starts. The display variables are cleared first and env comes after them, which
  // lets a test set SDL_VIDEODRIVER again whatever the desktop has. Returns the exit status and
  // leaves the text in output.
  int Run(const std::string& env, const std::string& script, const std::string& flags = "") {
    std::ofstream(dir / "script.txt") << script;
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " SDL_AUDIODRIVER=dummy " +
                          ShellQuoted(SANGUO_BINARY) + " --seed 1 --save " + ShellQuoted(dir / "save.db") + " " +
                          flags + " --script " + ShellQuoted(dir / "script.txt"),
                      output);
  }
};
}  // namespace

TEST_F(WindowRun, AScriptRunsInTheWindowFrameByFrameAndTakesScreenshots) {
  const std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", "call StartMap\nwait 0.5\ndump\nscreenshot " + shot + "\n"), 0) << output;
  EXPECT_NE(output.find("\"gameisstart\":true"), std::string::npos) << output;
  // A PNG begins with one byte outside ASCII and then these three letters.
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");
}

// A script that cannot run gives status 2, with the script's name and line in the message; a
// missing display gives 1.
TEST_F(WindowRun, AScreenshotNeedsTheWindow) {
  EXPECT_EQ(Run("", "screenshot x.png\n", "--headless"), 2);
  EXPECT_NE(output.find("script.txt:1: screenshot needs the window"), std::string::npos) << output;
}

TEST_F(WindowRun, WithoutADisplayTheGameSaysSoAndStops) {
  EXPECT_EQ(Run("", "wait 1\n"), 1);
  EXPECT_NE(output.find("no display found: run with a desktop, or use --headless"), std::string::npos) << output;
}
