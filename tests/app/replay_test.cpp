// Replays: a level recorded and played back to the same end, headless, through the command line
// and through the result screens' offer; the same game at every speed.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_run.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "core/game_speed.h"
#include "engine/ui_elements.h"
#include "screens/replay_save.h"
#include "support/game_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

const std::string kData = SANGUO_FIXTURES_DIR "/data";
constexpr float kStep = 1.0f / 60.0f;

// Returns the last line that is not empty, without its line break. For "a\nb\n" the search ends at
// index 2 and finds the break at index 1, which gives "b". Text without a break comes back whole,
// and empty text gives an empty string because the length wraps round to 0.
std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

struct ReplayRun : ::testing::Test {
  TempDir dir;
  std::string log;

  // Runs the game headless with `flags`; returns the exit code, with what it printed in `out`.
  int Game(const std::string& flags, std::string& out) {
    log.clear();
    // Standard output is sent to a file of its own, which keeps the dump apart from the messages
    // that the tests look for in log.
    const int code = RunCommand("{ " + ShellQuoted(SANGUO_BINARY) + " --headless --data " + ShellQuoted(kData) + " " +
                                    flags + " > " + ShellQuoted(dir / "out.txt") + "; }",
                                log);
    out = ReadBytes(dir / "out.txt");
    return code;
  }
};

TEST_F(ReplayRun, ALevelRecordedOnTheCommandLinePlaysBackToTheSameEnd) {
  const std::string replay = (dir / "level1.replay").string();
  std::string recorded, replayed;
  ASSERT_EQ(Game("--seed 42 --save " + ShellQuoted(dir / "save.db") + " --script " +
                     ShellQuoted(SANGUO_FIXTURES_DIR "/level1_full.txt") + " --record " + ShellQuoted(replay),
                 recorded),
            0)
      << log;
  // Makes sure the script really won the level, since two runs that both stopped early could also
  // agree.
  ASSERT_NE(LastLine(recorded).find("\"outcome\":\"won\""), std::string::npos);
  ASSERT_EQ(Game("--replay " + ShellQuoted(replay), replayed), 0) << log;
  // The scripted run may print other lines before its final dump; the replay must print that dump
  // and nothing else.
  EXPECT_EQ(replayed, LastLine(recorded) + "\n");

  // The stamina's clock is the one the run read, whenever the replay plays.
  std::string text = ReadBytes(replay);
  // Rewrites every clock reading but keeps its frame and number, because the dot stops at the line
  // end. A date that differs from the recorded one shows that the game takes the time from the
  // file.
  text = std::regex_replace(text, std::regex(R"((\d+ clock \d+) .*)"), "$1 2020/02/02 02:02:02");
  dir.Write("level1.replay", text);
  ASSERT_EQ(Game("--replay " + ShellQuoted(replay), replayed), 0) << log;
  EXPECT_NE(replayed.find("\"powertime\":\"2020/02/02 02:02:02\""), std::string::npos) << replayed.substr(0, 400);
}

TEST_F(ReplayRun, ABadReplayIsRefusedWithItsReason) {
  dir.Write("bad.replay", "sanguo-td replay 1\ndata \"sanguo-td data 1\"\nseed x\n");
  // The script's pacing is no input: a replay holding it would run frames of its own.
  dir.Write("frames.replay",
            "sanguo-td replay 1\ndata \"sanguo-td data 1\"\nseed 1\nstep 0.0166666675\nscreen 540 960\nnotice \"\"\n"
            "events\n0 op frames 1000\nend 1\n");
  struct Case {
    std::string flags, message;
  };
  // The last two cases name a file x that the test does not create: the clash between the flags is
  // what gets reported.
  const Case cases[] = {
      {"--replay " + ShellQuoted(dir / "bad.replay"), "bad.replay:3: the seed must be an integer"},
      {"--replay " + ShellQuoted(dir / "none.replay"), "cannot read the replay"},
      {"--replay " + ShellQuoted(dir / "frames.replay"), "frames.replay:8: \"frames\" is not an operation a replay holds"},
      {"--replay x --seed 1", "--replay takes its --seed from the replay file"},
      {"--replay x --script y", "--replay plays the recorded inputs: it takes no --script"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Game(c.flags, out), 2) << c.flags;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
  }
}

