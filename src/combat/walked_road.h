#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/shared_list.h"
#include "engine/math.h"

// A road as enemies walk it, both ways: node ids and their centres from the start, and the same
// from the end. Every enemy of a round walks the same road, so they share one of these.
struct WalkedRoad {
  std::vector<int32_t> cells[2];  // [0] from the start, [1] from the end
  std::vector<Vec3> centres[2];

  // The road of these node ids, start first.
  static std::shared_ptr<const WalkedRoad> Make(std::vector<int32_t> cellsFromStart);
};

// One way of a road (0 from the start, 1 from the end), as lists that share its storage.
SharedList<int32_t> RoadCells(const std::shared_ptr<const WalkedRoad>& road, int way);
SharedList<Vec3> RoadCentres(const std::shared_ptr<const WalkedRoad>& road, int way);

// Hands out roads: the road of the same node ids as the last one asked for is built once and
// shared by every enemy that asks for it.
class WalkedRoads {
 public:
  static WalkedRoads& GetInstance();
  std::shared_ptr<const WalkedRoad> Share(const std::vector<int32_t>& cellsFromStart);

 private:
  std::shared_ptr<const WalkedRoad> last_;
};
