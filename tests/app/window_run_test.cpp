// The game binary in a window without an X server (SDL's dummy video driver), and without any
// display at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {
struct WindowRun : ::testing::Test {
  TempDir dir;
  std::string output;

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
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");
}

TEST_F(WindowRun, AScreenshotNeedsTheWindow) {
  EXPECT_EQ(Run("", "screenshot x.png\n", "--headless"), 2);
  EXPECT_NE(output.find("script.txt:1: screenshot needs the window"), std::string::npos) << output;
}

TEST_F(WindowRun, WithoutADisplayTheGameSaysSoAndStops) {
  EXPECT_EQ(Run("", "wait 1\n"), 1);
  EXPECT_NE(output.find("no display found: run with a desktop, or use --headless"), std::string::npos) << output;
}

// A replay brings the sizes its run had; when it ends the player plays on in the window's own size.
// A run resized midway then ends on the same picture as one that never was.
TEST_F(WindowRun, AfterAReplayTheGameFitsTheWindowAgain) {
  std::string version = ReadBytes(std::filesystem::path(SANGUO_BINARY).parent_path() / "data/VERSION");
  version = version.substr(0, version.find('\n'));
  auto shotAfterReplay = [&](const std::string& name, const std::string& resizes) {
    std::ofstream(dir / (name + ".replay"))
        << "sanguo-td replay 1\ndata \"" << version << "\"\nseed 1\nstep 0.0166666675\nscreen 540 960\n"
        << "notice \"\"\nevents\n0 screen 540 960\n0 clock 0 2027/01/03 09:00:00\n" << resizes << "end 20\n";
    const std::string shot = (dir / (name + ".png")).string();
    EXPECT_EQ(RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                             ShellQuoted(SANGUO_BINARY) + " --replay " + ShellQuoted(dir / (name + ".replay")) +
                             " --screenshot " + ShellQuoted(shot) + " --screenshot-after 1.5",
                         output),
              0)
        << output;
    return ReadBytes(shot);
  };
  const std::string plain = shotAfterReplay("plain", "");
  const std::string resized = shotAfterReplay("resized", "10 resize 720 1280\n");
  ASSERT_EQ(plain.substr(1, 3), "PNG");
  EXPECT_TRUE(plain == resized) << "the picture after the replay differs from one never resized";
}