// The real scene in-process, recorded as a window run records it.
struct RecordedGame {
  // The order of the steps matters. The recorder takes the beginning of the run from the store
  // before the game can change it, the clock is wrapped so that its readings are recorded, and the
  // scene is watched before Start so that the recording covers the opening as well. The runner is
  // connected last, once there is a started game to drive.
  explicit RecordedGame(const std::string& folder) : fx(kData, 42), replays(folder) {
    recorder.emplace(RunBeginning(Options{}, kData, fx.context().store(), 42), fx.context().time());
    fx.context().SetClock(std::make_unique<RecordingClock>(std::make_unique<ManualClock>(), *recorder));
    recorder->Watch(fx.scene());
    fx.Start(540, 960);
    runner = std::make_unique<ScriptRunner>(fx.scene(), kStep, out);
    ConnectScriptRunner(*runner, fx.game(), kStep);
    ConnectRecorder(*recorder, fx.game(), runner.get(), replays);
  }
  GameFixture fx;
  std::filesystem::path replays;
  std::optional<ReplayRecorder> recorder;
  std::ostringstream out, err;
  std::unique_ptr<ScriptRunner> runner;
};

// A replay played in-process, a drawn frame at a time as the window does.
struct ReplayedGame {
  // Seed, save, notice and clock all come from the replay and are in place before Start, so the
  // game opens in the recorded state. The runner is a member with its own initializer, declared
  // after the scene and stream it refers to and before the player that uses it.
  explicit ReplayedGame(const ReplayFile& replay) : fx(kData, replay.seed) {
    fx.context().SetStore(std::make_unique<MemoryStore>(replay.save, replay.notice));
    fx.context().SetClock(std::make_unique<ReplayClock>(replay));
    fx.Start(replay.width, replay.height);
    ConnectScriptRunner(runner, fx.game(), kStep);
    player.emplace(replay, "r.replay", fx.game(), runner);
  }
  std::string PlayAtSpeed(int speed) {
    // Sets how many steps a drawn frame may take; the player is handed to the frame loop so that
    // inputs are fed by step and not by drawn frame.
    GameSpeed::GetInstance().Set(speed);
    while (!player->AtEnd()) RunFrameSteps(fx.scene(), 1, kStep, &*player);
    // The loop stops on reaching the end, so inputs due at that very point have no further step to
    // bring them in and are fed here.
    player->FeedDue();
    // The speed is held in a singleton and shows up in the dump, so it is set back before dumping;
    // otherwise a run at 3 would differ from the recording by that field alone.
    GameSpeed::GetInstance().Set(1);
    return DumpGameState(fx.game());
  }
  GameFixture fx;
  std::ostringstream out;
  ScriptRunner runner{fx.scene(), kStep, out};
  std::optional<ReplayPlayer> player;
};

TEST(Replay, AFinishedLevelSavesItsReplayWhichPlaysTheSameAtEverySpeed) {
  TempDir dir;
  ReplayFile saved;
  std::string atTheEnd;
  {
    // The inner block ends the recorded game before a replayed one is built, while the loaded
    // replay and the final dump outlive it.
    RecordedGame game((dir / "replays").string());
    game.fx.FillStamina();
    ASSERT_EQ(game.runner->Run(ReadBytes(SANGUO_FIXTURES_DIR "/level1_full.txt"), "level1_full.txt", game.err), 0)
        << game.err.str();
    ASSERT_EQ(game.runner->Run("press wininter/replaybtn\n", "t.txt", game.err), 0) << game.err.str();
    // Taken after the replay is saved, so the state compared below includes the end of the level
    // with its result screen.
    atTheEnd = DumpGameState(game.fx.game());
    const ReplaySave& offer = *game.fx.game().winReplay;
    EXPECT_EQ(offer.foldertext->text(), (dir / "replays").string());
    // A reverse search limited to position 0 tests whether the text starts with the prefix. The
    // next line relies on this when it cuts the prefix off by its length in bytes to get the file
    // name.
    ASSERT_EQ(offer.savedtext->text().rfind("录像已保存：level1-", 0), 0u) << offer.savedtext->text();
    const std::string name = offer.savedtext->text().substr(std::string("录像已保存：").size());
    saved = LoadReplay((dir / "replays" / name).string(), kData);
    EXPECT_EQ(game.runner->Run("press wininter/replaybtn\n", "t.txt", game.err), 2) << "saved once";
  }
  // The speed only pulls more steps into each drawn frame: the game ends the same.
  EXPECT_EQ(ReplayedGame(saved).PlayAtSpeed(1), atTheEnd);
  // Each replayed game is a temporary that is gone when its statement ends, so the run at triple
  // speed starts from a new game.
  EXPECT_EQ(ReplayedGame(saved).PlayAtSpeed(3), atTheEnd);
}

}  // namespace
