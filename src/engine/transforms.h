#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/prefetch.h"

// The local transforms of a scene's objects, with the few flags the frame reads for each of them
// on every placement, kept by the scene in dense arrays instead of inside the heap objects. Each
// object holds one slot; the slot's parent index names the parent's slot, so a placement walks up
// these arrays and never touches the objects themselves: at battle scale that walk is made tens of
// thousands of times a frame. What a placement reads of a level (its offset, its parent and its
// flags) sits in one record with the generation and the layer, so a level costs one cache line;
// rotations and scales, read only for the few levels that have them, have arrays of their own.
//
// A removed object's slot goes onto a free list (chained through the parent index) and is handed
// to the next new object; the slot's generation is counted up on every removal, so a handle
// {index, generation} taken earlier is refused once its object is gone. The arrays only grow,
// and keep their storage: a frame that removes as many objects as it adds allocates nothing.
//
// Placements do the same arithmetic in the same order as a walk over the objects did: from the
// object up to its top-level ancestor, each level's scale, then rotation, then offset. Nothing
// is cached but whether a level is scaled or turned at all, which only lets the walk skip work.
struct TransformHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  friend bool operator==(TransformHandle, TransformHandle) = default;
};

class TransformStore {
 public:
  static constexpr uint32_t kNoParent = UINT32_MAX;

  // A slot at the top level, at the origin, unturned, unscaled, on layer 0, active, not destroyed.
  uint32_t Add();
  // Frees the slot for reuse; handles to it are refused from now on.
  void Remove(uint32_t slot);
  TransformHandle Handle(uint32_t slot) const { return {slot, slots_[slot].generation}; }
  // Whether the handle's object still holds its slot.
  bool Valid(TransformHandle handle) const {
    return handle.index < slots_.size() && slots_[handle.index].generation == handle.generation &&
           (slots_[handle.index].flags & kInUse) != 0;
  }
  // Slots in use.
  size_t Count() const { return count_; }

  Vec3 LocalPosition(uint32_t slot) const { return slots_[slot].position; }
  Vec3 LocalEulerAngles(uint32_t slot) const { return angles_[slot]; }
  Vec3 LocalScale(uint32_t slot) const { return scale_[slot]; }
  void SetLocalPosition(uint32_t slot, Vec3 position) { slots_[slot].position = position; }
  void SetLocalEulerAngles(uint32_t slot, Vec3 degrees);
  void SetLocalScale(uint32_t slot, Vec3 scale);

  uint32_t Parent(uint32_t slot) const { return slots_[slot].parent; }
  // Asks for a slot's record ahead of its use (a hint; any slot number will do).
  void PrefetchSlot(uint32_t slot) const { Prefetch(slots_.data() + (slot < slots_.size() ? slot : 0)); }
  void SetParent(uint32_t slot, uint32_t parent) { slots_[slot].parent = parent; }
  int Layer(uint32_t slot) const { return slots_[slot].layer; }
  void SetLayer(uint32_t slot, int layer) {
    slots_[slot].layer = layer;
    Touched(slot);
  }

  bool ActiveInHierarchy(uint32_t slot) const { return (slots_[slot].flags & kActive) != 0; }
  bool Destroyed(uint32_t slot) const { return (slots_[slot].flags & kDestroyed) != 0; }
  // Active in the hierarchy and not destroyed.
  bool Live(uint32_t slot) const { return (slots_[slot].flags & (kActive | kDestroyed)) == kActive; }
  void SetActiveInHierarchy(uint32_t slot, bool active) {
    SetFlag(slot, kActive, active);
    Touched(slot);
  }
  void SetDestroyed(uint32_t slot, bool destroyed) {
    SetFlag(slot, kDestroyed, destroyed);
    Touched(slot);
    upholderFalls_ += destroyed && (slots_[slot].flags & kUpholds) != 0;
    if (destroyed && destroyedInto_) destroyedInto_->push_back(slot);
  }
  // While set, every slot destroyed is written into `into` (the trigger world, while it delivers).
  void RecordDestroyed(std::vector<uint32_t>* into) { destroyedInto_ = into; }

  // Watched slots count their changes of layer, activity and destruction in one counter: the
  // trigger world watches the objects of static volumes, and asks the counter instead of every
  // one of them each frame. A slot stays watched until its object is removed.
  void Watch(uint32_t slot) { SetFlag(slot, kWatched, true); }
  uint64_t WatchedChanges() const { return watchedChanges_; }
  // Slots that something else stands on (an aimed volume's upholder) count their destructions in
  // a counter of their own, which the trigger world asks after every contact call it makes.
  void WatchUpholder(uint32_t slot) { SetFlag(slot, kUpholds, true); }
  uint64_t UpholderFalls() const { return upholderFalls_; }

