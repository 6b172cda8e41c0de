#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"

enum class ColliderShape : uint8_t { Circle, Box };

// Where a collider is in one frame, in world space. A circle is the footprint of an upright
// capsule or cylinder on the ground plane (x, z); `halfHeight` only matters to ray picks. A box is
// axis-aligned in the world.
struct ColliderVolume {
  ColliderShape shape = ColliderShape::Circle;
  bool isTrigger = false;
  Vec3 center;
  float radius = 0;
  float halfHeight = 0;
  Vec3 halfExtents;
};

// Contacts are decided on the ground plane: heights are ignored, so a projectile flying above a
// hit box still meets it. Touching counts as overlapping. A volume with no area on the ground
// (radius 0, or a box of zero width or depth) touches nothing.
bool HasGroundArea(const ColliderVolume& v);
bool GroundOverlap(const ColliderVolume& a, const ColliderVolume& b);

// A volume's footprint on the ground as a rectangle grown by a radius: a box has no radius, a
// circle no rectangle. Two footprints overlap when their rectangles are no further apart than the
// sum of their radii, which is the exact test for circles, boxes and any mix of the two. The broad
// phase and GroundOverlap both use it, so they agree to the last bit.
struct GroundFootprint {
  float x = 0, z = 0, halfX = 0, halfZ = 0, radius = 0;
  static GroundFootprint Of(const ColliderVolume& v);
};

// Written without branches, as the broad phase runs it on every candidate pair: (g + |g|) / 2 is
// max(g, 0), exactly.
inline bool Overlap(const GroundFootprint& a, const GroundFootprint& b) {
  const float dx = std::abs(a.x - b.x) - (a.halfX + b.halfX), dz = std::abs(a.z - b.z) - (a.halfZ + b.halfZ);
  const float gapX = (dx + std::abs(dx)) * 0.5f, gapZ = (dz + std::abs(dz)) * 0.5f;
  const float reach = a.radius + b.radius;
  return (gapX <= reach) & (gapZ <= reach) & (gapX * gapX + gapZ * gapZ <= reach * reach);
}

// Finds overlapping pairs with a uniform grid on the ground plane. Each volume is filed under
// every cell its bounds cover; one that would cover more than kMaxSpan cells along an axis is
// instead checked against every volume, so a huge radius costs one pass, not thousands of cells.
// The grid is a dense array over the occupied area, or a hash of the cells when the volumes are
// spread too thinly for that; either way the work is about linear in the number of volumes when
// they are spread evenly.
class BroadPhase {
 public:
  static constexpr int kMaxSpan = 16;

  explicit BroadPhase(float cellSize = 1) { SetCellSize(cellSize); }
  void SetCellSize(float size);
  float cellSize() const { return cellSize_; }

  // Replaces `pairs` with every (i << 32 | j), i < j, such that volumes i and j overlap and at
  // least one of them is a trigger, in increasing order.
  void FindPairs(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs);

 private:
  struct Proxy : GroundFootprint {
    int cellX0 = 0, cellZ0 = 0, cellX1 = 0, cellZ1 = 0;
    bool trigger = false, oversize = false, skip = true;
  };
  // A copy of the footprint in each cell, so a query reads its cells front to back.
  struct Entry {
    GroundFootprint footprint;
    uint32_t index;
    bool trigger;
  };
  void BuildProxies(const std::vector<ColliderVolume>& volumes);
  void BuildGrid();
  uint32_t Bucket(int cellX, int cellZ) const;
  void QueryGrid(uint32_t a, std::vector<uint64_t>& pairs);
  void SortFound(size_t count);
  void AddOversizePairs(std::vector<uint64_t>& pairs);

  float cellSize_ = 1;
  float inverseCell_ = 1;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> oversize_;
  bool dense_ = true;
  int gridX0_ = 0, gridZ0_ = 0, gridWidth_ = 0;
  uint32_t hashMask_ = 0;
  std::vector<uint32_t> cellStart_;  // bucket -> first entry; one extra at the end
  std::vector<uint32_t> cursor_;
  std::vector<Entry> entries_;   // ascending by index within a bucket
  std::vector<uint32_t> stamp_;  // the last querying volume that found each volume
  std::vector<uint32_t> found_;  // scratch of one query; only its front holds finds
  std::vector<uint64_t> bits_;   // all clear between queries
  std::vector<uint64_t> extra_;
  std::vector<uint64_t> merged_;
};
