#include "engine/broad_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Cell coordinates are clamped here so that far-off or huge volumes cannot overflow an int;
// clamping keeps the order of coordinates, so no overlap is lost. Building and asking a grid use
// this same function, and it never decreases as the coordinate grows, which is all they need.
constexpr float kCellLimit = 1 << 28;

int CellOf(float coordinate, float inverseCell) {
  const float cell = std::clamp(coordinate * inverseCell, -kCellLimit, kCellLimit);
  const int truncated = static_cast<int>(cell);
  return truncated - (static_cast<float>(truncated) > cell);  // rounded down
}

uint64_t PairKey(uint32_t a, uint32_t b) { return static_cast<uint64_t>(a) << 32 | b; }

// Room for `n`, grown geometrically: the sizes creep up from frame to frame, and an exact fit
// would reallocate at every new peak.
template <class T>
void Reserve(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

template <class T>
void Fill(std::vector<T>& v, size_t n, T value) {
  Reserve(v, n);
  v.assign(n, value);
}

}  // namespace

void FindAllPairs(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs, const LayerMatrix& layers) {
  pairs.clear();
  for (uint32_t i = 0; i < volumes.size(); ++i)
    for (uint32_t j = i + 1; j < volumes.size(); ++j)
      if (VolumesMeet(volumes[i], volumes[j], layers)) pairs.push_back(PairKey(i, j));
}

void BroadPhase::FindPairsAmongFew(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs,
                                   const LayerMatrix& layers) {
  pairs.clear();
  few_.clear();
  // A volume whose layer meets none of the layers there are meets nothing here.
  uint32_t present = 0;
  for (const ColliderVolume& v : volumes) present |= LayerBit(v.layer);
  for (uint32_t i = 0; i < volumes.size(); ++i) {
    const ColliderVolume& v = volumes[i];
    const uint32_t meets = layers.Row(v.layer);
    if ((meets & present) != 0 && HasGroundArea(v))
      few_.push_back({GroundFootprint::Of(v), i, meets, LayerBit(v.layer), v.isTrigger});
  }
  const FewVolume* const end = few_.data() + few_.size();
  for (const FewVolume* p = few_.data(); p != end; ++p)
    for (const FewVolume* q = p + 1; q != end; ++q)
      if ((p->meets & q->layer) != 0 && (p->trigger || q->trigger) && !ApartAlongX(p->footprint, q->footprint) &&
          Overlap(p->footprint, q->footprint))
        pairs.push_back(PairKey(p->index, q->index));
}

void LayerMatrix::Set(int layerA, int layerB, bool collide) {
  if (!InRange(layerA) || !InRange(layerB)) return;
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  rows_[layerA] = collide ? rows_[layerA] | bitB : rows_[layerA] & ~bitB;
  rows_[layerB] = collide ? rows_[layerB] | bitA : rows_[layerB] & ~bitA;
}

void BroadPhase::SetCellSize(float size) {
  cellSize_ = size > 0 && std::isfinite(size) ? size : 1;
  inverseCell_ = 1 / cellSize_;
}

void BroadPhase::FindPairs(const std::vector<ColliderVolume>& volumes, std::vector<uint64_t>& pairs,
                           const LayerMatrix& layers) {
  pairs.clear();
  BuildClasses(layers);
  BuildProxies(volumes);
  ChooseAskers();
  uint32_t asked = 0;
  for (uint32_t left = occupied_; left != 0; left &= left - 1) asked |= classAsks_[std::countr_zero(left)];
  for (; asked != 0; asked &= asked - 1) {
    const int c = std::countr_zero(asked);
    // Cells fit both the grid's volumes and the ones that ask it.
    double width = classWidth_[c];
    for (uint32_t left = occupied_; left != 0; left &= left - 1)
      if (classAsks_[std::countr_zero(left)] >> c & 1u) width = std::max(width, classWidth_[std::countr_zero(left)]);
    BuildGrid(grids_[c], width);
  }
  Fill<uint64_t>(bits_, (proxies_.size() + 63) / 64, 0);
  ListAskers();
  // Each pair is found once: within a class by its first volume, between two classes by the
  // volume of the class that asks the other.
  for (uint32_t a : askers_) {
    const Proxy& p = proxies_[a];
    size_t count = 0;
    for (uint32_t asks = classAsks_[p.cls]; asks != 0; asks &= asks - 1) {
      const int c = std::countr_zero(asks);
      QueryGrid(p, c == p.cls ? a + 1 : 0, grids_[c], count);
    }
    SortFound(count);
    for (size_t i = 0; i < count; ++i) pairs.push_back(a < found_[i] ? PairKey(a, found_[i]) : PairKey(found_[i], a));
  }
  if (!std::is_sorted(pairs.begin(), pairs.end())) std::sort(pairs.begin(), pairs.end());
  AddOversizePairs(pairs);
}

