/*
 * Finds routes over the navigation grid by breadth-first search and stores one entry for every
 * pair of road start and road end. SetPath runs FindPath per pair, which resets the working grids,
 * searches from the start and traces parents back from the goal. ResetOutPoint then picks the
 * index that GetStartVec and GetPath read. The working lists and grids are members reused by each
 * search, so they describe only the latest one.
 */
#include "world/a_star.h"

#include <cstdlib>

#include "core/node_id.h"
#include "engine/context.h"
#include "world/node_manager.h"

AStar& AStar::GetInstance() { return Context::Current().Instance<AStar>(); }

bool AStar::SetPath(const std::vector<int>& start, const std::vector<int>& goal) {
  roadpath.clear();
  startpoint.clear();
  missingpairs.clear();
  for (int s : start) {
    for (int e : goal) {
      std::optional<std::vector<int>> path = FindPath(s, e);
      if (!path) missingpairs.emplace_back(s, e);
      // A missing pair still gets an entry in both lists, which keeps the indices aligned: with 2
      // starts and 3 goals, index 4 is the second start with the second goal.
      roadpath.push_back(path ? std::move(*path) : std::vector<int>{});
      // Columns run along x and rows along negative z, so row 2, column 5 becomes (5, 0, -2).
      startpoint.push_back(Vec3{static_cast<float>(GetCol(s)), 0.0f, static_cast<float>(-GetRow(s))});
    }
  }
  return missingpairs.empty();
}

std::optional<std::vector<int>> AStar::FindPath(int start, int goal) {
  if (start == goal) return std::nullopt;
  const NodeManager& grid = NodeManager::GetInstance();
  Prepare(grid);
  // Prepare has to come first, since Contains tests against the parent grid it sizes.
  if (!Contains(start) || !Contains(goal)) return std::nullopt;
  Search(grid, start, goal);
  if (!hasRoad) return std::nullopt;
  return TraceBack(start, goal);
}

// The open list is a queue read from `head`; what lies before it has been expanded. Trimming it
// at the end leaves the open list as the search left it.
void AStar::Search(const NodeManager& grid, int start, int goal) {
  openQueue.push_back(start);
  cellstate_(GetRow(start), GetCol(start)) = kOpen;
  nodeTotalCost(GetRow(start), GetCol(start)) = 0;
  std::size_t head = 0;
  for (; head < openQueue.size(); ++head) {
    const int current = openQueue[head];
    // The search ends at a cell next to the goal, by distance alone; the goal itself is linked
    // here without being expanded.
    if (HeuristicEstimateCost(goal, current) == 1) {
      parent(GetRow(goal), GetCol(goal)) = current;
      hasRoad = true;
      break;
    }
    Expand(grid, current);
    closeQueue.push_back(current);
    cellstate_(GetRow(current), GetCol(current)) = kClosed;
  }
  // On success the cell that touched the goal was not expanded and stays first in the list; on
  // failure head equals the size and the list ends empty.
  openQueue.erase(openQueue.begin(), openQueue.begin() + static_cast<std::ptrdiff_t>(head));
}

void AStar::Prepare(const NodeManager& grid) {
  // Searching happens at launch; the rate drops back from the start-up menu's 160 here.
  Context::Current().time().targetFrameRate = 60;
  xmax = grid.GetMaxX();
  ymax = grid.GetMaxY();
  nodeTotalCost.Assign(xmax, ymax, 0);
  parent.Assign(xmax, ymax, -1);
  cellstate_.Assign(xmax, ymax, kUnseen);
  openQueue.clear();
  closeQueue.clear();
  hasRoad = false;
}

bool AStar::Contains(int node) const { return parent.Contains(GetRow(node), GetCol(node)); }

// Every neighbour not yet expanded takes the current cell as its parent, even one already waiting
// in the open list: the last expanded neighbour wins, with no comparison of costs.
void AStar::Expand(const NodeManager& grid, int current) {
  const int cost = nodeTotalCost(GetRow(current), GetCol(current));
  grid.GetNeighbours(GetRow(current), GetCol(current), neighbours_);
  for (int next : neighbours_) {
    const int r = GetRow(next);
    const int c = GetCol(next);
    uint8_t& state = cellstate_(r, c);
    // A closed cell keeps its parent. Each parent was therefore expanded before its child, and the
    // chain TraceBack follows cannot loop.
    if (state == kClosed) continue;
    nodeTotalCost(r, c) = cost + HeuristicEstimateCost(current, next);
    parent(r, c) = current;
    if (state == kUnseen) {
      state = kOpen;
      openQueue.push_back(next);
    }
  }
}

std::optional<std::vector<int>> AStar::TraceBack(int start, int goal) const {
  std::vector<int> path;
  for (int node = goal; node != -1; node = parent(GetRow(node), GetCol(node))) path.push_back(node);
  if (path.empty() || path.front() != goal || path.back() != start) return std::nullopt;
  return path;
}

void AStar::ResetOutPoint(int num) {
  const int count = static_cast<int>(roadpath.size());
  // A num of 0 draws whenever there is a route; with none, or with num too large, the index stays.
  if (num < count) outpoint = Context::Current().random().Range(0, count);
}

Vec3 AStar::GetStartVec() const {
  if (outpoint < 0 || outpoint >= static_cast<int>(startpoint.size())) return Vec3{};
  return startpoint[static_cast<std::size_t>(outpoint)];
}

std::vector<int> AStar::GetPath() const {
  if (outpoint < 0 || outpoint >= static_cast<int>(roadpath.size())) return {};
  return roadpath[static_cast<std::size_t>(outpoint)];
}

int AStar::HeuristicEstimateCost(int currentNode, int goalNode) {
  // Manhattan distance: from row 2, column 3 to row 4, column 7 it is 4 + 2 = 6.
  return std::abs(GetCol(currentNode) - GetCol(goalNode)) + std::abs(GetRow(currentNode) - GetRow(goalNode));
}

int AStar::GetRow(int x) { return NodeId::Row(x); }
int AStar::GetCol(int x) { return NodeId::Col(x); }
