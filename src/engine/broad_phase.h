#pragma once
#include <array>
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
  int layer = 0;  // the object's
};

// The layer mask bit of a layer; none outside 0..31.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Which of the 32 object layers make contacts with which: every pair does unless switched off.
// The table stays symmetric. A layer outside 0..31 meets nothing, as no ray mask can name it either.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(~0u); }
  void Set(int layerA, int layerB, bool collide);
  bool Collide(int layerA, int layerB) const { return InRange(layerB) && (Row(layerA) >> layerB & 1u) != 0; }
  // The layers this one meets, one bit each; 0 outside 0..31.
  uint32_t Row(int layer) const { return InRange(layer) ? rows_[layer] : 0; }

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kLayers; }
  std::array<uint32_t, kLayers> rows_;
};

// Contacts are decided on the ground plane: heights are ignored, so a projectile flying above a
// hit box still meets it. Touching counts as overlapping. A volume with no area on the ground
// (radius 0, or a box of zero width or depth) touches nothing. Inline: the contact phase asks it
// of every moving volume every frame.
// Tested without a branch on each part: x - x is 0 for a finite x and not a number otherwise, and
// a size that is more than 0 and less than infinity is neither endless nor not a number.
inline bool HasGroundArea(const ColliderVolume& v) {
  const Vec3 c = v.center;
  const bool finite = (c.x - c.x) + (c.y - c.y) + (c.z - c.z) == 0;
  auto size = [](float s) { return (s > 0) & (s < INFINITY); };
  if (v.shape == ColliderShape::Circle) return finite & size(v.radius);
  return finite & size(v.halfExtents.x) & size(v.halfExtents.z);
}

// A volume's footprint on the ground as a rectangle grown by a radius: a box has no radius, a
// circle no rectangle. Two footprints overlap when their rectangles are no further apart than the
// sum of their radii, which is the exact test for circles, boxes and any mix of the two. The broad
// phase and GroundOverlap both use it, so they agree to the last bit.
struct GroundFootprint {
  float x = 0, z = 0, halfX = 0, halfZ = 0, radius = 0;
  static GroundFootprint Of(const ColliderVolume& v) {
    if (v.shape == ColliderShape::Box) return {v.center.x, v.center.z, v.halfExtents.x, v.halfExtents.z, 0};
    return {v.center.x, v.center.z, 0, 0, v.radius};
  }
};

// Written without branches, as the broad phase runs it on every candidate pair: (g + |g|) / 2 is
// max(g, 0), exactly.
inline bool Overlap(const GroundFootprint& a, const GroundFootprint& b) {
  const float dx = std::abs(a.x - b.x) - (a.halfX + b.halfX), dz = std::abs(a.z - b.z) - (a.halfZ + b.halfZ);
  const float gapX = (dx + std::abs(dx)) * 0.5f, gapZ = (dz + std::abs(dz)) * 0.5f;
  const float reach = a.radius + b.radius;
  return (gapX <= reach) & (gapZ <= reach) & (gapX * gapX + gapZ * gapZ <= reach * reach);
}

// A quick test that two footprints do not overlap, for searches where most pairs lie far apart:
// true only where Overlap is false, as it works out the same gap along x the same way.
inline bool ApartAlongX(const GroundFootprint& a, const GroundFootprint& b) {
  return std::abs(a.x - b.x) - (a.halfX + b.halfX) > a.radius + b.radius;
}

inline bool GroundOverlap(const ColliderVolume& a, const ColliderVolume& b) {
  return HasGroundArea(a) && HasGroundArea(b) && Overlap(GroundFootprint::Of(a), GroundFootprint::Of(b));
}

// Whether two volumes make a contact: at least one a trigger, on layers that meet, overlapping on
// the ground.
inline bool VolumesMeet(const ColliderVolume& a, const ColliderVolume& b, const LayerMatrix& layers) {
  return (a.isTrigger || b.isTrigger) && layers.Collide(a.layer, b.layer) && GroundOverlap(a, b);
}