void BroadPhase::ListAskers() {
  askers_.clear();
  for (uint32_t left = occupied_; left != 0; left &= left - 1) {
    const int c = std::countr_zero(left);
    if (classAsks_[c] == 0) continue;
    const std::vector<uint32_t>& members = grids_[c].members;
    Reserve(mergedAskers_, askers_.size() + members.size());
    mergedAskers_.resize(askers_.size() + members.size());
    std::merge(askers_.begin(), askers_.end(), members.begin(), members.end(), mergedAskers_.begin());
    askers_.swap(mergedAskers_);
  }
}

void BroadPhase::ChooseAskers() {
  for (uint32_t left = occupied_; left != 0; left &= left - 1) {
    const int c = std::countr_zero(left);
    const size_t own = grids_[c].members.size();
    classWidth_[c] = grids_[c].widths / (2.0 * static_cast<double>(own));
    classAsks_[c] = 0;
    for (uint32_t meets = classMeets_[c] & occupied_; meets != 0; meets &= meets - 1) {
      const int d = std::countr_zero(meets);
      const size_t other = grids_[d].members.size();
      if (d == c ? own > 1 : own < other || (own == other && c < d)) classAsks_[c] |= 1u << d;
    }
  }
}

// Layers with equal rows meet the same layers (each other included, or not), so they can share a
// class; a layer that meets nothing has none, and its volumes are left out altogether.
void BroadPhase::BuildClasses(const LayerMatrix& layers) {
  std::array<uint32_t, LayerMatrix::kLayers> classRows{};
  size_t classes = 0;
  for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
    const uint32_t row = layers.Row(layer);
    layerClass_[layer] = kNoClass;
    if (row == 0) continue;
    size_t c = 0;
    while (c < classes && classRows[c] != row) ++c;
    if (c == classes) classRows[classes++] = row;
    layerClass_[layer] = static_cast<uint8_t>(c);
  }
  for (size_t c = 0; c < classes; ++c) {
    classMeets_[c] = 0;
    for (uint32_t row = classRows[c]; row != 0; row &= row - 1)
      classMeets_[c] |= 1u << layerClass_[std::countr_zero(row)];
  }
  if (grids_.size() < classes) grids_.resize(classes);
  for (Grid& grid : grids_) {
    grid.members.clear();
    grid.bounds = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    grid.widths = 0;
    grid.reach = 0;
  }
  occupied_ = 0;
}

inline BroadPhase::CellBox BroadPhase::CentreCell(const Proxy& p, float inverseCell) {
  const int x = CellOf(p.x, inverseCell), z = CellOf(p.z, inverseCell);
  return {x, z, x, z};
}

// A member that meets `p` has its bounds meet p's, so its centre lies within the grid's reach of
// them; the reach is taken wide by the same hair as the bounds, which covers any rounding.
inline BroadPhase::CellBox BroadPhase::CentresNear(const Proxy& p, const Grid& grid) {
  const float padX = (std::max(std::abs(p.minX), std::abs(p.maxX)) + grid.reach) * 1e-6f;
  const float padZ = (std::max(std::abs(p.minZ), std::abs(p.maxZ)) + grid.reach) * 1e-6f;
  const float reachX = grid.reach + padX, reachZ = grid.reach + padZ;
  return {CellOf(p.minX - reachX, grid.inverseCell), CellOf(p.minZ - reachZ, grid.inverseCell),
          CellOf(p.maxX + reachX, grid.inverseCell), CellOf(p.maxZ + reachZ, grid.inverseCell)};
}

