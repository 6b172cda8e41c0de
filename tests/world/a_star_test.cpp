/*
 * Pins down the route search on small hand-drawn maps, then compares it with a plain reference
 * search on random ones. A map goes into the shared NodeManager grid first, and AStar searches
 * that grid, so LoadMap or SetMap must come before any search. Cells are ids of row * 100 +
 * column, and a route lists them from the goal back to the start. SetPath stores a route for every
 * pair of start and end, outpoint selects one of them, and GetPath and GetStartVec read the
 * selected one. The tests also check the lists and grids a search leaves behind, not just its
 * route.
 */
#include "world/a_star.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/context.h"
#include "world/node_manager.h"
#include "world/route_reference.h"

namespace {

using Path = std::vector<int>;

class AStarTest : public ::testing::Test {
 protected:
  // One string per row; '#' is a cell enemies cannot walk on.
  void LoadMap(const std::vector<std::string>& rows) {
    NodeManager& grid = NodeManager::GetInstance();
    // SetMap takes each count plus one: a three by three map passes 4 and 4, and a search then
    // reports xmax and ymax as 3.
    grid.SetMap(static_cast<int>(rows.size()) + 1, static_cast<int>(rows[0].size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
        if (rows[r][c] == '#') grid.SetObstacle(r, c);
      }
    }
  }

