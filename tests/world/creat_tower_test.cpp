/*
 * Checks that CreatTower::GetRowCol rounds a world point to a grid cell, taking the column from x
 * and the row from negated z, with halves going to the even number.
 */
#include "world/creat_tower.h"

#include <gtest/gtest.h>

namespace {

struct CellCase {
  Vec3 point;
  int row, col;
};

}  // namespace

TEST(CreatTowerGrid, AWorldPointMapsToTheNearestCellWithTiesToEven) {
  const CellCase cases[] = {
      {{2.5f, 0, -3.5f}, 4, 2},    {{3.5f, 0, -2.5f}, 2, 4},       {{0, 0, 0}, 0, 0},
      {{1.5f, 0.3f, -0.5f}, 0, 2}, {{-0.5f, 0, 0.5f}, 0, 0},       {{0.49f, 0, -0.51f}, 1, 0},
      {{-0.6f, 0, 0.6f}, -1, -1},  {{4.4999f, 0, -4.5001f}, 5, 4}, {{11.2f, 5, -7.8f}, 8, 11},
  };
  for (const CellCase& c : cases) {
    // No case expects -9, so an output left unwritten fails.
    int row = -9, col = -9;
    CreatTower::GetRowCol(c.point, row, col);
    EXPECT_EQ(row, c.row) << c.point.x << "," << c.point.z;
    EXPECT_EQ(col, c.col) << c.point.x << "," << c.point.z;
  }
}
