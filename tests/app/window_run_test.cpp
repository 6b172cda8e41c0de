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
    return Game(env, "--seed 1 --save " + ShellQuoted(dir / "save.db") + " " + flags + " --script " +
                         ShellQuoted(dir / "script.txt"));
  }
  int Game(const std::string& env, const std::string& flags) {
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " SDL_AUDIODRIVER=dummy " +
                          ShellQuoted(SANGUO_BINARY) + " " + flags,
                      output);
  }
  // The window's own play (no script), ended by a screenshot after `seconds`.
  std::string Screenshot(const std::string& name, const std::string& flags, double seconds) {
    const std::string shot = (dir / (name + ".png")).string();
    EXPECT_EQ(Game("SDL_VIDEODRIVER=dummy", flags + " --screenshot " + ShellQuoted(shot) + " --screenshot-after " +
                                                std::to_string(seconds)),
              0)
        << output;
    return ReadBytes(shot);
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

// A replay brings the sizes its run had; when it ends the player plays on in the window's own size.
// A run resized midway then ends on the same picture as one that never was.
TEST_F(WindowRun, AfterAReplayTheGameFitsTheWindowAgain) {
  std::string version = ReadBytes(std::filesystem::path(SANGUO_BINARY).parent_path() / "data/VERSION");
  version = version.substr(0, version.find('\n'));
  auto shotAfterReplay = [&](const std::string& name, const std::string& resizes) {
    std::ofstream(dir / (name + ".replay"))
        << "sanguo-td replay 1\ndata \"" << version << "\"\nseed 1\nstep 0.0166666675\nscreen 540 960\n"
        << "notice \"\"\nevents\n0 screen 540 960\n0 clock 0 2027/01/03 09:00:00\n" << resizes << "end 20\n";
    return Screenshot(name, "--replay " + ShellQuoted(dir / (name + ".replay")), 1.5);
  };
  const std::string plain = shotAfterReplay("plain", "");
  const std::string resized = shotAfterReplay("resized", "10 resize 720 1280\n");
  ASSERT_EQ(plain.substr(1, 3), "PNG");
  EXPECT_TRUE(plain == resized) << "the picture after the replay differs from one never resized";
}

TEST_F(WindowRun, FpsReportsTheFramesDrawnWhenTheGameCloses) {
  const std::string shot = Screenshot("menu", "--fps --save " + ShellQuoted(dir / "save.db"), 0.5);
  EXPECT_EQ(shot.substr(1, 3), "PNG");
  const size_t at = output.find("sanguo-td: frames drawn ");
  ASSERT_NE(at, std::string::npos) << output;
  // The start screen is drawn at least once before the shot; the mean and 99th percentile follow.
  EXPECT_GE(std::stoi(output.substr(at + 24)), 1) << output;
  EXPECT_NE(output.find(" ms, 99th percentile ", at), std::string::npos) << output;
}
