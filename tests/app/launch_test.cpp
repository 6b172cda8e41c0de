/*
 * Launches levels headless, steps them frame by frame and checks the level data, stamina,
 * spawning, round ends, relaunches and camera framing. Most tests use a small level whose text
 * files are edited in memory, written to a temporary folder and then read by a new game; the rest
 * run the shipped data. A round is played by NextRound, then StartOutMoster, then frames until the
 * spawning has closed and the enemies are gone. Flags, stamina and the current level live in
 * singletons, which the tests read and set directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/moster_script.h"
#include "core/game_data.h"
#include "data/data_error.h"
#include "data/people_data.h"
#include "engine/camera.h"
#include "engine/renderer.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "screens/battle_bars.h"
#include "screens/canvas_ui.h"
#include "screens/card_selection.h"
#include "screens/game_win.h"
#include "screens/guide.h"
#include "support/game_fixture.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"
#include "world/level_def.h"
#include "world/map_data.h"
#include "world/map_scripts.h"
#include "world/node_manager.h"
#include "world/road_end.h"

namespace {

// Tests change `files` before the game is built, since later edits would not reach the folder.
// Members are destroyed in reverse order, so the game goes before the folder it was loaded from.
struct SmallLevel : ::testing::Test {
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;

  // Stamina is filled before StartMap, which refuses a launch the player cannot pay for. The
  // assertion needs a void function and, on failure, returns from this helper only.
  void Launch() {
    WriteLevelFiles(dir, files);
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start();
    fx->FillStamina();
    ASSERT_TRUE(fx->game().manage->StartMap());
  }
  CreatMoster& waves() { return *fx->game().waves; }
  // Both signs are needed: the button that opens the next round is back and the game is in its
  // preparing state.
  bool RoundOver() { return waves().choosecardbtn->activeSelf() && GameData::GetInstance().gameisprepare; }
  // Also waits for the spawning to close. The cap of 3600 frames turns a round that never ends
  // into failed expectations instead of a hang.
  void PlayUntilRoundOver(int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !(RoundOver() && !waves().isoutmoster); ++i) fx->Frames(1);
  }
};

}  // namespace

TEST_F(SmallLevel, LaunchBuildsTheLevelAndWaitsForTheFirstRound) {
  Launch();
  const GameData& flags = GameData::GetInstance();
  EXPECT_TRUE(flags.gameisstart);
  EXPECT_TRUE(flags.gamechoosecard);
  EXPECT_TRUE(flags.gameisprepare);
  // The fill gives 50 and the launch takes 10.
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 40);
  EXPECT_EQ(waves().maxround, 2);
  EXPECT_EQ(waves().roundtext->text(), "波次：1");
  EXPECT_EQ(fx->game().manage->levelText->text(), "关卡: 1");
  EXPECT_TRUE(waves().choosecardbtn->activeSelf());
  EXPECT_FALSE(waves().fightbtn->activeSelf());
  EXPECT_EQ(fx->game().towers->nowleadercor, 101);
  // The route is stored from its end back to its start: enemies appear on tile 0, the last number
  // here. A node id is row x 100 + column, so these six are row 0, columns 5 to 0.
  EXPECT_EQ(AStar::GetInstance().roadpath, (std::vector<std::vector<int>>{{5, 4, 3, 2, 1, 0}}));
  // Tiles stand at (column, 0, -row) and are named by node id.
  GameObject* leader = fx->scene().Find("map/Grounds/101");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->localPosition(), (Vec3{1, 0, -1}));
}

TEST_F(SmallLevel, FiveEnemiesSpawnEveryPointEightSecondsAtTheRouteStart) {
  Launch();
  waves().NextRound();
  EXPECT_EQ(waves().roundtext->text(), "波次1");
  waves().StartOutMoster();
  const float dt = 1.0f / 60.0f;
  std::vector<double> spawnTimes;
  int closedFrame = -1;
  // Five spawns need about 4 s, or 240 frames; 400 leaves room and still ends the loop if the
  // spawning never closes.
  for (int frame = 1; frame <= 400 && closedFrame < 0; ++frame) {
    const size_t before = waves().nowonetimenum;
    fx->Frames(1, dt);
    // The counter is compared across a single frame, so each spawn is timed to the frame and the
    // newest enemy is seen before it has moved.
    if (static_cast<size_t>(waves().nowonetimenum) > before) {
      spawnTimes.push_back(frame * dt);
      const auto& newest = waves().mosterlist.back();
      EXPECT_EQ(newest->localPosition(), (Vec3{0, 0, 0}));
    }
    if (!waves().isoutmoster) closedFrame = frame;
  }
  ASSERT_EQ(spawnTimes.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    // A spawn falls on the first frame at or after its due time, so it may be late by one frame
    // but not early. The first is due at 0.8 s, frame 48, and may come at frame 49; 1e-4 absorbs
    // float rounding.
    EXPECT_GT(spawnTimes[k], 0.8 * (k + 1) - 1e-4) << k;
    EXPECT_LE(spawnTimes[k], 0.8 * (k + 1) + dt + 1e-4) << k;
  }
  // The spawning closes on the frame after the fifth enemy.
  EXPECT_NEAR(closedFrame * dt, spawnTimes.back() + dt, 1e-4);
  EXPECT_FALSE(GameData::GetInstance().gameisprepare);
}

TEST_F(SmallLevel, RoundScalingTruncatesAndSetsCurrentHealth) {
  Launch();
  waves().NextRound();
  // Round 1 is skipped without spawning, so the list holds round 2's enemies only.
  waves().NextRound();  // round 2: 150 % health and attack
  waves().StartOutMoster();
  while (waves().nowonetimenum < 2) fx->Frames(1);
  ASSERT_EQ(waves().mosterlist.size(), 2u);
  const AttrList& weak = waves().mosterlist[0]->GetComponent<MosterScript>()->mosterattribute;
  const AttrList& big = waves().mosterlist[1]->GetComponent<MosterScript>()->mosterattribute;
  EXPECT_EQ(weak[0], 10);  // 7 x 150 % = 10.5
  // Entry 12 is the current health and must match the scaled maximum in entry 0, or the enemy
  // would enter the field already hurt or overfull.
  EXPECT_EQ(weak[12], 10);
  EXPECT_EQ(big[0], 300);
  EXPECT_EQ(big[1], 30);
  EXPECT_EQ(big[2], 5);  // armour at 100 %
  EXPECT_EQ(big[12], 300);
  EXPECT_EQ(waves().mosterlist[1]->GetComponent<MosterScript>()->mostername, "大兵");
}

TEST_F(SmallLevel, EnemiesEscapeAtTheRoadEndAndTheLastRoundWins) {
  Launch();
  // No card is taken, so no tower stands in the way and each enemy reaches the road's end.
  for (int round = 1; round <= 2; ++round) {
    waves().NextRound();
    waves().StartOutMoster();
    PlayUntilRoundOver();
    EXPECT_TRUE(waves().mosterlist.empty()) << round;
  }
  auto ends = fx->scene().FindObjectsOfType<RoadEnd>();
  ASSERT_EQ(ends.size(), 1u);
  // Five enemies from round 1 and two from round 2.
  EXPECT_EQ(ends[0]->nownum, 7);
  EXPECT_EQ(ends[0]->fleenum->text(), "剩余：7");
  EXPECT_EQ(waves().outcome, 1);
  EXPECT_TRUE(fx->game().win->gameObject().activeSelf());
  // Winning shows the result screen but does not end the level: the started flag stays up.
  EXPECT_TRUE(GameData::GetInstance().gameisstart);
}

TEST_F(SmallLevel, RoundEndsWhenTheLastEnemyLeavesBeforeTheSpawningCloses) {
  // One enemy in each of two rounds, so the first to appear is also the last of its round.
  files.waves = "head\nlevel1,1,1";
  Launch();
  waves().NextRound();
  waves().StartOutMoster();
  while (waves().mosterlist.empty()) fx->Frames(1);
  // Gone in the frame it came, before the spawning has seen it was the last.
  waves().mosterlist[0]->GetComponent<MosterScript>()->MosterDeath();
  // The death alone does not end the round while the spawning is still open; the next frame closes
  // it and must then notice that the field is already empty.
  EXPECT_TRUE(waves().isoutmoster);
  fx->Frames(1);
  EXPECT_FALSE(waves().isoutmoster);
  EXPECT_TRUE(RoundOver());
}

// Tests both sides of the price of 10: 9 is refused and left untouched, 10 is accepted and leaves
// 0. Launch() would not do here, as it fills the stamina and expects success.
TEST_F(SmallLevel, ShortStaminaRefusesTheLaunch) {
  WriteLevelFiles(dir, files);
  fx = std::make_unique<GameFixture>(dir.path().string());
  fx->Start();
  MoneyData& money = MoneyData::GetInstance();
  money.SetPowerNum(9);
  // Stamina grows with the time since this stamp; setting it to now keeps the 9 from regenerating
  // to 10.
  money.SetPowerTime(fx->context().clock().Now().ToString());
  EXPECT_FALSE(fx->game().manage->StartMap());
  EXPECT_EQ(money.GetPowerNum(), 9);
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  money.SetPowerNum(10);
  EXPECT_TRUE(fx->game().manage->StartMap());
  EXPECT_EQ(money.GetPowerNum(), 0);
}

// One way to break the level files. The lambdas capture nothing, so they convert to the plain
// function pointer.
struct BadLaunch {
  const char* what;
  void (*spoil)(LevelFiles&);
};
// GoogleTest finds this by argument type and prints the label instead of the struct's raw bytes.
void PrintTo(const BadLaunch& c, std::ostream* os) { *os << c.what; }

// SmallLevel already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedLaunch : public SmallLevel, public ::testing::WithParamInterface<BadLaunch> {};

TEST_P(RefusedLaunch, SpendsNothingAndBuildsNothing) {
  GetParam().spoil(files);
  WriteLevelFiles(dir, files);
  fx = std::make_unique<GameFixture>(dir.path().string());
  fx->Start();
  fx->FillStamina();
  // The game itself starts on the faulty files; the error comes from StartMap, before the stamina
  // is taken or a tile is made.
  EXPECT_THROW(fx->game().manage->StartMap(), DataError);
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 50);
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  EXPECT_EQ(fx->scene().Find("map/Grounds")->childCount(), 0u);
}

// Each case replaces one file and leaves the others valid. The last one has a correct first round
// and only two percentages in the second, so the check must cover the later rounds at launch, not
// when they are reached.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedLaunch,
    ::testing::Values(BadLaunch{"no leader tile", [](LevelFiles& f) { f.map = "head,0,1,2\nr0,1,3,2\nr1,5,5,4"; }},
                      BadLaunch{"a level line with only its label", [](LevelFiles& f) { f.waves = "head\n第1关"; }},
                      BadLaunch{"an enemy without a character row", [](LevelFiles& f) { f.waves = "head\nl1,1|8"; }},
                      BadLaunch{"a played round without four percentages",
                                [](LevelFiles& f) { f.scaling = "head\nl1,100|100|100|100,100|100"; }}));

// Fields past the level's last round are read and not used, whatever their length.
TEST_F(SmallLevel, ScalingFieldsPastTheLastRoundDoNotStopTheLaunch) {
  // Adds a third and a fourth round field to a two-round level. Neither has four percentages,
  // which would refuse the launch if the round were played.
  files.scaling += ",100,7|7";
  Launch();
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 40);
  EXPECT_EQ(waves().maxround, 2);
  for (int round = 1; round <= 2; ++round) {
    waves().NextRound();
    waves().StartOutMoster();
    PlayUntilRoundOver();
  }
  EXPECT_EQ(waves().outcome, 1);
}

// A relaunch while a deal is on offer takes the deal away: the old cards cannot be taken.
TEST_F(SmallLevel, ARelaunchClosesAnOpenDraft) {
  Launch();
  waves().NextRound();
  fx->Frames(30);
  CardSelection& draft = *fx->game().cards;
  ASSERT_TRUE(draft.showinter->activeSelf());
  ASSERT_TRUE(fx->game().manage->StartMap());
  fx->Frames(1);
  EXPECT_FALSE(draft.showinter->activeSelf());
  EXPECT_EQ(draft.cardlistinter->childCount(), 0u);
  waves().NextRound();
  fx->Frames(30);
  draft.ChooseCard(0);
  EXPECT_GE(fx->game().towers->nowleadercor, 0);
  // The first card of the new deal lands on the leader's tile, 101, so the draft works again after
  // the relaunch.
  EXPECT_TRUE(fx->game().towers->hastower(1, 1));
}

TEST_F(SmallLevel, RelaunchReplacesTheLevelAndStartsBeforeRoundOne) {
  Launch();
  waves().NextRound();
  waves().StartOutMoster();
  // 100 frames are about 1.67 s, enough for the spawns at 0.8 s and 1.6 s, so the relaunch has
  // live enemies to clear.
  fx->Frames(100);
  ASSERT_FALSE(waves().mosterlist.empty());
  fx->game().canvasUi->AgainLevel();
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  fx->game().manage->initMap();
  fx->Frames(1);
  EXPECT_EQ(waves().nowroundnum, 0);
  EXPECT_TRUE(waves().mosterlist.empty());
  EXPECT_TRUE(waves().choosecardbtn->activeSelf());
  // The twelve tiles of the new level, none of the old one or its enemies.
  EXPECT_EQ(fx->scene().Find("map/Grounds")->childCount(), 12u);
}

// Every shipped level must pass the checks and launch with a route for every start and end.
TEST(ShippedData, EveryLevelLaunches) {
  GameFixture fx(SANGUO_TEST_DATA_DIR);
  fx.Start();
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    // The stored level number selects what both ReadLevel and initMap load. All ten run in the
    // same game, each replacing the one before.
    PlayerData::GetInstance().SetNowLevel(level);
    ASSERT_NO_THROW(ReadLevel());
    fx.game().manage->initMap();
    fx.Frames(1);
    // A start and end without a route between them is collected here instead of stopping the
    // launch, so it has to be checked separately.
    EXPECT_TRUE(AStar::GetInstance().missingpairs.empty());
    EXPECT_GE(fx.game().waves->maxround, 6);
    EXPECT_LE(fx.game().waves->maxround, 20);
  }
}

TEST(ShippedData, LevelOnePlaysItsFirstRoundToTheEnd) {
  GameFixture fx(SANGUO_TEST_DATA_DIR, 3);
  fx.Start();
  MoneyData::GetInstance().ReshPower();
  ASSERT_TRUE(fx.game().manage->StartMap());
  CreatMoster& waves = *fx.game().waves;
  waves.NextRound();
  waves.StartOutMoster();
  const int expected = waves.roundmosternum[0];
  int frames = 0;
  // The field can be empty between two spawns, so an empty list ends the round only once the
  // spawning has closed.
  while ((waves.isoutmoster || !waves.mosterlist.empty()) && frames < 60 * 120) {
    fx.Frames(1);
    ++frames;
  }
  EXPECT_FALSE(waves.isoutmoster);
  EXPECT_TRUE(waves.mosterlist.empty());
  int escaped = 0;
  // A level may have several road ends, so their counts are summed. With no tower built, the sum
  // must equal the number spawned.
  for (RoadEnd* end : fx.scene().FindObjectsOfType<RoadEnd>()) escaped += end->nownum;
  EXPECT_EQ(escaped, expected);
  EXPECT_TRUE(waves.choosecardbtn->activeSelf());
}

TEST_F(SmallLevel, MapCellsAndSizesFollowTheFile) {
  // A trailing line break, a build tile with a note, an empty cell and a "0" cell.
  files.map = "head,0,1,2,3,4,5,6,7\nr0,1,3,3,3,3,3,3,2\nr1,5:要冲,6,4,,0,4,4,4\nr2,4,4,4,4,4,4,4,5\n";
  Launch();
  // X counts rows and Y counts columns here; the header line and the row labels are not part of
  // either.
  EXPECT_EQ(NodeManager::GetInstance().GetMaxX(), 4);  // three rows and the empty last line
  EXPECT_EQ(NodeManager::GetInstance().GetMaxY(), 8);
  EXPECT_EQ(fx->game().towers->hastower.Rows(), 4);
  EXPECT_FLOAT_EQ(MapData::GetInstance().maxrow, 4);
  EXPECT_TRUE(NodeManager::GetInstance().IsWalkable(1, 3));   // empty cell
  EXPECT_TRUE(NodeManager::GetInstance().IsWalkable(1, 4));   // "0"
  EXPECT_FALSE(NodeManager::GetInstance().IsWalkable(1, 0));  // "5:要冲" is a build tile
  GameObject* tile = fx->scene().Find("map/Grounds/207");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->localPosition(), (Vec3{7, 0, -2}));
  EXPECT_TRUE(fx->game().towers->walllist(1, 0));
  // The empty cell and the "0" cell get no tile, although enemies may walk there.
  EXPECT_EQ(fx->scene().Find("map/Grounds/103"), nullptr);
  EXPECT_EQ(fx->scene().Find("map/Grounds/104"), nullptr);
}

// The opening bonus counts fight time only while it is active, and that clock is set back to 0
// when a round's spawning ends.
TEST_F(SmallLevel, OpeningBonusTimeline) {
  files.waves = "head\nlevel1,1|1|1|1|1|1|1|1|1|1,1";  // spawning lasts 8 s
  files.map = "head,0,1,2,3,4,5,6,7,8,9,10,11\nr0,1,3,3,3,3,3,3,3,3,3,3,2\nr1,5,6,4,4,4,4,4,4,4,4,4,4";
  files.scaling = "head\nlevel1,100|100|100|100,100|100|100|100";
  Launch();
  const float dt = 1.0f / 60.0f;
  // A 5 s bonus ends before the spawning does. A 10 s bonus has run 8 s when the clock returns to
  // 0, then needs 10 s more: 8 + 10 = 18.
  struct Case {
    float bonus, endsAfter;
  } cases[] = {{5, 5}, {10, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    // The first case has no earlier round to wait for.
    if (waves().nowroundnum > 0) fx->Frames(60 * 30);  // let the last round's enemies go
    fx->game().manage->initMap();
    fx->Frames(1);
    waves().NextRound();
    waves().StartOutMoster();
    waves().fighttime = 0;
    waves().hastaoqian = true;  // as combo 109 would start it
    waves().taoqiantime = c.bonus;
    int frames = 0;
    while (waves().hastaoqian && frames < 60 * 40) {
      fx->Frames(1, dt);
      ++frames;
    }
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(frames * dt, c.endsAfter, 0.05f);
  }
  // After the 10 s bonus the clock holds just over 10, so the next round's bonus ends at once.
  EXPECT_GT(waves().fighttime, 10.0f);
  fx->Frames(60 * 30);
  waves().NextRound();
  waves().StartOutMoster();
  waves().hastaoqian = true;
  waves().taoqiantime = 10;
  fx->Frames(1, dt);
  EXPECT_FALSE(waves().hastaoqian);
}

TEST_F(SmallLevel, TheHandGuidesTheFirstThreeLevelsUntilTheFirstRound) {
  Launch();
  CreatMoster& w = waves();
  Guide& guide = *fx->game().guide;
  EXPECT_TRUE(guide.gameObject().activeSelf());
  EXPECT_EQ(guide.nowguid, 1);
  fx->Frames(300);
  w.NextRound();
  EXPECT_FALSE(guide.gameObject().activeSelf()) << "the round started: the hand goes at once";
  // Level 3 is the last one with the hand and 4 the first without it. StartRound is called
  // directly, so no relaunch is needed between them.
  for (int level : {3, 4}) {
    PlayerData::GetInstance().SetNowLevel(level);
    w.StartRound();
    EXPECT_EQ(guide.gameObject().activeSelf(), level == 3) << "level " << level;
    // Hidden again by hand, so that level 4 does not inherit the hand shown for level 3.
    guide.gameObject().SetActive(false);
  }
}

// Turning the window on its side mid-level: the canvas keeps the whole battle screen in view
// without scaling its panels twice, and the camera is framed again within the new limits.
TEST(ShippedData, AResizeFitsTheCanvasAndFramesTheMapAnew) {
  GameFixture fx(SANGUO_TEST_DATA_DIR);
  fx.Start(540, 960);
  MoneyData::GetInstance().ReshPower();
  ASSERT_TRUE(fx.game().manage->StartMap());
  fx.game().Resize(1920, 1080);
  const Canvas& canvas = *fx.game().canvas;
  // The tighter side sets the scale: 1080 / 1920 = 0.5625 by height, which leaves the canvas 1080
  // / 0.5625 = 1920 units high.
  EXPECT_NEAR(canvas.scaleFactor(), 1080 / 1920.0f, 1e-4f);
  EXPECT_GE(canvas.size().y, 1920 - 1e-2f);
  EXPECT_FLOAT_EQ(fx.scene().Find("Canvas/battle")->localScale().y, 1);
  const MapData& framing = MapData::GetInstance();
  const Camera& camera = *fx.game().camera;
  const Vec3 at = camera.position;
  // The camera sees the band between the battle screen's bars.
  EXPECT_EQ(camera.pixelWidth(), 1920);
  // The bar heights are canvas units, turned into pixels by the same 0.5625 and rounded to whole
  // ones.
  EXPECT_EQ(camera.pixelY(), std::lround(kBottomBarsHeight * 1080 / 1920));
  EXPECT_EQ(camera.pixelHeight(), std::lround(1080 - (kTopBarHeight + kBottomBarsHeight) * 1080 / 1920));
  // The visible depth follows the shape of the band between the bars, its height over the width of
  // 1920, not that of the whole window.
  EXPECT_NEAR(framing.noworthsizez, framing.addzpez * framing.noworthsize * camera.pixelHeight() / 1920, 1e-4f);
  EXPECT_LE(at.x, framing.right + 1e-4f);
  // When the view is deeper than the map the two limits cross and no position satisfies both, so
  // the camera rests at the centre.
  if (framing.up < framing.down)
    EXPECT_FLOAT_EQ(at.z, framing.centerz);
  else
    EXPECT_TRUE(at.z <= framing.up + 1e-4f && at.z >= framing.down - 1e-4f) << at.z;
}
