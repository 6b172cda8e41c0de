/*
 * Builds a road's cells and centres in both directions and hands the same immutable copy to
 * callers as long as they ask for the same cells.
 */
#include "combat/walked_road.h"

#include <algorithm>

#include "engine/context.h"

namespace {
// The centre of node n: its column as x, minus its row as z.
std::vector<Vec3> Centres(const std::vector<int32_t>& cells) {
  // Node 305 is row 3, column 5, so its centre is (5, 0, -3).
  std::vector<Vec3> centres;
  centres.reserve(cells.size());
  for (int32_t n : cells) centres.push_back({static_cast<float>(n % 100), 0, -static_cast<float>(n / 100)});
  return centres;
}
}  // namespace

std::shared_ptr<const WalkedRoad> WalkedRoad::Make(std::vector<int32_t> cellsFromStart) {
  auto road = std::make_shared<WalkedRoad>();
  // The reversed copy is taken first, because the move below empties the source.
  road->cells[1].assign(cellsFromStart.rbegin(), cellsFromStart.rend());
  road->cells[0] = std::move(cellsFromStart);
  for (int way = 0; way < 2; ++way) road->centres[way] = Centres(road->cells[way]);
  return road;
}

SharedList<int32_t> RoadCells(const std::shared_ptr<const WalkedRoad>& road, int way) {
  // The pointer aims at one vector but shares ownership of the whole road, keeping it alive.
  return SharedList<int32_t>(std::shared_ptr<const std::vector<int32_t>>(road, &road->cells[way]));
}

SharedList<Vec3> RoadCentres(const std::shared_ptr<const WalkedRoad>& road, int way) {
  return SharedList<Vec3>(std::shared_ptr<const std::vector<Vec3>>(road, &road->centres[way]));
}

WalkedRoads& WalkedRoads::GetInstance() { return Context::Current().Instance<WalkedRoads>(); }

std::shared_ptr<const WalkedRoad> WalkedRoads::Share(const std::vector<int32_t>& cellsFromStart) {
  // A different road replaces last_; lists already handed out keep the old one.
  if (!last_ || last_->cells[0] != cellsFromStart) last_ = WalkedRoad::Make(cellsFromStart);
  return last_;
}
