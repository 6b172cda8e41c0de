#include "engine/transforms.h"

#include <bit>

namespace {

// The same answers as `scale != Vec3{1, 1, 1}` and `angles != Vec3{}` (either zero counts), read
// from the bits.
bool IsScaled(Vec3 scale) {
  constexpr uint32_t kOne = 0x3f800000u;
  return ((std::bit_cast<uint32_t>(scale.x) ^ kOne) | (std::bit_cast<uint32_t>(scale.y) ^ kOne) |
          (std::bit_cast<uint32_t>(scale.z) ^ kOne)) != 0;
}

bool IsTurned(Vec3 angles) {
  return ((std::bit_cast<uint32_t>(angles.x) | std::bit_cast<uint32_t>(angles.y) | std::bit_cast<uint32_t>(angles.z)) &
          0x7fffffffu) != 0;
}

}  // namespace

uint32_t TransformStore::Add() {
  uint32_t slot = firstFree_;
  if (slot != kNoParent) {
    firstFree_ = parent_[slot];
  } else {
    slot = static_cast<uint32_t>(generation_.size());
    position_.emplace_back();
    angles_.emplace_back();
    scale_.emplace_back();
    parent_.emplace_back();
    layer_.emplace_back();
    flags_.emplace_back();
    generation_.emplace_back();
  }
  position_[slot] = {};
  angles_[slot] = {};
  scale_[slot] = {1, 1, 1};
  parent_[slot] = kNoParent;
  layer_[slot] = 0;
  flags_[slot] = kInUse | kActive;
  ++count_;
  return slot;
}

void TransformStore::Remove(uint32_t slot) {
  flags_[slot] = 0;
  ++generation_[slot];
  parent_[slot] = firstFree_;
  firstFree_ = slot;
  --count_;
}

void TransformStore::SetLocalEulerAngles(uint32_t slot, Vec3 degrees) {
  angles_[slot] = degrees;
  SetFlag(slot, kTurned, IsTurned(degrees));
}

void TransformStore::SetLocalScale(uint32_t slot, Vec3 scale) {
  scale_[slot] = scale;
  SetFlag(slot, kScaled, IsScaled(scale));
}

// Most levels (the battlefield, its units) are neither turned nor scaled, and there a point only
// moves.
Vec3 TransformStore::Place(uint32_t slot, Vec3 local, Vec3& lossyScale) const {
  Vec3 p = local;
  Vec3 scale{1, 1, 1};
  for (uint32_t s = slot; s != kNoParent; s = parent_[s]) {
    if (Scaled(s)) {
      p = Vec3::Scale(scale_[s], p);
      scale = Vec3::Scale(scale, scale_[s]);
    }
    if (Turned(s)) p = Mat3::FromEulerDegrees(angles_[s]) * p;
    p += position_[s];
  }
  lossyScale = scale;
  return p;
}

Vec3 TransformStore::TransformPoint(uint32_t slot, Vec3 local) const {
  Vec3 scale;
  return Place(slot, local, scale);
}

// Undoes the levels from the top down: offset, then rotation, then scale (a zero scale maps to 0).
Vec3 TransformStore::InverseTransformPoint(uint32_t slot, Vec3 world) const {
  const uint32_t parent = parent_[slot];
  Vec3 p = (parent != kNoParent ? InverseTransformPoint(parent, world) : world) - position_[slot];
  if (Turned(slot)) p = Mat3::FromEulerDegrees(angles_[slot]).Transposed() * p;
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  const Vec3 s = scale_[slot];
  return {p.x * inv(s.x), p.y * inv(s.y), p.z * inv(s.z)};
}

Vec3 TransformStore::WorldPosition(uint32_t slot) const {
  const uint32_t parent = parent_[slot];
  return parent != kNoParent ? TransformPoint(parent, position_[slot]) : position_[slot];
}

Vec3 TransformStore::LocalPositionAt(uint32_t slot, Vec3 world) const {
  const uint32_t parent = parent_[slot];
  return parent != kNoParent ? InverseTransformPoint(parent, world) : world;
}

Mat3 TransformStore::WorldRotation(uint32_t slot) const {
  const Mat3 local = Mat3::FromEulerDegrees(angles_[slot]);
  const uint32_t parent = parent_[slot];
  return parent != kNoParent ? WorldRotation(parent) * local : local;
}

Vec3 TransformStore::LossyScale(uint32_t slot) const {
  Vec3 scale{1, 1, 1};
  for (uint32_t s = slot; s != kNoParent; s = parent_[s])
    if (Scaled(s)) scale = Vec3::Scale(scale, scale_[s]);
  return scale;
}
