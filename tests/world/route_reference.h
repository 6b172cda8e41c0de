#pragma once
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

// The route search written the plain way: open and closed lists searched front to back, the head
// of the open list erased after each expansion. Slow on big maps, but it reads like the rule, so
// the game's search is checked against it cell for cell.
struct ReferenceRouteSearch {
  std::vector<std::vector<bool>> obstacle;  // rows x columns, true where nothing walks

  std::vector<int> openQueue;
  std::vector<int> closeQueue;
  std::vector<std::vector<int>> nodeTotalCost;
  std::vector<std::vector<int>> parent;
  bool hasRoad = false;

  static int Row(int id) { return id / 100; }
  static int Col(int id) { return id % 100; }
  static int Distance(int a, int b) { return std::abs(Col(a) - Col(b)) + std::abs(Row(a) - Row(b)); }
  static bool Holds(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }

  int Rows() const { return static_cast<int>(obstacle.size()); }
  int Cols() const { return obstacle.empty() ? 0 : static_cast<int>(obstacle[0].size()); }
  bool Walkable(int row, int col) const {
    return row >= 0 && row < Rows() && col >= 0 && col < Cols() && !obstacle[row][col];
  }

  std::vector<int> Neighbours(int row, int col) const {
    std::vector<int> out;
    if (Walkable(row - 1, col)) out.push_back((row - 1) * 100 + col);
    if (Walkable(row + 1, col)) out.push_back((row + 1) * 100 + col);
    if (Walkable(row, col - 1)) out.push_back(row * 100 + col - 1);
    if (Walkable(row, col + 1)) out.push_back(row * 100 + col + 1);
    return out;
  }

  std::optional<std::vector<int>> FindPath(int start, int goal) {
    if (start == goal) return std::nullopt;
    nodeTotalCost.assign(Rows(), std::vector<int>(Cols(), 0));
    parent.assign(Rows(), std::vector<int>(Cols(), -1));
    openQueue.clear();
    closeQueue.clear();
    hasRoad = false;

    openQueue.push_back(start);
    nodeTotalCost[Row(start)][Col(start)] = 0;
    while (!openQueue.empty()) {
      const int current = openQueue.front();
      if (Distance(goal, current) == 1) {
        parent[Row(goal)][Col(goal)] = current;
        hasRoad = true;
        break;
      }
      for (int next : Neighbours(Row(current), Col(current))) {
        if (Holds(closeQueue, next)) continue;
        nodeTotalCost[Row(next)][Col(next)] = nodeTotalCost[Row(current)][Col(current)] + Distance(current, next);
        parent[Row(next)][Col(next)] = current;
        if (!Holds(openQueue, next)) openQueue.push_back(next);
      }
      closeQueue.push_back(current);
      openQueue.erase(std::find(openQueue.begin(), openQueue.end(), current));
    }
    if (!hasRoad) return std::nullopt;

    std::vector<int> path;
    for (int node = goal; node != -1; node = parent[Row(node)][Col(node)]) path.push_back(node);
    if (path.empty() || path.front() != goal || path.back() != start) return std::nullopt;
    return path;
  }
};
