#pragma once
#include <vector>

#include "world/grid.h"

// The navigation grid of the current level: which cells enemies cannot walk on, and the node id
// of every cell. Rebuilt by the map at every launch.
class NodeManager {
 public:
  static NodeManager& GetInstance();

  // Makes both grids (row - 1) x (col - 1), every cell walkable: the map passes its line count
  // (header included) and the field count of its first row (label included).
  void SetMap(int row, int col);
  // Cells outside the grid are ignored: a map row longer than the first one has no grid cells.
  void SetObstacle(int row, int col);
  int GetMaxX() const { return obstacle.Rows(); }
  int GetMaxY() const { return obstacle.Cols(); }
  bool IsWalkable(int row, int col) const { return obstacle.Contains(row, col) && !obstacle(row, col); }

  // The walkable cells above, below, left and right of a cell, in that order.
  std::vector<int> GetNeighbours(int row, int col) const;
  // The same into a caller's buffer, so a search does not allocate per cell.
  void GetNeighbours(int row, int col, std::vector<int>& out) const;

  Grid<bool> obstacle;
  Grid<int> nodes;
};
