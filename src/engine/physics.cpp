#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"

namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

void Collider::SetCircle(float radius, float height) {
  shape_ = ColliderShape::Circle;
  radius_ = radius;
  height_ = height;
}

void Collider::SetBox(Vec3 halfExtents) {
  shape_ = ColliderShape::Box;
  halfExtents_ = halfExtents;
}

bool Collider::IsLive() const { return isActiveAndEnabled() && !gameObject().IsDestroyed(); }

ColliderVolume Collider::WorldVolume() const {
  const GameObject& object = gameObject();
  const Vec3 scale = object.LossyScale();
  ColliderVolume v;
  v.shape = shape_;
  v.isTrigger = isTrigger;
  v.layer = object.layer;
  v.center = object.TransformPoint(center);
  v.radius = radius_ * MaxAbs(scale.x, scale.z);
  v.halfHeight = height_ * 0.5f * std::abs(scale.y);
  v.halfExtents = {halfExtents_.x * std::abs(scale.x), halfExtents_.y * std::abs(scale.y),
                   halfExtents_.z * std::abs(scale.z)};
  return v;
}

void Collider::Awake() { TriggerWorld::Of(scene()).Add(*this); }

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

// A service of the scene: it goes when the scene does, after the scene's objects (and with them
// every collider) have been removed.
TriggerWorld& TriggerWorld::Of(Scene& scene) {
  if (auto* world = scene.FindService<TriggerWorld>()) return *world;
  TriggerWorld& world = scene.AddService(std::unique_ptr<TriggerWorld>(new TriggerWorld));
  scene.AddPhase(
      "contacts", [&world] { world.Step(); }, "removal");
  return world;
}

TriggerWorld::~TriggerWorld() {
  for (const Member& m : members_)
    if (m.collider) m.collider->world_ = nullptr;
}

std::vector<Collider*> TriggerWorld::Colliders() const {
  std::vector<Collider*> out;
  for (const Member& m : members_)
    if (m.collider) out.push_back(m.collider);
  return out;
}

void TriggerWorld::Add(Collider& collider) {
  collider.world_ = this;
  collider.id_ = nextId_++;
  members_.push_back({collider.id_, &collider});
}

// Contacts still open are closed at once: the collider is about to be freed, and its partners
// must not keep it in their lists.
void TriggerWorld::Remove(Collider& collider) {
  collider.world_ = nullptr;
  auto member = std::lower_bound(members_.begin(), members_.end(), collider.id_,
                                 [](const Member& m, uint32_t id) { return m.id < id; });
  if (member != members_.end() && member->collider == &collider) {
    member->collider = nullptr;
    ++removed_;
  }
  auto partners = std::move(collider.touching_);
  collider.touching_.clear();
  std::sort(partners.begin(), partners.end(), [](Collider* a, Collider* b) { return a->id_ < b->id_; });
  for (Collider* partner : partners) {
    const uint32_t lo = std::min(partner->id_, collider.id_), hi = std::max(partner->id_, collider.id_);
    const uint64_t key = static_cast<uint64_t>(lo) << 32 | hi;
    auto c = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                              [](const Contact& x, uint64_t k) { return x.key < k; });
    if (c != contacts_.end() && c->key == key && c->first) {
      c->first = nullptr;
      ++closed_;
    }
    std::erase(partner->touching_, &collider);
  }
  for (Collider* partner : partners) Notify(*partner, collider, false);
}

void TriggerWorld::Open(const Contact& c) {
  c.first->touching_.push_back(c.second);
  c.second->touching_.push_back(c.first);
}

void TriggerWorld::Close(const Contact& c) {
  std::erase(c.first->touching_, c.second);
  std::erase(c.second->touching_, c.first);
}

void TriggerWorld::Step() {
  Gather();
  if (allPairs_)
    FindAllPairs(volumes_, pairs_, layers_);
  else
    broadPhase_.FindPairs(volumes_, pairs_, layers_);
  Diff();
  Deliver();
}

void TriggerWorld::Gather() {
  if (removed_ > 0) {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [](const Member& m) { return !m.collider; }),
                   members_.end());
    removed_ = 0;
  }
  live_.clear();
  liveIds_.clear();
  volumes_.clear();
  // A collider whose layer meets nothing (a pick box) cannot be in a contact: it is not even placed.
  // Nor is a circle of no radius, which an unbuilt tile's range volume is: it touches nothing.
  for (const Member& m : members_) {
    const Collider& c = *m.collider;
    if (layers_.Row(c.layer()) == 0 || (c.shape_ == ColliderShape::Circle && c.radius_ == 0) || !c.IsLive()) continue;
    live_.push_back(m.collider);
    liveIds_.push_back(m.id);
    volumes_.push_back(m.collider->WorldVolume());
  }
}