  // A point given in the slot's local space, in the world; `lossyScale` is the product of the
  // scales on the way up.
  Vec3 Place(uint32_t slot, Vec3 local, Vec3& lossyScale) const {
    Vec3 p = local, scale{1, 1, 1};
    for (uint32_t s = slot; s != kNoParent; s = slots_[s].parent) {
      if ((slots_[s].flags & (kScaled | kTurned)) != 0) Shape(s, p, scale);
      p += slots_[s].position;
    }
    lossyScale = scale;
    return p;
  }
  Vec3 TransformPoint(uint32_t slot, Vec3 local) const;
  Vec3 InverseTransformPoint(uint32_t slot, Vec3 world) const;
  // The slot's own origin in the world: its local position placed by its parent.
  Vec3 WorldPosition(uint32_t slot) const {
    Vec3 scale;
    return Place(slots_[slot].parent, slots_[slot].position, scale);
  }
  // The local position that puts the slot's origin at `world` under its present parent.
  Vec3 LocalPositionAt(uint32_t slot, Vec3 world) const;
  Mat3 WorldRotation(uint32_t slot) const;
  Vec3 LossyScale(uint32_t slot) const;

  // The offsets of a slot and its ancestors, read in one walk, for several placements at and
  // above that slot: a kill in flight asks three of them of its target every frame. The same
  // bits as the store's placements, for a chain on which no level is scaled or turned.
  struct MovedChain {
    static constexpr int kMaxDepth = 4;  // a unit on the battlefield is three deep
    Vec3 offset[kMaxDepth];              // from the slot up
    int depth = 0;
    // `local` placed by the levels from `level` up: Place(slot, local) for level 0, and the
    // slot's WorldPosition for `local` = offset[0] and level 1.
    Vec3 Place(Vec3 local, int level = 0) const {
      for (int i = level; i < depth; ++i) local += offset[i];
      return local;
    }
    // InverseTransformPoint(slot, world).
    Vec3 Undo(Vec3 world) const {
      for (int i = depth; i-- > 0;) world -= offset[i];
      return world;
    }
  };
  // False, and `chain` unusable, when a level on the way up is scaled or turned or the chain is
  // deeper than kMaxDepth.
  bool ReadMovedChain(uint32_t slot, MovedChain& chain) const {
    int depth = 0;
    for (uint32_t s = slot; s != kNoParent; s = slots_[s].parent) {
      if ((slots_[s].flags & (kScaled | kTurned)) != 0 || depth == MovedChain::kMaxDepth) return false;
      chain.offset[depth++] = slots_[s].position;
    }
    chain.depth = depth;
    return true;
  }

 private:
  enum Flag : uint8_t { kInUse = 1, kActive = 2, kDestroyed = 4, kScaled = 8, kTurned = 16, kWatched = 32, kUpholds = 64 };
  void Touched(uint32_t slot) { watchedChanges_ += (slots_[slot].flags & kWatched) != 0; }
  void SetFlag(uint32_t slot, uint8_t flag, bool on) {
    slots_[slot].flags = static_cast<uint8_t>(on ? slots_[slot].flags | flag : slots_[slot].flags & ~flag);
  }
  bool Scaled(uint32_t slot) const { return (slots_[slot].flags & kScaled) != 0; }
  bool Turned(uint32_t slot) const { return (slots_[slot].flags & kTurned) != 0; }
  // A scaled or turned level's part of a placement, before its offset.
  void Shape(uint32_t slot, Vec3& p, Vec3& scale) const;
  // One level undone.
  Vec3 Undo(uint32_t slot, Vec3 p) const;

  // What a placement and a check of a handle or of liveness read, side by side: a placement
  // reads one record a level, and one cache line holds two.
  struct alignas(32) Slot {
    Vec3 position;
    uint32_t parent = kNoParent;  // for a free slot: the next free slot
    uint32_t generation = 0;
    int layer = 0;
    uint8_t flags = 0;
  };
  std::vector<Slot> slots_;
  std::vector<Vec3> angles_;  // degrees; read only for a turned slot
  std::vector<Vec3> scale_;   // read only for a scaled slot
  uint32_t firstFree_ = kNoParent;
  uint64_t watchedChanges_ = 0;
  uint64_t upholderFalls_ = 0;
  std::vector<uint32_t>* destroyedInto_ = nullptr;
  size_t count_ = 0;
};
