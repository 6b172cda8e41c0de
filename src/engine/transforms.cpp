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
    firstFree_ = slots_[slot].parent;
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    angles_.emplace_back();
    scale_.emplace_back();
  }
  slots_[slot].position = {};
  angles_[slot] = {};
  scale_[slot] = {1, 1, 1};
  slots_[slot].parent = kNoParent;
  slots_[slot].layer = 0;
  slots_[slot].flags = kInUse | kActive;
  ++count_;
  return slot;
}

void TransformStore::Remove(uint32_t slot) {
  slots_[slot].flags = 0;
  ++slots_[slot].generation;
  slots_[slot].parent = firstFree_;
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
// moves: the walk itself is inline, and only a shaped level comes here.
void TransformStore::Shape(uint32_t slot, Vec3& p, Vec3& scale) const {
  if (Scaled(slot)) {
    p = Vec3::Scale(scale_[slot], p);
    scale = Vec3::Scale(scale, scale_[slot]);
  }
  if (Turned(slot)) p = Mat3::FromEulerDegrees(angles_[slot]) * p;
}

Vec3 TransformStore::TransformPoint(uint32_t slot, Vec3 local) const {
  Vec3 scale;
  return Place(slot, local, scale);
}

// Undoes the levels from the top down: offset, then rotation, then scale (a zero scale maps to 0).
// The chain is read once into a buffer and undone from its top; a chain deeper than the buffer
// has its upper part undone first, by the same means.
//
// An unscaled level's scale is exactly 1 in every axis (see IsScaled), and multiplying by
// 1.0f / 1.0f changes no bit of a number (not of -0, and a quiet NaN stays itself), so such a
// level skips it.
Vec3 TransformStore::InverseTransformPoint(uint32_t slot, Vec3 world) const {
  constexpr int kDepth = 16;
  uint32_t chain[kDepth];
  int depth = 0;
  uint32_t s = slot;
  for (; s != kNoParent && depth < kDepth; s = slots_[s].parent) chain[depth++] = s;
  Vec3 p = s != kNoParent ? InverseTransformPoint(s, world) : world;
  while (depth > 0) p = Undo(chain[--depth], p);
  return p;
}

Vec3 TransformStore::Undo(uint32_t slot, Vec3 p) const {
  p -= slots_[slot].position;
  if (Turned(slot)) p = Mat3::FromEulerDegrees(angles_[slot]).Transposed() * p;
  if (!Scaled(slot)) return p;
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  const Vec3 s = scale_[slot];
  return {p.x * inv(s.x), p.y * inv(s.y), p.z * inv(s.z)};
}

Vec3 TransformStore::LocalPositionAt(uint32_t slot, Vec3 world) const {
  const uint32_t parent = slots_[slot].parent;
  return parent != kNoParent ? InverseTransformPoint(parent, world) : world;
}

Mat3 TransformStore::WorldRotation(uint32_t slot) const {
  const Mat3 local = Mat3::FromEulerDegrees(angles_[slot]);
  const uint32_t parent = slots_[slot].parent;
  return parent != kNoParent ? WorldRotation(parent) * local : local;
}

Vec3 TransformStore::LossyScale(uint32_t slot) const {
  Vec3 scale{1, 1, 1};
  for (uint32_t s = slot; s != kNoParent; s = slots_[s].parent)
    if (Scaled(s)) scale = Vec3::Scale(scale, scale_[s]);
  return scale;
}