// Both lists are sorted by key (live colliders are in id order), so one merge splits them into
// contacts that go on, contacts that ended and contacts that began. Contacts a removal closed
// have been reported already.
void TriggerWorld::Diff() {
  kept_.clear();
  exits_.clear();
  enters_.clear();
  auto old = contacts_.begin();
  auto pass = [&](uint64_t key) {
    for (; old != contacts_.end() && old->key < key; ++old)
      if (old->first) exits_.push_back(*old);
  };
  for (uint64_t pair : pairs_) {
    const uint32_t i = static_cast<uint32_t>(pair >> 32), j = static_cast<uint32_t>(pair);
    const uint64_t key = static_cast<uint64_t>(liveIds_[i]) << 32 | liveIds_[j];
    pass(key);
    if (old != contacts_.end() && old->key == key && old->first) {
      kept_.push_back(*old++);
    } else if (&live_[i]->gameObject() != &live_[j]->gameObject()) {
      enters_.push_back({key, live_[i], live_[j]});
    }
  }
  for (; old != contacts_.end(); ++old)
    if (old->first) exits_.push_back(*old);
}

void TriggerWorld::Deliver() {
  contacts_.swap(kept_);
  closed_ = 0;
  for (const Contact& e : exits_) {
    Close(e);
    Notify(*e.first, *e.second, false);
    Notify(*e.second, *e.first, false);
  }
  opened_.clear();
  for (const Contact& e : enters_) {
    if (!e.first->IsLive() || !e.second->IsLive()) continue;
    opened_.push_back(e);
    Open(e);
    Notify(*e.first, *e.second, true);
    Notify(*e.second, *e.first, true);
  }
  kept_.resize(contacts_.size() + opened_.size());
  std::merge(contacts_.begin(), contacts_.end(), opened_.begin(), opened_.end(), kept_.begin(),
             [](const Contact& a, const Contact& b) { return a.key < b.key; });
  contacts_.swap(kept_);
}

// Behaviours added by one of these calls are left out of it.
void TriggerWorld::Notify(Collider& receiver, Collider& other, bool enter) {
  GameObject& object = receiver.gameObject();
  const size_t count = object.behaviours().size();
  for (size_t i = 0; i < count && !object.IsDestroyed(); ++i) {
    Behaviour& b = *object.behaviours()[i];
    if (enter)
      b.OnTriggerEnter(other);
    else
      b.OnTriggerExit(other);
  }
}

namespace {

// Where the ray is inside [lo, hi] along one axis, narrowing [enter, exit]; false once empty.
bool ClipSlab(float origin, float direction, float lo, float hi, float& enter, float& exit) {
  if (direction == 0) return origin >= lo && origin <= hi;
  float t0 = (lo - origin) / direction, t1 = (hi - origin) / direction;
  if (t0 > t1) std::swap(t0, t1);
  enter = std::max(enter, t0);
  exit = std::min(exit, t1);
  return enter <= exit;
}

// Where the ray is within `radius` of the vertical axis through (cx, cz), narrowing [enter, exit].
bool ClipCylinder(Vec3 o, Vec3 d, float cx, float cz, float radius, float& enter, float& exit) {
  const float ox = o.x - cx, oz = o.z - cz;
  const float a = d.x * d.x + d.z * d.z, c = ox * ox + oz * oz - radius * radius;
  if (a == 0) return c <= 0;
  const float b = ox * d.x + oz * d.z;  // half the linear coefficient
  const float disc = b * b - a * c;
  if (disc < 0) return false;
  const float root = std::sqrt(disc);
  enter = std::max(enter, (-b - root) / a);
  exit = std::min(exit, (-b + root) / a);
  return enter <= exit;
}

// The distance at which the ray enters the volume, if it does so ahead of its origin.
std::optional<float> EntryDistance(const ColliderVolume& v, Vec3 o, Vec3 d) {
  float enter = -INFINITY, exit = INFINITY;
  if (v.shape == ColliderShape::Box) {
    const Vec3 lo = v.center - v.halfExtents, hi = v.center + v.halfExtents;
    if (!ClipSlab(o.x, d.x, lo.x, hi.x, enter, exit) || !ClipSlab(o.y, d.y, lo.y, hi.y, enter, exit) ||
        !ClipSlab(o.z, d.z, lo.z, hi.z, enter, exit))
      return std::nullopt;
  } else {
    if (v.radius <= 0 || !ClipSlab(o.y, d.y, v.center.y - v.halfHeight, v.center.y + v.halfHeight, enter, exit) ||
        !ClipCylinder(o, d, v.center.x, v.center.z, v.radius, enter, exit))
      return std::nullopt;
  }
  if (enter < 0 || !std::isfinite(enter)) return std::nullopt;
  return enter;
}

}  // namespace

std::optional<RaycastHit> Raycast(const TriggerWorld& world, Vec3 origin, Vec3 direction, uint32_t layerMask,
                                  float maxDistance) {
  const float length = direction.Length();
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const Vec3 d = direction * (1 / length);
  std::optional<RaycastHit> best;
  for (Collider* collider : world.Colliders()) {
    if ((LayerBit(collider->layer()) & layerMask) == 0 || !collider->IsLive()) continue;
    const std::optional<float> t = EntryDistance(collider->WorldVolume(), origin, d);
    if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
    best = RaycastHit{collider, *t, origin + d * *t};
  }
  return best;
}
