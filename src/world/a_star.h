#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "world/grid.h"

class NodeManager;

// The enemies' routes: one breadth-first search over the navigation grid for every road start and
// road end pair of the level, and the route the current round walks.
//
// The open list is first in, first out and never sorted, so the search visits cells breadth first.
// Membership of the open and closed lists is kept as a per-cell flag instead of searching the lists,
// which keeps a search linear in the number of cells while giving the very same routes.
class AStar {
 public:
  static AStar& GetInstance();

  // Replaces every route: one per (start, goal) pair, starts outermost, both in the given order.
  // A pair without a path gets an empty route and is listed in `missingpairs`; returns whether
  // every pair has a route.
  bool SetPath(const std::vector<int>& start, const std::vector<int>& goal);
  // The cells from `goal` back to `start`, both included; none when start equals goal, either cell
  // lies outside the grid, or the goal cannot be reached.
  std::optional<std::vector<int>> FindPath(int start, int goal);
  // Draws the route in use at random when `num` is below the number of routes.
  void ResetOutPoint(int num);
  // The road-start position of the route in use; the origin when there is no such route.
  Vec3 GetStartVec() const;
  // A copy of the route in use, road end first; empty when there is no such route.
  std::vector<int> GetPath() const;

  static int HeuristicEstimateCost(int currentNode, int goalNode);
  static int GetRow(int x);
  static int GetCol(int x);

  // After a search: the cells still waiting to be expanded, in insertion order.
  std::vector<int> openQueue;
  std::vector<int> closeQueue;  // expanded cells, in expansion order
  int xmax = 0;                 // rows of the navigation grid at the last search
  int ymax = 0;                 // columns of the navigation grid at the last search
  Grid<int> nodeTotalCost;      // steps from the search start
  Grid<int> parent;             // node id a cell was last reached from, -1 for none
  bool hasRoad = false;
  std::vector<std::vector<int>> roadpath;
  std::vector<Vec3> startpoint;  // parallel to roadpath: local position of each route's road start
  int outpoint = 0;
  std::vector<std::pair<int, int>> missingpairs;  // (start, goal) pairs of the last SetPath without a path

 private:
  enum CellState : uint8_t { kUnseen, kOpen, kClosed };

  void Prepare(const NodeManager& grid);
  bool Contains(int node) const;
  void Search(const NodeManager& grid, int start, int goal);
  void Expand(const NodeManager& grid, int current);
  std::optional<std::vector<int>> TraceBack(int start, int goal) const;

  Grid<uint8_t> cellstate_;
  std::vector<int> neighbours_;
};