// The plainest correct search: every volume against every later one. The grid below must find
// exactly these pairs; tests check it against this, and the battle benchmark times both.
void FindAllPairs(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs,
                  const LayerMatrix& layers = LayerMatrix());

// Finds overlapping pairs with uniform grids on the ground plane. Layers whose rows in the layer
// matrix are equal behave alike, so they share a class; each class has its own grid, and a volume
// looks only in the grids of the classes its own class meets, so pairs the matrix rules out are
// never visited (with the full matrix there is one class and one grid). Of two classes that meet,
// the volumes of the smaller one ask the grid of the larger, and only grids that are asked are
// built. Each volume is filed under every cell its bounds cover, or, in a grid whose volumes are
// all no wider than its cells (shots), once under the cell of its centre, and an asking volume
// then looks that much further; one that would cover more than kMaxSpan cells along an axis is
// instead checked against every volume it may meet, so a huge radius costs one pass, not thousands
// of cells. A grid is a dense array over its occupied area, or a hash of the cells when its volumes
// are spread too thinly for that; either way the work is about linear in the number of volumes
// when they are spread evenly. Proxies and grid entries are small flat records written in place
// every frame; volume indices must stay below 2^29.
class BroadPhase {
 public:
  static constexpr int kMaxSpan = 16;

  explicit BroadPhase(float cellSize = 1) { SetCellSize(cellSize); }
  void SetCellSize(float size);
  float cellSize() const { return cellSize_; }

  // Replaces `pairs` with every (i << 32 | j), i < j, such that volumes i and j overlap, at least
  // one of them is a trigger and their layers meet, in increasing order.
  void FindPairs(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs,
                 const LayerMatrix& layers = LayerMatrix());
  // The same pairs, found by testing every pair with each volume's footprint and layers worked
  // out once: for a few dozen volumes (a quiet round) much less work than filing them in grids.
  void FindPairsAmongFew(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs,
                         const LayerMatrix& layers = LayerMatrix());

  // The other use: files `volumes` once (volumes that stay where they are), and then answers
  // Overlapping for any number of other volumes until the next Index. The layer matrix is the one
  // given here.
  void Index(const std::vector<ColliderVolume>& volumes, const LayerMatrix& layers = LayerMatrix());
  // Replaces `found` with the indexed volumes, in increasing order, that overlap `v`, whose layers
  // meet its layer and of which it or they are a trigger: the pairs FindPairs would make of `v`
  // and each of them.
  void Overlapping(const ColliderVolume& v, std::vector<uint32_t>& found);