  Context context;
  // Declared before astar so that the context is already in scope when the instance is fetched.
  ContextScope scope{context};
  AStar& astar = AStar::GetInstance();
};

TEST_F(AStarTest, OpenThreeByThreeGoesRightThenDownThenRight) {
  LoadMap({"...", "...", "..."});
  EXPECT_EQ(astar.FindPath(0, 202), (Path{202, 201, 101, 1, 0}));
  EXPECT_TRUE(astar.hasRoad);
  EXPECT_EQ(astar.xmax, 3);
  EXPECT_EQ(astar.ymax, 3);
  // The centre was reached from the left first but keeps the cell expanded after that.
  EXPECT_EQ(astar.parent(1, 1), 1);
  EXPECT_EQ(astar.nodeTotalCost(1, 1), 2);
  EXPECT_EQ(astar.parent(0, 0), -1);
  // Cells appear in the order they were expanded. The goal is in neither list, and 201, the cell
  // before it on the route, is still open when the search ends.
  EXPECT_EQ(astar.closeQueue, (Path{0, 100, 1, 200, 101, 2}));
  EXPECT_EQ(astar.openQueue, (Path{201, 102}));
}

TEST_F(AStarTest, StartBesideGoalGivesGoalThenStart) {
  LoadMap({"...", "...", "..."});
  // The goals are the cells above, below, left and right of the centre, 101.
  for (int goal : {1, 201, 100, 102}) EXPECT_EQ(astar.FindPath(101, goal), (Path{goal, 101})) << goal;
}

TEST_F(AStarTest, NoPathBetweenACellAndItself) {
  LoadMap({"...", "...", "..."});
  EXPECT_EQ(astar.FindPath(101, 101), std::nullopt);
}

TEST_F(AStarTest, CellsOutsideTheGridHaveNoPath) {
  LoadMap({"...", "...", "..."});
  // In a three by three grid 3 is row 0, column 3, just past the right edge, and 300 is row 3,
  // just below the bottom.
  for (int goal : {3, 300, -1, 5}) EXPECT_EQ(astar.FindPath(0, goal), std::nullopt) << goal;
  EXPECT_EQ(astar.FindPath(301, 0), std::nullopt);
}

TEST_F(AStarTest, WalksAroundObstacles) {
  LoadMap({"...", ".#.", "..."});
  EXPECT_EQ(astar.FindPath(0, 202), (Path{202, 201, 200, 100, 0}));
  // Loading again also clears the old walls: the route below passes 101, which was blocked in the
  // map before.
  LoadMap({
      "..#..",
      "..#..",
      ".....",
  });
  // Both cells beside the goal are seven steps away; the one above the wall joins the queue first.
  EXPECT_EQ(astar.FindPath(0, 4), (Path{4, 3, 103, 203, 202, 201, 101, 1, 0}));
}

TEST_F(AStarTest, WallAcrossTheMapLeavesNoPath) {
  LoadMap({"..#..", "..#..", "..#.."});
  EXPECT_EQ(astar.FindPath(0, 4), std::nullopt);
  EXPECT_FALSE(astar.hasRoad);
  // Everything on the start's side was expanded before giving up.
  EXPECT_EQ(astar.closeQueue.size(), 6u);
  EXPECT_TRUE(astar.openQueue.empty());
}

TEST_F(AStarTest, EverySearchAsksForSixtyFramesPerSecond) {
  LoadMap({"...", "...", "..."});
  // Any value other than 60 would do; it has to differ so that the change can be seen.
  context.time().targetFrameRate = 160;
  ASSERT_TRUE(astar.FindPath(0, 202));
  EXPECT_EQ(context.time().targetFrameRate, 60);
}

TEST_F(AStarTest, HeuristicIsManhattanDistanceOfNodeIds) {
  EXPECT_EQ(AStar::HeuristicEstimateCost(0, 202), 4);
  // Rows 12 and 3 differ by 9, columns 7 and 5 by 2, which gives 11 in either direction.
  EXPECT_EQ(AStar::HeuristicEstimateCost(1207, 305), 11);
  EXPECT_EQ(AStar::HeuristicEstimateCost(305, 1207), 11);
  EXPECT_EQ(AStar::GetRow(1207), 12);
  EXPECT_EQ(AStar::GetCol(1207), 7);
}

TEST_F(AStarTest, SetPathStoresOneRoutePerStartAndEndStartsOutermost) {
  LoadMap({".....", ".....", ".....", "....."});
  const std::vector<int> starts = {0, 300};
  const std::vector<int> ends = {4, 204, 104};
  astar.outpoint = 4;
  ASSERT_TRUE(astar.SetPath(starts, ends));
  ASSERT_EQ(astar.roadpath.size(), 6u);
  ASSERT_EQ(astar.startpoint.size(), 6u);
  EXPECT_EQ(astar.outpoint, 4);
  // With three ends, route i belongs to start i / 3 and end i % 3, so route 4 runs from 300 to
  // 204. A start point has the column as x and the negated row as z: 300 becomes (0, 0, -3).
  for (std::size_t i = 0; i < 6; ++i) {
    const int s = starts[i / 3];
    const int e = ends[i % 3];
    EXPECT_EQ(astar.roadpath[i].front(), e) << i;
    EXPECT_EQ(astar.roadpath[i].back(), s) << i;
    EXPECT_EQ(std::optional<Path>(astar.roadpath[i]), astar.FindPath(s, e)) << i;
    EXPECT_EQ(astar.startpoint[i], (Vec3{static_cast<float>(s % 100), 0.0f, -static_cast<float>(s / 100)})) << i;
  }
  EXPECT_EQ(astar.startpoint[3], (Vec3{0, 0, -3}));

  // A second call replaces the six stored routes instead of adding to them.
  ASSERT_TRUE(astar.SetPath({102}, {0}));
  EXPECT_EQ(astar.roadpath, (std::vector<Path>{{0, 1, 101, 102}}));
  EXPECT_EQ(astar.startpoint, (std::vector<Vec3>{{2, 0, -1}}));
}

TEST_F(AStarTest, SetPathListsThePairsWithoutARoute) {
  LoadMap({"..#..", "..#..", "..#.."});
  EXPECT_FALSE(astar.SetPath({0, 3}, {0, 204}));
  // The pair 0 to 0 fails because a cell has no route to itself; the other two are cut off by the
  // wall.
  EXPECT_EQ(astar.missingpairs, (std::vector<std::pair<int, int>>{{0, 0}, {0, 204}, {3, 0}}));
  // Failed pairs keep an empty route in their place, so the position of a route still tells its
  // start and end.
  ASSERT_EQ(astar.roadpath.size(), 4u);
  EXPECT_TRUE(astar.roadpath[0].empty());
  EXPECT_TRUE(astar.roadpath[1].empty());
  EXPECT_TRUE(astar.roadpath[2].empty());
  EXPECT_EQ(astar.roadpath[3], (Path{204, 203, 103, 3}));
  EXPECT_EQ(astar.startpoint.size(), 4u);

  EXPECT_TRUE(astar.SetPath({3}, {204}));
  EXPECT_TRUE(astar.missingpairs.empty());
}

TEST_F(AStarTest, ResetOutPointWithOneRouteAlwaysPicksIt) {
  LoadMap({"...", "...", "..."});
  ASSERT_TRUE(astar.SetPath({0}, {202}));
  for (int i = 0; i < 50; ++i) {
    // Set to an index that does not exist each time, so the 0 below must come from the call.
    astar.outpoint = 3;
    astar.ResetOutPoint(0);
    EXPECT_EQ(astar.outpoint, 0);
  }
}

TEST_F(AStarTest, ResetOutPointDrawsEachOfSixRoutesAlike) {
  LoadMap({".....", ".....", ".....", "....."});
  ASSERT_TRUE(astar.SetPath({0, 300}, {4, 204, 104}));
  std::array<int, 6> counts{};
  for (int i = 0; i < 6000; ++i) {
    astar.ResetOutPoint(0);
    ASSERT_GE(astar.outpoint, 0);
    ASSERT_LT(astar.outpoint, 6);
    ++counts[static_cast<std::size_t>(astar.outpoint)];
  }
  // 6000 draws over six routes average 1000 each. The standard deviation is about 29, so a margin
  // of 150 is roughly five of them and a fair draw rarely fails.
  for (int n : counts) {
    EXPECT_GT(n, 850);
    EXPECT_LT(n, 1150);
  }
}

TEST_F(AStarTest, ResetOutPointKeepsTheRouteWhenNumIsNotBelowTheRouteCount) {
  LoadMap({".....", ".....", ".....", "....."});
  ASSERT_TRUE(astar.SetPath({0, 300}, {4, 204, 104}));
  astar.outpoint = 2;
  // Six equals the number of routes and nine exceeds it, so both calls must leave the choice
  // alone.
  astar.ResetOutPoint(6);
  astar.ResetOutPoint(9);
  EXPECT_EQ(astar.outpoint, 2);
}

TEST_F(AStarTest, GetPathIsACopyOfTheRouteInUse) {
  LoadMap({".....", ".....", ".....", "....."});
  ASSERT_TRUE(astar.SetPath({0, 300}, {4, 204, 104}));
  astar.outpoint = 4;
  Path path = astar.GetPath();
  EXPECT_EQ(path, astar.roadpath[4]);
  EXPECT_EQ(astar.GetStartVec(), (Vec3{0, 0, -3}));
  // Emptying the returned vector must not touch the stored route.
  path.clear();
  EXPECT_EQ(astar.GetPath(), astar.roadpath[4]);
  EXPECT_FALSE(astar.roadpath[4].empty());
}

TEST_F(AStarTest, RouteInUseBeyondTheRoutesGivesNothing) {
  LoadMap({"...", "...", "..."});
  ASSERT_TRUE(astar.SetPath({0}, {202}));
  // Only index 0 exists here; an index past the end yields an empty path and a zero vector, not an
  // out-of-range read.
  astar.outpoint = 5;
  EXPECT_TRUE(astar.GetPath().empty());
  EXPECT_EQ(astar.GetStartVec(), Vec3{});
}

// Copies a grid into nested vectors, the form the reference search keeps its grids in, so that
// both can be compared with ==.
std::vector<std::vector<int>> Rows(const Grid<int>& grid) {
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(grid.Rows()));
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) rows[static_cast<std::size_t>(r)].push_back(grid(r, c));
  }
  return rows;
}