inline BroadPhase::CellBox BroadPhase::CellsOf(const Proxy& p, float inverseCell) {
  return {CellOf(p.minX, inverseCell), CellOf(p.minZ, inverseCell), CellOf(p.maxX, inverseCell),
          CellOf(p.maxZ, inverseCell)};
}

void BroadPhase::PlaceProxy(const ColliderVolume& v, Proxy& p) const {
  p.cls = v.layer >= 0 && v.layer < LayerMatrix::kLayers ? layerClass_[v.layer] : kNoClass;
  p.skip = p.cls == kNoClass || !HasGroundArea(v);
  if (p.skip) return;
  static_cast<GroundFootprint&>(p) = GroundFootprint::Of(v);
  p.trigger = v.isTrigger;
  // The bounds are taken a hair wide, so rounding in Overlap can never reach past them.
  const float reachX = p.halfX + p.radius, reachZ = p.halfZ + p.radius;
  const float padX = (std::abs(p.x) + reachX) * 1e-6f, padZ = (std::abs(p.z) + reachZ) * 1e-6f;
  p.minX = p.x - reachX - padX;
  p.maxX = p.x + reachX + padX;
  p.minZ = p.z - reachZ - padZ;
  p.maxZ = p.z + reachZ + padZ;
  // Bounds this wide cover at most kMaxSpan cells along an axis; wider ones (among them ones so
  // far out that the hair is wide, or whose bounds overflowed) are oversize. Measured without
  // finding cells, which costs several conversions a volume.
  const float span = std::max(p.maxX - p.minX, p.maxZ - p.minZ) * inverseCell_;
  p.oversize = !(span < kMaxSpan - 1);
}

BroadPhase::Proxy BroadPhase::ProxyOf(const ColliderVolume& v) const {
  Proxy p;
  PlaceProxy(v, p);
  return p;
}

// Each proxy is written where it stays: one built aside and copied in is read back before its
// parts are stored, which stalls.
void BroadPhase::BuildProxies(const std::vector<ColliderVolume>& volumes) {
  proxies_.resize(volumes.size());
  oversize_.clear();
  for (uint32_t i = 0; i < volumes.size(); ++i) {
    Proxy& p = proxies_[i];
    PlaceProxy(volumes[i], p);
    if (p.skip) continue;
    if (p.oversize) {
      oversize_.push_back(i);
      continue;
    }
    Grid& grid = grids_[p.cls];
    grid.members.push_back(i);
    grid.bounds.minX = std::min(grid.bounds.minX, p.minX);
    grid.bounds.minZ = std::min(grid.bounds.minZ, p.minZ);
    grid.bounds.maxX = std::max(grid.bounds.maxX, p.maxX);
    grid.bounds.maxZ = std::max(grid.bounds.maxZ, p.maxZ);
    grid.widths += double{p.maxX - p.minX} + double{p.maxZ - p.minZ};
    grid.reach = std::max({grid.reach, p.x - p.minX, p.maxX - p.x, p.z - p.minZ, p.maxZ - p.z});
    occupied_ |= 1u << p.cls;
  }
}

uint32_t BroadPhase::Grid::Bucket(int cellX, int cellZ) const {
  if (dense) return static_cast<uint32_t>((cellZ - z0) * (x1 - x0 + 1) + (cellX - x0));
  uint32_t h = static_cast<uint32_t>(cellX) * 0x9E3779B1u ^ static_cast<uint32_t>(cellZ) * 0x85EBCA77u;
  h ^= h >> 15;
  return h & hashMask;
}

// Cells half as wide pay while they stay as wide as the volumes: a volume is filed in about as
// many cells, and a query meets fewer that are not near it. Where the grid's volumes would still
// be filed by centre, cells may go down to half that width, as filing then costs the same.
bool BroadPhase::FinerCellsPay(const Grid& grid, double width) {
  const double finerCell = 0.5 / grid.inverseCell;
  return finerCell >= width || (2 * finerCell >= width && 2 * grid.reach <= finerCell);
}

