#include "engine/game_object.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/scene.h"

namespace {

// The same answers as `scale != Vec3{1, 1, 1}` and `angles != Vec3{}` (either zero counts), read
// from the bits: these run for every level of every placement the frame asks for.
bool Scaled(Vec3 scale) {
  constexpr uint32_t kOne = 0x3f800000u;
  return ((std::bit_cast<uint32_t>(scale.x) ^ kOne) | (std::bit_cast<uint32_t>(scale.y) ^ kOne) |
          (std::bit_cast<uint32_t>(scale.z) ^ kOne)) != 0;
}

bool Turned(Vec3 angles) {
  return ((std::bit_cast<uint32_t>(angles.x) | std::bit_cast<uint32_t>(angles.y) | std::bit_cast<uint32_t>(angles.z)) &
          0x7fffffffu) != 0;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  UpdateActivation();
}

void GameObject::UpdateActivation() {
  const bool nowActive = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != activeInHierarchy_) PropagateActivation(nowActive);
}

// Runs on the object whose flag changed; below it, only children whose own flags are on change.
void GameObject::PropagateActivation(bool becameActive) {
  activeInHierarchy_ = becameActive;
  for (auto& b : behaviours_) {
    if (becameActive) {
      scene_.Wake(*b);
      scene_.Enable(*b);
    } else {
      scene_.Disable(*b);
      if (b->startedRoutines_) scene_.routines().StopAllOwnedBy(*b);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->PropagateActivation(becameActive);
}

GameObject* GameObject::Find(std::string_view path) const { return FindPath(children_, path); }

GameObject* GameObject::FindPath(const ObjectList& objects, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& o : objects) {
    if (o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  const Vec3 world = position();
  std::shared_ptr<GameObject> self = shared_from_this();
  auto& from = parent_ ? parent_->children_ : scene_.roots_;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_.roots_).push_back(self);
  if (worldPositionStays) SetPosition(world);
  UpdateActivation();
}

// Walks up the parents; most of them (the battlefield, its units) are neither turned nor scaled,
// and for those a point only moves.
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 scale;
  return Place(local, scale);
}

Vec3 GameObject::Place(Vec3 local, Vec3& lossyScale) const {
  Vec3 p = local;
  Vec3 scale{1, 1, 1};
  for (const GameObject* o = this; o; o = o->parent_) {
    if (Scaled(o->localScale)) {
      p = Vec3::Scale(o->localScale, p);
      scale = Vec3::Scale(scale, o->localScale);
    }
    if (Turned(o->localEulerAngles)) p = Mat3::FromEulerDegrees(o->localEulerAngles) * p;
    p += o->localPosition;
  }
  lossyScale = scale;
  return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 p = (parent_ ? parent_->InverseTransformPoint(world) : world) - localPosition;
  if (Turned(localEulerAngles)) p = Mat3::FromEulerDegrees(localEulerAngles).Transposed() * p;
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale.x), p.y * inv(localScale.y), p.z * inv(localScale.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Mat3 GameObject::WorldRotation() const {
  const Mat3 local = Mat3::FromEulerDegrees(localEulerAngles);
  return parent_ ? parent_->WorldRotation() * local : local;
}

Vec3 GameObject::LossyScale() const {
  Vec3 scale{1, 1, 1};
  for (const GameObject* o = this; o; o = o->parent_)
    if (Scaled(o->localScale)) scale = Vec3::Scale(scale, o->localScale);
  return scale;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.owner_ = this;
  behaviours_.push_back(std::move(behaviour));
  scene_.Register(b);
}
