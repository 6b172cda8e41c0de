/*
 * Keeps two grids of equal size, obstacles and node ids, and answers which neighbours of a cell
 * can be walked on. SetMap must run before SetObstacle, since it resets every cell to walkable.
 */
#include "world/node_manager.h"

#include "core/node_id.h"
#include "engine/context.h"

NodeManager& NodeManager::GetInstance() { return Context::Current().Instance<NodeManager>(); }

void NodeManager::SetMap(int row, int col) {
  obstacle.Assign(row - 1, col - 1, false);
  nodes.Assign(row - 1, col - 1, 0);
  for (int r = 0; r < nodes.Rows(); ++r) {
    for (int c = 0; c < nodes.Cols(); ++c) nodes(r, c) = NodeId::Make(r, c);
  }
}

void NodeManager::SetObstacle(int row, int col) {
  if (obstacle.Contains(row, col)) obstacle(row, col) = true;
}

std::vector<int> NodeManager::GetNeighbours(int row, int col) const {
  std::vector<int> out;
  GetNeighbours(row, col, out);
  return out;
}

void NodeManager::GetNeighbours(int row, int col, std::vector<int>& out) const {
  static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  // Emptied first, so a caller can reuse one buffer. Neighbours outside the grid fail IsWalkable,
  // so nodes is not read there.
  out.clear();
  for (const auto& step : kSteps) {
    const int r = row + step[0];
    const int c = col + step[1];
    if (IsWalkable(r, c)) out.push_back(nodes(r, c));
  }
}