 private:
  static constexpr uint8_t kNoClass = 0xFF;
  // Cells from x0 to x1 and z0 to z1, both ends included.
  struct CellBox {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  };
  struct Proxy : GroundFootprint {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;  // its bounds, a hair wide
    uint8_t cls = kNoClass;
    bool trigger = false, oversize = false, skip = true;
  };
  // A copy of the footprint in each cell, so a query reads its cells front to back, with the
  // volume's index and three flags in one word: 24 bytes an entry.
  //
  // A volume in several cells is met in each of them, and counts only in the first cell it shares
  // with the asking volume (where the columns and the rows of both begin), so each pair is found
  // once without a note of who was seen: each entry says whether it lies in its volume's first
  // column and first row. A hashed bucket may hold other cells, so there each entry also keeps
  // its cell.
  struct Entry {
    static constexpr uint32_t kTrigger = 1, kFirstColumn = 2, kFirstRow = 4, kIndexShift = 3;
    GroundFootprint footprint;
    uint32_t bits;  // index << kIndexShift | flags
    uint32_t index() const { return bits >> kIndexShift; }
  };
  struct CellXZ {
    int x, z;
  };
  // The cells of one class's volumes (oversize ones aside). Its cells are the broad phase's, or
  // a half or a quarter of them where its volumes and the ones that ask it are that small (hit
  // boxes, shots), so that a query meets few volumes that are not near it.
  struct Bounds {
    float minX, minZ, maxX, maxZ;
  };
  struct Grid {
    std::vector<uint32_t> members;  // ascending
    Bounds bounds{};                // of all members
    double widths = 0;              // the sum of their widths and depths
    float reach = 0;                // the farthest any member's bounds reach from its centre
    bool byCentre = false;          // each member filed once, in the cell of its centre
    float inverseCell = 1;
    bool dense = true;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the cells a dense grid covers
    uint32_t hashMask = 0;
    std::vector<uint32_t> cellStart;  // bucket -> first entry; one extra at the end
    std::vector<Entry> entries;       // ascending by index within a bucket
    std::vector<CellXZ> entryCells;   // a hashed grid's, by entry
    uint32_t Bucket(int cellX, int cellZ) const;
  };
  void BuildClasses(const LayerMatrix& layers);
  Proxy ProxyOf(const ColliderVolume& v) const;
  void PlaceProxy(const ColliderVolume& v, Proxy& p) const;
  void BuildProxies(const std::vector<ColliderVolume>& volumes);
  static CellBox CellsOf(const Proxy& p, float inverseCell);
  static CellBox CentreCell(const Proxy& p, float inverseCell);
  // The cells where the centres of the members of a grid filed by centre that may meet `p` lie.
  static CellBox CentresNear(const Proxy& p, const Grid& grid);
  // The grids each class looks in: its own if it meets itself (for later volumes only), and of
  // every other class it meets whichever of the two has more volumes, so the fewer ask the many.
  void ChooseAskers();
  // Files the grid's members in cells about `width` wide (the widest mean width of the volumes
  // that go in or ask), down to a quarter of the broad phase's cells.
  void BuildGrid(Grid& grid, double width);
  void FileByCentre(Grid& grid, size_t buckets);
  static bool FinerCellsPay(const Grid& grid, double width);
  // Adds to found_ the volumes of `grid` from index `first` on that meet `q`, each once.
  void QueryGrid(const Proxy& q, uint32_t first, const Grid& grid, size_t& count);
  template <bool kHashed>
  void QueryCells(const Proxy& q, uint32_t first, const Grid& grid, size_t& count);
  void SortFound(size_t count);
  // The volumes that ask some grid, in increasing order.
  void ListAskers();
  void AddOversizePairs(std::vector<uint64_t>& pairs);

  float cellSize_ = 1;
  float inverseCell_ = 1;
  std::array<uint8_t, LayerMatrix::kLayers> layerClass_{};
  std::array<uint32_t, LayerMatrix::kLayers> classMeets_{};  // per class, the classes it meets
  std::array<uint32_t, LayerMatrix::kLayers> classAsks_{};   // per class, the grids it looks in
  std::array<double, LayerMatrix::kLayers> classWidth_{};    // per class, the mean width of its volumes
  uint32_t occupied_ = 0;                                    // classes with volumes in a grid
  // What FindPairsAmongFew tests of a volume with ground area.
  struct FewVolume {
    GroundFootprint footprint;
    uint32_t index;
    uint32_t meets;  // its layer's row
    uint32_t layer;  // its layer's bit
    bool trigger;
  };
  std::vector<FewVolume> few_;
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> oversize_;
  std::vector<Grid> grids_;  // by class
  std::vector<CellBox> memberCells_;     // of one grid's members, while it is built
  std::vector<uint32_t> memberBuckets_;  // the same, of one filed by centre
  std::vector<uint32_t> cursor_;
  std::vector<uint32_t> askers_, mergedAskers_;
  std::vector<uint32_t> found_;  // scratch of one query; only its front holds finds
  std::vector<uint64_t> bits_;   // all clear between queries
  std::vector<uint64_t> extra_;
  std::vector<uint64_t> merged_;
};