// Counting sort of (cell, volume) entries; filling in volume order keeps every bucket ascending.
void BroadPhase::BuildGrid(Grid& grid, double width) {
  grid.inverseCell = inverseCell_;
  for (int finer = 0; finer < 2 && FinerCellsPay(grid, width); ++finer) grid.inverseCell *= 2;
  // The cells are known from the bounds of all members (a cell never comes before the cell of a
  // smaller coordinate), so the buckets are counted as the members' cells are found.
  grid.byCentre = 2 * grid.reach * grid.inverseCell <= 1;
  const int64_t x0 = CellOf(grid.bounds.minX, grid.inverseCell), z0 = CellOf(grid.bounds.minZ, grid.inverseCell);
  const int64_t x1 = CellOf(grid.bounds.maxX, grid.inverseCell), z1 = CellOf(grid.bounds.maxZ, grid.inverseCell);
  const int64_t denseCells = (x1 - x0 + 1) * (z1 - z0 + 1);
  const auto members = static_cast<int64_t>(grid.members.size());
  // Every bucket is cleared and summed each frame, so a grid is dense only where its volumes fill it.
  grid.dense = denseCells <= 4 * members;
  size_t buckets = 1;
  if (grid.dense) {
    grid.x0 = static_cast<int>(x0);
    grid.z0 = static_cast<int>(z0);
    grid.x1 = static_cast<int>(x1);
    grid.z1 = static_cast<int>(z1);
    buckets = static_cast<size_t>(denseCells);
  } else {
    while (buckets < static_cast<size_t>(4 * members)) buckets <<= 1;
    grid.hashMask = static_cast<uint32_t>(buckets - 1);
  }
  Fill<uint32_t>(grid.cellStart, buckets + 1, 0);
  if (grid.byCentre) {
    FileByCentre(grid, buckets);
    return;
  }
  size_t entryCount = 0;
  memberCells_.clear();
  for (uint32_t i : grid.members) {
    const Proxy& p = proxies_[i];
    const CellBox c = CellsOf(p, grid.inverseCell);
    memberCells_.push_back(c);
    entryCount += static_cast<size_t>(c.x1 - c.x0 + 1) * static_cast<size_t>(c.z1 - c.z0 + 1);
    for (int z = c.z0; z <= c.z1; ++z)
      for (int x = c.x0; x <= c.x1; ++x) ++grid.cellStart[grid.Bucket(x, z) + 1];
  }
  for (size_t b = 1; b <= buckets; ++b) grid.cellStart[b] += grid.cellStart[b - 1];
  Reserve(cursor_, buckets);
  cursor_.assign(grid.cellStart.begin(), grid.cellStart.end() - 1);
  grid.entries.resize(entryCount);
  grid.entryCells.resize(grid.dense ? 0 : entryCount);
  // Field by field: an entry built whole on the stack first is read back before its parts are
  // written, which stalls every copy.
  for (size_t k = 0; k < grid.members.size(); ++k) {
    const uint32_t i = grid.members[k];
    const Proxy& p = proxies_[i];
    const CellBox& c = memberCells_[k];
    const uint32_t bits = i << Entry::kIndexShift | (p.trigger ? Entry::kTrigger : 0);
    for (int z = c.z0; z <= c.z1; ++z)
      for (int x = c.x0; x <= c.x1; ++x) {
        const uint32_t at = cursor_[grid.Bucket(x, z)]++;
        Entry& e = grid.entries[at];
        e.footprint = p;
        e.bits = bits | (x == c.x0 ? Entry::kFirstColumn : 0) | (z == c.z0 ? Entry::kFirstRow : 0);
        if (!grid.dense) grid.entryCells[at] = {x, z};
      }
  }
}

