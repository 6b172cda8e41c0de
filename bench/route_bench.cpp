// Every route of a 100 x 100 map with 10 road starts and 10 road ends, as a level launch computes
// them, against the same routes found with plain list searches.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/context.h"
#include "world/a_star.h"
#include "world/node_manager.h"
#include "world/route_reference.h"

namespace {

constexpr int kSize = 100;

struct BenchMap {
  std::vector<std::vector<bool>> walls = std::vector<std::vector<bool>>(kSize, std::vector<bool>(kSize, false));
  std::vector<int> starts;
  std::vector<int> ends;
};

// Road starts along the top edge, road ends along the bottom edge, clear of the walls below.
void AddRoadEnds(BenchMap& map) {
  for (int i = 0; i < 10; ++i) {
    map.starts.push_back(5 + 10 * i);
    map.ends.push_back((kSize - 1) * 100 + 1 + 10 * i);
  }
}

// A wall across the map every five rows, with a two-cell gap at alternating ends, and short stubs
// hanging into each band between them: every route snakes through the whole map.
BenchMap Maze() {
  BenchMap map;
  int top = 0;
  for (int band = 0; top < kSize; ++band) {
    const int wall = top + 4;
    const bool hasWall = wall < kSize - 1;  // the last band reaches the bottom edge and its road ends
    const int bottom = hasWall ? wall - 1 : kSize - 1;
    for (int col = 12, n = 0; col < 90; col += 12, ++n) {
      const bool fromTop = (n + band) % 2 == 0;
      for (int row = fromTop ? top : top + 1; row <= (fromTop ? bottom - 1 : bottom); ++row) map.walls[row][col] = true;
    }
    if (hasWall) {
      const int gap = band % 2 == 0 ? 96 : 2;
      for (int col = 0; col < kSize; ++col) map.walls[wall][col] = col != gap && col != gap + 1;
    }
    top = wall + 1;
  }
  AddRoadEnds(map);
  return map;
}

// Mostly open ground crossed by a few long walls.
BenchMap Field() {
  BenchMap map;
  for (int col = 30; col < kSize; ++col) map.walls[15][col] = true;
  for (int col = 10; col < 90; ++col) map.walls[30][col] = true;
  for (int col = 0; col < 70; ++col) map.walls[60][col] = true;
  for (int row = 40; row < 60; ++row) map.walls[row][25] = true;
  for (int row = 70; row < kSize; ++row) map.walls[row][50] = row != 85;
  AddRoadEnds(map);
  return map;
}

void LoadGrid(const BenchMap& map) {
  NodeManager& grid = NodeManager::GetInstance();
  grid.SetMap(kSize + 1, kSize + 1);
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      if (map.walls[row][col]) grid.SetObstacle(row, col);
    }
  }
}

void BM_AllRoutes(benchmark::State& state, BenchMap (*make)()) {
  Context context;
  ContextScope scope(context);
  const BenchMap map = make();
  LoadGrid(map);
  AStar& astar = AStar::GetInstance();
  for (auto _ : state) {
    if (!astar.SetPath(map.starts, map.ends)) {
      state.SkipWithError("a road start cannot reach a road end");
      break;
    }
    benchmark::DoNotOptimize(astar.roadpath.data());
  }
  double cells = 0;
  for (const auto& route : astar.roadpath) cells += static_cast<double>(route.size());
  state.counters["mean_route_cells"] = cells / static_cast<double>(astar.roadpath.size());
}

void BM_PlainAllRoutes(benchmark::State& state, BenchMap (*make)()) {
  const BenchMap map = make();
  ReferenceRouteSearch search;
  search.obstacle = map.walls;
  for (auto _ : state) {
    for (int s : map.starts) {
      for (int e : map.ends) benchmark::DoNotOptimize(search.FindPath(s, e));
    }
  }
}

BENCHMARK_CAPTURE(BM_AllRoutes, maze, Maze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllRoutes, field, Field)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainAllRoutes, maze, Maze)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PlainAllRoutes, field, Field)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
