/*
 * Checks the walkable grid that NodeManager builds from a map's line and field counts. SetMap
 * sizes and clears the grid, SetObstacle blocks single cells, and GetNeighbours lists the open
 * cells around one. Cells are named by the id row * 100 + column.
 */
#include "world/node_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/context.h"

class NodeManagerTest : public ::testing::Test {
 protected:
  Context context;
  ContextScope scope{context};
  NodeManager& grid = NodeManager::GetInstance();
};

TEST_F(NodeManagerTest, SetMapLeavesOutTheHeaderLineAndTheLabelField) {
  grid.SetMap(4, 9);
  ASSERT_EQ(grid.GetMaxX(), 3);
  ASSERT_EQ(grid.GetMaxY(), 8);
  // The last cell of the 3 x 8 grid: 2 * 100 + 7.
  EXPECT_EQ(grid.nodes(2, 7), 207);
  EXPECT_EQ(grid.nodes(0, 0), 0);
  EXPECT_EQ(grid.nodes(1, 3), 103);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(grid.obstacle(r, c)) << r << "," << c;
  }
}

TEST_F(NodeManagerTest, SetMapReplacesTheObstaclesOfTheLastLevel) {
  grid.SetMap(4, 4);
  grid.SetObstacle(1, 2);
  EXPECT_TRUE(grid.obstacle(1, 2));
  EXPECT_FALSE(grid.IsWalkable(1, 2));
  grid.SetMap(3, 5);
  EXPECT_EQ(grid.GetMaxX(), 2);
  EXPECT_EQ(grid.GetMaxY(), 4);
  EXPECT_FALSE(grid.obstacle(1, 2));
}

TEST_F(NodeManagerTest, ObstacleOutsideTheGridIsIgnored) {
  grid.SetMap(3, 3);
  // The grid is 2 x 2, so column 2 and row 2 are the first ones past its edges.
  grid.SetObstacle(0, 2);
  grid.SetObstacle(2, 0);
  grid.SetObstacle(-1, 0);
  grid.SetMap(3, 3);
  Grid<bool> clear;
  clear.Assign(2, 2, false);
  EXPECT_EQ(grid.obstacle, clear);
}

TEST_F(NodeManagerTest, NeighboursComeUpDownLeftRightWithoutOutsideCellsOrObstacles) {
  // 3 rows x 4 columns; the cell at row 1, column 2 is a wall.
  grid.SetMap(4, 5);
  grid.SetObstacle(1, 2);
  struct Case {
    int row, col;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 0, {100, 1}},            // top-left corner
      {0, 3, {103, 2}},            // top-right corner
      {2, 0, {100, 201}},          // bottom-left corner
      {2, 3, {103, 202}},          // bottom-right corner
      {1, 1, {1, 201, 100}},       // the wall on the right is left out
      {2, 2, {201, 203}},          // the wall above is left out
      {1, 2, {2, 202, 101, 103}},  // a wall cell still has walkable neighbours
      {0, 1, {101, 0, 2}},
  };
  for (const Case& c : cases) {
    // Vector equality also checks the order. Cell (1,1) gives 1 above, 201 below and 100 to the
    // left; 102 on the right is the wall.
    EXPECT_EQ(grid.GetNeighbours(c.row, c.col), c.expected) << c.row << "," << c.col;
  }
}

TEST_F(NodeManagerTest, BufferFormClearsWhatTheBufferHeld) {
  grid.SetMap(3, 3);
  std::vector<int> out = {7, 7, 7, 7, 7};
  // In a 2 x 2 grid cell (1,1) has neighbours only above and to the left, so all five old entries
  // must be gone.
  grid.GetNeighbours(1, 1, out);
  EXPECT_EQ(out, (std::vector<int>{1, 100}));
}