// One entry a member, in the bucket of its centre, which is found once.
void BroadPhase::FileByCentre(Grid& grid, size_t buckets) {
  memberBuckets_.clear();
  for (uint32_t i : grid.members) {
    const CellBox c = CentreCell(proxies_[i], grid.inverseCell);
    const uint32_t bucket = grid.Bucket(c.x0, c.z0);
    memberBuckets_.push_back(bucket);
    ++grid.cellStart[bucket + 1];
  }
  for (size_t b = 1; b <= buckets; ++b) grid.cellStart[b] += grid.cellStart[b - 1];
  Reserve(cursor_, buckets);
  cursor_.assign(grid.cellStart.begin(), grid.cellStart.end() - 1);
  grid.entries.resize(grid.members.size());
  grid.entryCells.resize(grid.dense ? 0 : grid.members.size());
  for (size_t k = 0; k < grid.members.size(); ++k) {
    const uint32_t i = grid.members[k];
    const Proxy& p = proxies_[i];
    const uint32_t at = cursor_[memberBuckets_[k]]++;
    Entry& e = grid.entries[at];
    e.footprint = p;
    e.bits = i << Entry::kIndexShift | (p.trigger ? Entry::kTrigger : 0) | Entry::kFirstColumn | Entry::kFirstRow;
    if (!grid.dense) {
      const CellBox c = CentreCell(p, grid.inverseCell);
      grid.entryCells[at] = {c.x0, c.z0};
    }
  }
}

void BroadPhase::QueryGrid(const Proxy& pa, uint32_t first, const Grid& grid, size_t& count) {
  if (grid.members.back() < first) return;
  if (grid.dense)
    QueryCells<false>(pa, first, grid, count);
  else
    QueryCells<true>(pa, first, grid, count);
}

// Every candidate is written and kept only if it counts, which costs less than guessing at a
// branch that goes both ways. A dense grid has nothing outside its cells, so the query is cut to
// them. A pair counts in the cell where the columns and the rows of both volumes begin: off the
// asking volume's first column only the copies in their own first column count, and so for rows.
template <bool kHashed>
void BroadPhase::QueryCells(const Proxy& pa, uint32_t first, const Grid& grid, size_t& count) {
  const CellBox cells = grid.byCentre ? CentresNear(pa, grid) : CellsOf(pa, grid.inverseCell);
  const uint32_t firstCellFlags = grid.byCentre ? 0 : Entry::kFirstColumn | Entry::kFirstRow;
  int x0 = cells.x0, x1 = cells.x1, z0 = cells.z0, z1 = cells.z1;
  if (!kHashed) {
    x0 = std::max(x0, grid.x0);
    x1 = std::min(x1, grid.x1);
    z0 = std::max(z0, grid.z0);
    z1 = std::min(z1, grid.z1);
    if (x0 > x1) return;  // beside the grid
  }
  const uint32_t asker = pa.trigger ? Entry::kTrigger : 0;
  const uint32_t firstBits = first << Entry::kIndexShift;
  const Entry* entries = grid.entries.data();
  // Entries [from, to) of cell (x, z), or of a run of cells when not hashed.
  auto scan = [&](uint32_t from, uint32_t to, uint32_t needed, int x, int z) {
    if (from != to && entries[from].bits < firstBits)
      from = static_cast<uint32_t>(
          std::partition_point(entries + from, entries + to,
                               [firstBits](const Entry& entry) { return entry.bits < firstBits; }) -
          entries);
    if (found_.size() < count + (to - from)) found_.resize(2 * (count + (to - from)));
    uint32_t* out = found_.data();
    for (uint32_t i = from; i < to; ++i) {
      const Entry& e = entries[i];
      uint32_t counts = ((e.bits & needed) == needed) & ((asker | e.bits) & Entry::kTrigger);
      if (kHashed) counts &= (grid.entryCells[i].x == x) & (grid.entryCells[i].z == z);
      out[count] = e.index();
      count += counts & Overlap(pa, e.footprint);
    }
  };
  for (int z = z0; z <= z1; ++z) {
    const uint32_t rowNeeded = z != cells.z0 ? Entry::kFirstRow : 0;
    // A row of a dense grid is one run of entries; with entries of every index, volumes filed
    // once read it whole, others read its first column apart from the rest.
    if (!kHashed && first == 0) {
      const uint32_t row = grid.Bucket(x0, z), columns = static_cast<uint32_t>(x1 - x0);
      if (grid.byCentre) {
        scan(grid.cellStart[row], grid.cellStart[row + columns + 1], 0, x0, z);
        continue;
      }
      const uint32_t firstColumn = x0 != cells.x0 ? Entry::kFirstColumn : 0;
      scan(grid.cellStart[row], grid.cellStart[row + 1], firstCellFlags & (rowNeeded | firstColumn), x0, z);
      if (columns > 0)
        scan(grid.cellStart[row + 1], grid.cellStart[row + columns + 1],
             firstCellFlags & (rowNeeded | Entry::kFirstColumn), x0 + 1, z);
      continue;
    }
    for (int x = x0; x <= x1; ++x) {
      const uint32_t bucket = grid.Bucket(x, z);
      scan(grid.cellStart[bucket], grid.cellStart[bucket + 1],
           firstCellFlags & (rowNeeded | (x != cells.x0 ? Entry::kFirstColumn : 0)), x, z);
    }
  }
}