// Random grids of every shape up to 30 x 30 with sparse to dense walls; starts and goals anywhere
// (walls included), equal, side by side or far apart. The fast search must leave exactly what
// the plain one leaves: the route and every list and grid of the search.
TEST_F(AStarTest, MatchesThePlainSearchOnRandomGrids) {
  // The fixed seed repeats the same maps and pairs on every run with the same standard library;
  // the distribution's output may differ between libraries.
  std::mt19937 rng(20240611);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  NodeManager& grid = NodeManager::GetInstance();
  ReferenceRouteSearch reference;
  int found = 0, unreachable = 0, same = 0, beside = 0;
  for (int map = 0; map < 300; ++map) {
    const int rows = uniform(1, 30);
    const int cols = uniform(1, 30);
    // Cycling through five densities gives each of them 60 of the 300 maps.
    const int wallPercent = std::array<int, 5>{0, 10, 25, 40, 60}[static_cast<std::size_t>(map % 5)];
    grid.SetMap(rows + 1, cols + 1);
    // The reference has its own wall table, sized without the extra one and rebuilt for each map;
    // every wall below must go into both or the searches see different maps.
    reference.obstacle.assign(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (uniform(0, 99) >= wallPercent) continue;
        grid.SetObstacle(r, c);
        reference.obstacle[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
      }
    }
    for (int pair = 0; pair < 16; ++pair) {
      const int start = uniform(0, rows - 1) * 100 + uniform(0, cols - 1);
      int goal = uniform(0, rows - 1) * 100 + uniform(0, cols - 1);
      // The first three pairs force cases that chance seldom gives: the same cell, the cell to the
      // right and the cell below. From 304 these are 304, 305 and 404. At the right or bottom edge
      // the random goal stays.
      if (pair == 0) goal = start;
      if (pair == 1 && start % 100 + 1 < cols) goal = start + 1;
      if (pair == 2 && start / 100 + 1 < rows) goal = start + 100;
      SCOPED_TRACE("map " + std::to_string(map) + " " + std::to_string(start) + " -> " + std::to_string(goal));

      const std::optional<Path> expected = reference.FindPath(start, goal);
      ASSERT_EQ(astar.FindPath(start, goal), expected);
      ASSERT_EQ(astar.hasRoad, reference.hasRoad);
      ASSERT_EQ(astar.openQueue, reference.openQueue);
      ASSERT_EQ(astar.closeQueue, reference.closeQueue);
      ASSERT_EQ(Rows(astar.parent), reference.parent);
      ASSERT_EQ(Rows(astar.nodeTotalCost), reference.nodeTotalCost);

      // The order matters: neighbours count as beside whether or not a route exists, so found and
      // unreachable cover only goals at least two steps away.
      if (start == goal)
        ++same;
      else if (AStar::HeuristicEstimateCost(start, goal) == 1)
        ++beside;
      else if (expected)
        ++found;
      else
        ++unreachable;
    }
  }
  // The draw must have covered every kind of pair for the comparison to mean anything.
  EXPECT_GT(found, 1000);
  EXPECT_GT(unreachable, 300);
  // Pair 0 alone supplies one equal pair per map, 300 in all.
  EXPECT_GT(same, 250);
  EXPECT_GT(beside, 300);
}

}  // namespace
