/*
 * Drives the battle board with simulated mouse, finger and wheel input and checks what gets
 * selected, panned, zoomed or built. An input event is queued through input() and takes effect
 * when a frame runs, so the helpers run frames between events; two events without a frame between
 * them reach the game together, which some tests do on purpose. Cells are given as row and column,
 * and in the world the column is x and the row is minus z. The later tests call the tower
 * functions directly and use taps just to set the selection those functions work on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "engine/physics.h"
#include "screens/card_selection.h"
#include "support/battle_level.h"
#include "world/creat_moster.h"
#include "world/map_data.h"

namespace {

struct BattleInput : BattleLevel {
  // Null for a cell that holds no build tile, so Marked, which follows the pointer, may be asked
  // only about build tiles.
  GameObject* TileAt(int row, int col) { return towers().walllist(row, col).get(); }
  bool Marked(int row, int col) { return TileAt(row, col)->GetComponent<TowerScript>()->ischooseinter->activeSelf(); }
  bool Selected(int row, int col) { return towers().nowchooserow == row && towers().nowchoosecol == col; }
  int MarkedTiles() {
    int n = 0;
    for (int r = 0; r < towers().walllist.Rows(); ++r)
      for (int c = 0; c < towers().walllist.Cols(); ++c)
        if (TileAt(r, c) && Marked(r, c)) ++n;
    return n;
  }
  // Zoomed in to the smallest size, the camera's x may move between 2 and 9.
  void ZoomIn() {
    // A change far past the limit is clamped, so this lands on the smallest size whatever the
    // board's framing was. The camera then stands midway between its limits, with 3.5 units to pan
    // either way.
    MapData::GetInstance().ResetCameraSize(-100);
    ASSERT_FLOAT_EQ(camera().orthographicSize, 6);
    ASSERT_FLOAT_EQ(camera().position.x, 5.5f);
  }
  // Down at `from`, one frame at each of `moves`, up where the last move ended.
  void Press(Vec2 from, std::initializer_list<Vec2> moves) {
    // The press gets a frame of its own, as does each move, so the game sees every position in
    // turn and not just the last.
    input().PointerDown(from);
    fx->Frames(1);
    Vec2 at = from;
    for (Vec2 m : moves) {
      at = m;
      input().PointerMove(at);
      fx->Frames(1);
    }
    input().PointerUp(at);
    fx->Frames(1);
  }
};

}  // namespace

TEST_F(BattleInput, TapsOutsideTheGridOrOffTheBuildTilesSelectNothing) {
  const int cells[][2] = {{4, 0}, {3, 5}, {2, 3}, {0, 4}, {1, -1}, {6, 2}, {1, 12}};
  for (const auto& cell : cells) {
    TapCell(cell[0], cell[1]);
    EXPECT_FALSE(towers().HasChoose()) << cell[0] << "," << cell[1];
  }
  EXPECT_EQ(MarkedTiles(), 0);
}

TEST_F(BattleInput, ATapSelectsABuildTileAndASecondTapOnItDeselects) {
  TapCell(1, 4);
  EXPECT_TRUE(Selected(1, 4));
  EXPECT_TRUE(Marked(1, 4));
  // A single tap leaves its point behind, for the next tap to be measured against.
  EXPECT_EQ(towers().lastclick, CellPoint(1, 4));
  TapCell(1, 4);
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_FALSE(Marked(1, 4));
  // The second tap ended where the first did: a double tap, so the next tap starts afresh.
  EXPECT_EQ(towers().lastclick, (Vec2{}));
}

TEST_F(BattleInput, ATapOffTheBuildTilesDeselectsTheSelectedTile) {
  TapCell(2, 2);
  ASSERT_TRUE(Selected(2, 2));
  TapCell(3, 6);
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_EQ(MarkedTiles(), 0);
}

TEST_F(BattleInput, TwoTapsFiftyPixelsApartOnNeighbourTilesAreADoubleTapOnTheSecond) {
  const Vec2 edge = Screen({3.5f, 0, -1});  // between columns 3 and 4 of row 1
  // The taps land 25 pixels either side of the border: 50 pixels apart, yet on different tiles.
  // Closeness on the screen decides what a double tap is, not the tile.
  Tap(edge - Vec2{25, 0});
  ASSERT_TRUE(Selected(1, 3));
  Tap(edge + Vec2{25, 0});
  EXPECT_TRUE(Selected(1, 4));
  EXPECT_FALSE(Marked(1, 3));
  EXPECT_TRUE(Marked(1, 4));
  // A cleared point shows that the pair was taken as a double tap; after two single taps it would
  // hold the second one's position.
  EXPECT_EQ(towers().lastclick, (Vec2{}));
  // 150 pixels apart is two single taps.
  Tap(CellPoint(1, 6));
  Tap(CellPoint(1, 6) + Vec2{150, 0});
  EXPECT_EQ(towers().lastclick, (CellPoint(1, 6) + Vec2{150, 0}));
}

TEST_F(BattleInput, APressThatStaysWithinTwentyPixelsIsATapAndDoesNotPan) {
  ZoomIn();
  const Vec2 at = CellPoint(1, 4);
  // The distance counts from where the press began: 12, 20 and 20 pixels. The last move is about
  // 28 pixels from the one before it, so measuring from move to move would make it a pan. Exactly
  // 20 still counts as a tap.
  Press(at, {at + Vec2{12, 0}, at + Vec2{20, 0}, at + Vec2{0, -20}});
  EXPECT_FLOAT_EQ(camera().position.x, 5.5f);
  EXPECT_TRUE(Selected(1, 4));
  EXPECT_EQ(towers().actiontype, 0);
}

TEST_F(BattleInput, ADragPansAgainstTheFingerAndIsNoTap) {
  ZoomIn();
  const Vec2 at = CellPoint(1, 4);
  input().PointerDown(at);
  fx->Frames(1);
  input().PointerMove(at + Vec2{25, 0});
  fx->Frames(1);
  // 25 pixels to the right move the camera 0.125 to the left, or 0.005 units a pixel at this size.
  EXPECT_NEAR(camera().position.x, 5.5f - 0.125f, 1e-5f);
  EXPECT_EQ(towers().actiontype, 1);
  // The next step counts from where the last one ended: 10 more pixels stay put, 25 pan again.
  input().PointerMove(at + Vec2{35, 0});
  fx->Frames(1);
  EXPECT_NEAR(camera().position.x, 5.375f, 1e-5f);
  // The 10 pixel move did not shift the reference, which is still at 25, so this step is 50 - 25 =
  // 25 pixels. Counted from 35 it would be 15 and would not pan.
  input().PointerMove(at + Vec2{50, 0});
  fx->Frames(1);
  EXPECT_NEAR(camera().position.x, 5.25f, 1e-5f);
  input().PointerUp(at + Vec2{50, 0});
  fx->Frames(1);
  EXPECT_FALSE(towers().HasChoose());
  // Lifting the finger clears the action and the press point, so the next press starts from
  // nothing.
  EXPECT_EQ(towers().actiontype, 0);
  EXPECT_EQ(towers().clickdowpoint, (Vec2{}));
}

TEST_F(BattleInput, ThePanStaysInsideTheLimits) {
  ZoomIn();
  const Vec2 at = CellPoint(1, 4);
  Press(at, {at + Vec2{-2000, 0}});
  // At 0.005 units a pixel, 2000 pixels would carry the camera 10 units, to 15.5; the limit stops
  // it.
  EXPECT_FLOAT_EQ(camera().position.x, MapData::GetInstance().right);
}

TEST_F(BattleInput, TheInterfaceBandsAtTheBottomAndTopNeitherPanNorZoom) {
  ZoomIn();
  struct Band {
    float height;
    bool pans;
  };
  // Heights are fractions of a screen 1920 pixels high. The pairs 0.16 and 0.18, and 0.82 and
  // 0.84, close in on the two edges of the board's area from both sides.
  const Band bands[] = {{0.05f, false}, {0.16f, false}, {0.18f, true}, {0.5f, true}, {0.82f, true}, {0.84f, false}};
  for (const Band& band : bands) {
    // Read anew for each band, because the bands that pan have moved the camera. Three pans of
    // 0.125 leave it at 5.125, far from the limit at 2 that could hide one.
    const float x0 = camera().position.x;
    const Vec2 at{400, band.height * 1920};
    Press(at, {at + Vec2{25, 0}});
    EXPECT_EQ(camera().position.x != x0, band.pans) << band.height;
  }
  // Fingers closing in the bottom band would zoom out anywhere else.
  input().TouchDown(0, {100, 100});
  input().TouchDown(1, {900, 100});
  fx->Frames(1);
  // The gap goes from 800 to 600, 400 and 200 pixels. The first move of a pinch only sets its
  // reference, so it takes more than one to show a zoom, and from the smallest size closing
  // fingers have room to change it.
  for (float inset : {100.0f, 200.0f, 300.0f}) {
    input().TouchMove(0, {100 + inset, 100});
    input().TouchMove(1, {900 - inset, 100});
    fx->Frames(1);
  }
  EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
}

TEST_F(BattleInput, NothingAnswersWhileTheDraftIsOpenPlayIsPausedOrNoLevelIsLive) {
  ZoomIn();
  GameData& flags = GameData::GetInstance();
  struct Block {
    bool GameData::*flag;
    bool value;
  };
  const Block blocks[] = {
      {&GameData::gamechoosecard, true}, {&GameData::gameisstop, true}, {&GameData::gameisstart, false}};
  // Each flag is set to its blocking value alone and then put back to the opposite, which is its
  // value in live play, so a failure points at one flag.
  for (const Block& block : blocks) {
    flags.*block.flag = block.value;
    TapCell(1, 4);
    const Vec2 at = CellPoint(1, 6);
    Press(at, {at + Vec2{25, 0}});
    EXPECT_FALSE(towers().HasChoose());
    EXPECT_FLOAT_EQ(camera().position.x, 5.5f);
    flags.*block.flag = !block.value;
  }
  // With the flags restored the same tap works, so it was the flags that held it back. It also
  // shows that the blocked taps left nothing behind to turn this one into a double tap.
  TapCell(1, 4);
  EXPECT_TRUE(Selected(1, 4));
}

TEST_F(BattleInput, APinchZoomsByTheChangeSinceItsFirstMoveAndIsNeverATap) {
  const Vec2 c = CellPoint(1, 4);
  const float size0 = camera().orthographicSize;  // as the board was framed
  auto fingers = [&](float distance, bool down) {
    const Vec2 half{distance / 2, 0};
    if (down) {
      input().TouchDown(0, c - half);
      input().TouchDown(1, c + half);
    } else {
      input().TouchMove(0, c - half);
      input().TouchMove(1, c + half);
    }
    fx->Frames(1);
  };
  fingers(200, true);
  EXPECT_EQ(towers().actiontype, 2);
  // The distance at touch-down does not count: the first move, to 300, sets the reference and
  // leaves the size alone.
  fingers(300, false);  // the reference positions
  EXPECT_FLOAT_EQ(camera().orthographicSize, size0);
  fingers(360, false);
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.1f, 1e-4f);
  fx->Frames(1);  // held still: no change
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.1f, 1e-4f);
  // Every moving frame adds its whole change since the reference at 300, at 600 pixels a unit: 60
  // pixels gave 0.1, and now 120 give 0.2 more, 0.3 in all. Measured from the frame before, the
  // total would be 0.2.
  fingers(420, false);
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.3f, 1e-4f);
  input().TouchUp(1, c + Vec2{210, 0});
  fx->Frames(1);
  // One finger still down keeps the pinch alive, so the remaining finger can neither pan nor tap.
  EXPECT_EQ(towers().actiontype, 2);
  input().TouchUp(0, c - Vec2{210, 0});
  fx->Frames(1);
  EXPECT_EQ(towers().actiontype, 0);
  EXPECT_EQ(towers().oldPos1, (Vec2{}));
  EXPECT_FALSE(towers().HasChoose());
  // Fingers closing grow the size again, up to the largest.
  fingers(6000, true);
  fingers(5980, false);
  // From the reference at 5980 the gap closes by 5960 pixels, almost 10 units of size, which the
  // upper limit cuts off.
  fingers(20, false);
  EXPECT_FLOAT_EQ(camera().orthographicSize, MapData::GetInstance().maxsize);
}

// The mouse wheel zooms like a pinch of 300 pixels a step (half a unit of size), about the pointer,
// where and when a pinch would: not over the interface, not while the draft is open or play is
// paused. Many steps out at once (a fast spin) zoom out all the way, never back in.
TEST_F(BattleInput, TheWheelZoomsWhereAndWhenAPinchWould) {
  const float size0 = camera().orthographicSize;  // the whole board in view
  const float largest = MapData::GetInstance().maxsize;
  // Leaves room above the framed size, so that reaching the largest one below is a real change.
  ASSERT_LT(size0 + 1, largest);
  const Vec2 board = CellPoint(1, 4);
  fx->game().ZoomByWheel(board, 2);
  EXPECT_NEAR(camera().orthographicSize, size0 - 1, 1e-4f);
  fx->game().ZoomByWheel(board, -1);
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.5f, 1e-4f);
  fx->game().ZoomByWheel(board, 6);
  // Twenty steps out are 10 units in one call, enough to run into the limit, where the size must
  // stop.
  fx->game().ZoomByWheel(board, -20);
  EXPECT_FLOAT_EQ(camera().orthographicSize, largest);
  // The steps here and below zoom in, away from the limit; a step out would change nothing at the
  // largest size even if it were accepted.
  fx->game().ZoomByWheel({400, 0.05f * 1920}, 2);  // on the bottom band
  EXPECT_FLOAT_EQ(camera().orthographicSize, largest);
  GameData& flags = GameData::GetInstance();
  for (bool GameData::*held : {&GameData::gamechoosecard, &GameData::gameisstop}) {
    flags.*held = true;
    fx->game().ZoomByWheel(board, 2);
    EXPECT_FLOAT_EQ(camera().orthographicSize, largest);
    flags.*held = false;
  }
}

TEST_F(BattleInput, APinchReleasedWithBothFingersAtOnceSwallowsTheNextTap) {
  const Vec2 c = CellPoint(1, 4);
  input().TouchDown(0, c - Vec2{100, 0});
  input().TouchDown(1, c + Vec2{100, 0});
  fx->Frames(1);
  input().TouchUp(0, c - Vec2{100, 0});
  input().TouchUp(1, c + Vec2{100, 0});
  fx->Frames(1);
  // No frame saw a single finger left, so the pinch state outlives the release. The next tap is
  // spent on clearing it, and the one after that selects again.
  EXPECT_EQ(towers().actiontype, 2);
  TapCell(1, 4);
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_EQ(towers().actiontype, 0);
  TapCell(1, 4);
  // Because the swallowed tap was not remembered, this one counts as a first tap and not as the
  // second half of a double tap.
  EXPECT_TRUE(Selected(1, 4));
  // Two fingers down and up within one frame are no tap either.
  input().TouchDown(0, CellPoint(1, 6));
  input().TouchDown(1, CellPoint(1, 7));
  input().TouchUp(0, CellPoint(1, 6));
  input().TouchUp(1, CellPoint(1, 7));
  fx->Frames(1);
  EXPECT_TRUE(Selected(1, 4));
}

TEST_F(BattleInput, ATapOnAnEnemyDeselectsTheTileAndChoosesTheEnemy) {
  // A tower beside the road, whose range volume the pick must see through as it does the enemy's.
  TapCell(1, 2);
  towers().BuildTower(1001);
  TapCell(1, 4);
  ASSERT_TRUE(Selected(1, 4));
  CreatMoster& waves = *fx->game().waves;
  // NextRound also opens the card draft, which blocks the board, so both its flag and its panels
  // have to go before the press.
  waves.NextRound();
  // The draft put away by hand: its panel would take the press.
  GameData::GetInstance().gamechoosecard = false;
  fx->game().cards->showinter->SetActive(false);
  fx->game().cards->bginter->SetActive(false);
  waves.StartOutMoster();
  while (waves.mosterlist.empty() || waves.mosterlist[0]->localPosition().x < 2) fx->Frames(1);
  GameObject& enemy = *waves.mosterlist[0];
  ASSERT_GT(enemy.GetComponent<Collider>()->radius(), 0);
  const Vec3 apart = enemy.position() - TileAt(1, 2)->position();
  // Makes sure that the enemy stands inside the tower's range volume, measured on the ground
  // plane; otherwise the press would not have to pass through it.
  ASSERT_LT(std::hypot(apart.x, apart.z), TileAt(1, 2)->GetComponent<Collider>()->radius());
  const Vec2 at = Screen(enemy.position());
  input().PointerDown(at);
  fx->Frames(1);
  // The choice is made when the finger goes down, before any release.
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_FALSE(Marked(1, 4));
  EXPECT_EQ(towers().nowchoosemoster.get(), &enemy);
  input().PointerUp(at);
  fx->Frames(1);
  // The next press anywhere lets the enemy go.
  enemy.GetComponent<MosterScript>()->SetChoose(true);
  TapCell(4, 4);
  EXPECT_FALSE(enemy.GetComponent<MosterScript>()->ischooseinter->activeSelf());
}

TEST_F(BattleInput, TheLeaderIsBuiltOnTheLeaderTileAndClearsTheSelection) {
  TapCell(1, 4);
  // The leader ignores the selected cell: it goes to its own tile at 2,1, and 1,4 stays empty
  // though it was selected.
  towers().BuildLeaderTower(1001);
  GameObject* leader = TileAt(2, 1);
  EXPECT_TRUE(towers().hastower(2, 1));
  EXPECT_TRUE(DamageData::GetInstance().HasTower(*leader));
  EXPECT_EQ(towers().nowleadernum, 1001);
  EXPECT_EQ(towers().GetLeaderTower(), 1001);
  EXPECT_EQ(leader->GetComponent<TowerScript>()->nowpeopletower, 1001);
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_FALSE(towers().hastower(1, 4));
}

TEST_F(BattleInput, BuildTowerNeedsASelectionAndClearsIt) {
  // With nothing selected the call must leave both records untouched, the grid of built cells and
  // the list of towers.
  towers().BuildTower(1002);
  EXPECT_TRUE(DamageData::GetInstance().towerlist.empty());
  for (int r = 0; r < towers().hastower.Rows(); ++r)
    for (int c = 0; c < towers().hastower.Cols(); ++c) EXPECT_FALSE(towers().hastower(r, c));
  TapCell(1, 7);
  towers().BuildTower(1002);
  EXPECT_TRUE(towers().hastower(1, 7));
  EXPECT_TRUE(DamageData::GetInstance().HasTower(*TileAt(1, 7)));
  EXPECT_EQ(TileAt(1, 7)->GetComponent<TowerScript>()->nowpeopletower, 1002);
  EXPECT_FALSE(TileAt(1, 7)->GetComponent<TowerScript>()->isleader);
  EXPECT_FALSE(towers().HasChoose());
  EXPECT_EQ(towers().nowleadernum, 0);
}

TEST_F(BattleInput, DelTowerTakesTheSelectedTowerOffEveryListAndKeepsTheSelection) {
  TapCell(1, 7);
  towers().BuildTower(1002);
  TapCell(1, 2);
  towers().BuildTower(1001);
  // BuildTower cleared the selection, so the tile has to be selected again for DelTower to know
  // its target.
  TapCell(1, 7);
  GameObject& tile = *TileAt(1, 7);
  // Puts the tower on the list of the dead as well, so its removal from there can be seen. The
  // tower at 1,2 shows that the others are left alone.
  towers().AddDeatList(tile);
  towers().DelTower();
  EXPECT_FALSE(towers().hastower(1, 7));
  EXPECT_FALSE(DamageData::GetInstance().HasTower(tile));
  EXPECT_TRUE(towers().GetDeathList().empty());
  // The tile itself stays on the board; 0 means that no one stands on it.
  EXPECT_EQ(tile.GetComponent<TowerScript>()->nowpeopletower, 0);
  EXPECT_TRUE(Selected(1, 7));
  EXPECT_TRUE(towers().hastower(1, 2));
  EXPECT_TRUE(DamageData::GetInstance().HasTower(*TileAt(1, 2)));
}

TEST_F(BattleInput, TheSkillOfADoubleTapBelongsToTheBuiltTowerUnderIt) {
  TapCell(1, 7);
  towers().BuildTower(1002);
  // World positions, read as column x and row -z: 7,0,-1 is row 1, column 7. A build tile without
  // a tower, a cell that is no build tile and a point off the board all give null.
  const Vec3 built{7, 0, -1}, empty{6, 0, -1}, wall{5, 0, -3}, outside{20, 0, -1};
  EXPECT_EQ(towers().ClickSkill(built), TileAt(1, 7));
  EXPECT_EQ(towers().ClickSkill(empty), nullptr);
  EXPECT_EQ(towers().ClickSkill(wall), nullptr);
  EXPECT_EQ(towers().ClickSkill(outside), nullptr);
}