// Finds from several cells come in runs; a long list is put in order through a bit set.
void BroadPhase::SortFound(size_t count) {
  uint32_t* first = found_.data();
  uint32_t* last = first + count;
  if (std::is_sorted(first, last)) return;
  if (count < 64) {  // a few: put each in place among the ones before it
    for (uint32_t* i = first + 1; i != last; ++i) {
      const uint32_t v = *i;
      uint32_t* j = i;
      for (; j != first && j[-1] > v; --j) *j = j[-1];
      *j = v;
    }
    return;
  }
  const auto [lo, hi] = std::minmax_element(first, last);
  const size_t firstWord = *lo / 64, lastWord = *hi / 64;
  for (const uint32_t* b = first; b != last; ++b) bits_[*b / 64] |= uint64_t{1} << (*b % 64);
  for (size_t w = firstWord; w <= lastWord; ++w) {
    for (uint64_t word = bits_[w]; word != 0; word &= word - 1)
      *first++ = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)));
    bits_[w] = 0;
  }
}

// Oversize volumes meet every volume of the classes theirs meets by a plain pass, then join the
// sorted list.
void BroadPhase::AddOversizePairs(std::vector<uint64_t>& pairs) {
  if (oversize_.empty()) return;
  extra_.clear();
  for (uint32_t o : oversize_) {
    const Proxy& po = proxies_[o];
    const uint32_t meets = classMeets_[po.cls];
    for (uint32_t x = 0; x < proxies_.size(); ++x) {
      const Proxy& px = proxies_[x];
      if (x == o || px.skip || (px.oversize && x < o) || (meets >> px.cls & 1u) == 0) continue;
      if ((po.trigger || px.trigger) && Overlap(po, px)) extra_.push_back(o < x ? PairKey(o, x) : PairKey(x, o));
    }
  }
  std::sort(extra_.begin(), extra_.end());
  merged_.resize(pairs.size() + extra_.size());
  std::merge(pairs.begin(), pairs.end(), extra_.begin(), extra_.end(), merged_.begin());
  pairs.swap(merged_);
}

void BroadPhase::Index(const std::vector<ColliderVolume>& volumes, const LayerMatrix& layers) {
  BuildClasses(layers);
  BuildProxies(volumes);
  // Any volume may ask, so the cells stay the broad phase's.
  for (uint32_t left = occupied_; left != 0; left &= left - 1)
    BuildGrid(grids_[std::countr_zero(left)], std::numeric_limits<double>::infinity());
  Fill<uint64_t>(bits_, (proxies_.size() + 63) / 64, 0);
}

// An oversize volume, asking or indexed, is met by a plain pass, as in FindPairs.
void BroadPhase::Overlapping(const ColliderVolume& v, std::vector<uint32_t>& found) {
  found.clear();
  const Proxy q = ProxyOf(v);
  if (q.skip) return;
  const uint32_t meets = classMeets_[q.cls];
  auto meet = [&](uint32_t x) {
    const Proxy& px = proxies_[x];
    return !px.skip && (meets >> px.cls & 1u) != 0 && (q.trigger || px.trigger) && Overlap(q, px);
  };
  if (q.oversize) {
    for (uint32_t x = 0; x < proxies_.size(); ++x)
      if (meet(x)) found.push_back(x);
    return;
  }
  size_t count = 0;
  for (uint32_t m = meets & occupied_; m != 0; m &= m - 1) QueryGrid(q, 0, grids_[std::countr_zero(m)], count);
  for (uint32_t o : oversize_)
    if (meet(o)) {
      if (found_.size() <= count) found_.resize(2 * count + 1);
      found_[count++] = o;
    }
  SortFound(count);
  found.assign(found_.begin(), found_.begin() + static_cast<long>(count));
}
