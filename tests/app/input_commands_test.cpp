/*
 * Plays short scripts against a running battle and checks what their touches and calls do to
 * tiles, camera and towers. Each script goes through a new ScriptRunner connected to the fixture's
 * game, and the scene lives on between scripts, so a selection or zoom made by one is met by the
 * next. A run returns 0 when it succeeds and 2 at the first bad line, with the reason in `err`.
 */
#include "app/input_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game_operations.h"
#include "app/script_runner.h"
#include "combat/damage_data.h"
#include "combat/tower_script.h"
#include "support/battle_level.h"

namespace {

// Seconds in a script become frames at this step: a pinch of 0.05 s has 3 moving frames.
constexpr float kDt = 1.0f / 60.0f;

struct InputScript : BattleLevel {
  std::ostringstream out, err;

  // `err` gathers text over all the runs of a test, so it has to be emptied before its whole
  // content is compared.
  int Run(const std::string& text) {
    ScriptRunner runner(fx->scene(), kDt, out);
    ConnectScriptRunner(runner, fx->game(), kDt);
    return runner.Run(text, "test.txt", err);
  }
  long Frame() const { return fx->context().time().frameCount; }
  bool Selected(int row, int col) { return towers().nowchooserow == row && towers().nowchoosecol == col; }
};

std::string Point(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

}  // namespace

TEST_F(InputScript, TapsSelectAndDeselectTilesInTwoFramesEach) {
  const long start = Frame();
  ASSERT_EQ(Run("tapcell 1 4\n"), 0) << err.str();
  EXPECT_TRUE(Selected(1, 4));
  // One frame for the press and one for the release.
  EXPECT_EQ(Frame() - start, 2);
  ASSERT_EQ(Run("tap " + Point(CellPoint(1, 6)) + "\n"), 0) << err.str();
  EXPECT_TRUE(Selected(1, 6));
  // A tap on the selected tile takes the selection away.
  ASSERT_EQ(Run("tapcell 1 6\n"), 0) << err.str();
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_EQ(Frame() - start, 6);
}

TEST_F(InputScript, APinchZoomsAndADragPans) {
  const float size0 = camera().orthographicSize;
  const long start = Frame();
  // Three moving frames at 340, 380 and 420 pixels: the first is the reference.
  ASSERT_EQ(Run("pinch 540 960 300 420 0.05\n"), 0) << err.str();
  EXPECT_EQ(Frame() - start, 6);
  // The first moving frame only sets the reference at 340, so 80 of the 120 pixels count: 420 -
  // 340 = 80 pixels take 0.2 off the size.
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.2f, 1e-4f);
  EXPECT_EQ(towers().actiontype, 0);
  ASSERT_EQ(Run("pinch 540 960 100 1000 1\n"), 0) << err.str();
  // A much wider spread is held at size 6.
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
  const float x0 = camera().position.x;
  ASSERT_EQ(Run("drag 540 960 590 960 0.02\n"), 0) << err.str();
  // The camera goes against the finger: 50 pixels to the right move it 0.25 to the left.
  EXPECT_NEAR(camera().position.x, x0 - 0.25f, 1e-5f);
  EXPECT_FALSE(towers().HasChoose());
  // After the gestures a tap is a tap again.
  ASSERT_EQ(Run("tapcell 1 4\n"), 0) << err.str();
  EXPECT_TRUE(Selected(1, 4));
}

TEST_F(InputScript, TowerOperationsBuildOnTheLeaderAndSelectedTilesAndTakeBack) {
  // BuildTower is given a general but no tile and builds on the selected one, so the tap must come
  // first. The leader's tile needs no selection.
  ASSERT_EQ(Run("call BuildLeaderTower 1001\ntapcell 1 5\ncall BuildTower 1002\n"), 0) << err.str();
  GameObject& leader = *towers().walllist(2, 1);
  GameObject& tile = *towers().walllist(1, 5);
  EXPECT_EQ(leader.GetComponent<TowerScript>()->nowpeopletower, 1001);
  EXPECT_EQ(tile.GetComponent<TowerScript>()->nowpeopletower, 1002);
  EXPECT_EQ(DamageData::GetInstance().towerlist.size(), 2u);
  ASSERT_EQ(Run("tapcell 1 5\ncall DelTower\n"), 0) << err.str();
  EXPECT_FALSE(towers().hastower(1, 5));
  // The tower has to leave both the tile grid and the damage list.
  EXPECT_FALSE(DamageData::GetInstance().HasTower(tile));
}

TEST_F(InputScript, BadArgumentsStopTheScriptAtTheirLine) {
  struct Case {
    std::string script, message;
  };
  // The second case has a good first line, which shows that the count follows the script. The
  // large numbers, such as 2147483648, one past the 32-bit maximum, are refused by the range
  // check, as is nan. A control byte in an unknown command is printed as an escape.
  const Case cases[] = {
      {"tapcell 1\n", "test.txt:1: usage: tapcell ROW COL"},
      {"frames 1\ntapcell 1 x\n", "test.txt:2: COL must be an integer"},
      {"tapcell 40 40\n", "test.txt:1: cell 40 40 is off the screen"},
      {"tap 10 ten\n", "test.txt:1: Y must be a number from -100000 to 100000, not \"ten\""},
      {"drag 1 2 3 4 -1\n", "test.txt:1: SECONDS must be a number from 0 to 3600, not \"-1\""},
      {"drag 1 2 3 4 1e30\n", "test.txt:1: SECONDS must be a number from 0 to 3600, not \"1e30\""},
      {"drag 1e30 2 3 4 1\n", "test.txt:1: X must be a number from -100000 to 100000, not \"1e30\""},
      {"pinch 540 960 -5 100 1\n", "test.txt:1: FROM_DISTANCE must be a number from 0 to 100000, not \"-5\""},
      {"wait 2147483648\n", "test.txt:1: wait wants a number from 0 to 86400, not \"2147483648\""},
      {"wait 1e38\n", "test.txt:1: wait wants a number from 0 to 86400, not \"1e38\""},
      {"frames 1e19\n", "test.txt:1: frames wants a number from 0 to 10000000, not \"1e19\""},
      {"frames nan\n", "test.txt:1: frames wants a number from 0 to 10000000, not \"nan\""},
      {"t\x1bp 1 2\n", "test.txt:1: unknown command \"t\\x1Bp\""},
      {"call BuildTower 99\n", "test.txt:1: call BuildTower failed: no general 99 in the character table"},
      {"call DelTower 1\n", "test.txt:1: call DelTower failed: takes no arguments"},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_EQ(err.str(), c.message + "\n");
  }
  // The failed BuildTower must not leave a half-built tower behind.
  EXPECT_TRUE(DamageData::GetInstance().towerlist.empty());
}
