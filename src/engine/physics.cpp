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

void Collider::SetStatic(bool isStatic) {
  if (static_ == isStatic) return;
  static_ = isStatic;
  if (world_) world_->Restatic(*this);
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
  members_.push_back({collider.id_, &collider, collider.static_});
  if (collider.static_) ListStatic(collider);
}

TriggerWorld::Member* TriggerWorld::FindMember(const Collider& collider) {
  auto member = std::lower_bound(members_.begin(), members_.end(), collider.id_,
                                 [](const Member& m, uint32_t id) { return m.id < id; });
  return member != members_.end() && member->collider == &collider ? &*member : nullptr;
}

void TriggerWorld::ListStatic(Collider& collider) {
  auto at = std::lower_bound(statics_.begin(), statics_.end(), collider.id_,
                             [](const StaticMember& s, uint32_t id) { return s.id < id; });
  statics_.insert(at, {collider.id_, &collider});
  staticsChanged_ = true;
}

void TriggerWorld::UnlistStatic(const Collider& collider) {
  std::erase_if(statics_, [&](const StaticMember& s) { return s.collider == &collider; });
  staticsChanged_ = true;
}

void TriggerWorld::Restatic(Collider& collider) {
  Member* member = FindMember(collider);
  if (!member) return;
  member->isStatic = collider.static_;
  if (collider.static_)
    ListStatic(collider);
  else
    UnlistStatic(collider);
}

// Contacts still open are closed at once: the collider is about to be freed, and its partners
// must not keep it in their lists.
void TriggerWorld::Remove(Collider& collider) {
  collider.world_ = nullptr;
  if (Member* member = FindMember(collider)) {
    member->collider = nullptr;
    ++removed_;
    if (member->isStatic) UnlistStatic(collider);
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

void TriggerWorld::VolumeList::Clear() {
  colliders.clear();
  ids.clear();
  volumes.clear();
}

void TriggerWorld::VolumeList::Add(Collider* collider, uint32_t id, const ColliderVolume& volume) {
  colliders.push_back(collider);
  ids.push_back(id);
  volumes.push_back(volume);
}

void TriggerWorld::Step() {
  Gather();
  FindContacts();
  Diff();
  Deliver();
}

bool TriggerWorld::Placed(const Collider& c) const {
  return layers_.Row(c.layer()) != 0 && !(c.shape_ == ColliderShape::Circle && c.radius_ == 0) && c.IsLive();
}

void TriggerWorld::Gather() {
  if (removed_ > 0) {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [](const Member& m) { return !m.collider; }),
                   members_.end());
    removed_ = 0;
  }
  moving_.Clear();
  for (const Member& m : members_)
    if (!m.isStatic && Placed(*m.collider)) moving_.Add(m.collider, m.id, m.collider->WorldVolume());
  if (staticsChanged_ || StaticsChanged()) PlaceStatics();
}

// A static volume is not placed again unless one of these changed; its place is taken to stay.
bool TriggerWorld::StaticsChanged() const {
  for (const StaticMember& s : statics_) {
    const Collider& c = *s.collider;
    const bool placed = Placed(c);
    if (placed != s.placed) return true;
    if (placed && (c.isTrigger != s.isTrigger || c.shape_ != s.shape || c.layer() != s.layer ||
                   c.radius_ != s.radius || c.halfExtents_ != s.halfExtents))
      return true;
  }
  return false;
}

void TriggerWorld::PlaceStatics() {
  static_.Clear();
  for (StaticMember& s : statics_) {
    const Collider& c = *s.collider;
    s.placed = Placed(c);
    s.isTrigger = c.isTrigger;
    s.shape = c.shape_;
    s.layer = c.layer();
    s.radius = c.radius_;
    s.halfExtents = c.halfExtents_;
    if (s.placed) static_.Add(s.collider, s.id, c.WorldVolume());
  }
  staticPhase_.FindPairs(static_.volumes, pairs_, layers_);
  ToContacts(static_, pairs_, staticContacts_);
  staticPhase_.Index(static_.volumes, layers_);
  staticsChanged_ = false;
}

// Pairs of one list's indices as contacts; the list is in id order, so they stay in key order.
void TriggerWorld::ToContacts(const VolumeList& list, const std::vector<uint64_t>& pairs,
                              std::vector<Contact>& out) const {
  out.clear();
  for (uint64_t pair : pairs) {
    const uint32_t i = static_cast<uint32_t>(pair >> 32), j = static_cast<uint32_t>(pair);
    out.push_back({static_cast<uint64_t>(list.ids[i]) << 32 | list.ids[j], list.colliders[i], list.colliders[j]});
  }
}

namespace {
template <class T, class Less>
void MergeInto(const std::vector<T>& a, const std::vector<T>& b, std::vector<T>& out, Less less) {
  out.resize(a.size() + b.size());
  std::merge(a.begin(), a.end(), b.begin(), b.end(), out.begin(), less);
}
}  // namespace

void TriggerWorld::FindContacts() {
  if (allPairs_) {
    FindAllPairContacts();
    return;
  }
  broadPhase_.FindPairs(moving_.volumes, pairs_, layers_);
  ToContacts(moving_, pairs_, movingPairs_);
  FindStaticContacts();
  const auto byKey = [](const Contact& a, const Contact& b) { return a.key < b.key; };
  MergeInto(movingPairs_, movingThenStatic_, mergedMoving_, byKey);
  MergeInto(staticContacts_, staticThenMoving_, mergedStatic_, byKey);
  MergeInto(mergedMoving_, mergedStatic_, found_, byKey);
}

// Each moving volume looks itself up among the static ones, in id order. A pair whose moving
// volume has the lower id comes out in key order at once; the others (most: the map is made
// before its units) are put in key order by a counting sort on the static volume.
void TriggerWorld::FindStaticContacts() {
  movingThenStatic_.clear();
  staticFirst_.clear();
  const size_t statics = static_.ids.size();
  if (statics == 0) {
    staticThenMoving_.clear();
    return;
  }
  bucketStart_.assign(statics + 1, 0);
  for (uint32_t k = 0; k < moving_.ids.size(); ++k) {
    staticPhase_.Overlapping(moving_.volumes[k], overlaps_);
    const uint32_t id = moving_.ids[k];
    for (uint32_t s : overlaps_) {
      if (static_.ids[s] < id) {
        staticFirst_.push_back({s, k});
        ++bucketStart_[s + 1];
      } else {
        movingThenStatic_.push_back({static_cast<uint64_t>(id) << 32 | static_.ids[s], moving_.colliders[k],
                                     static_.colliders[s]});
      }
    }
  }
  for (size_t s = 1; s <= statics; ++s) bucketStart_[s] += bucketStart_[s - 1];
  staticThenMoving_.resize(staticFirst_.size());
  for (auto [s, k] : staticFirst_)
    staticThenMoving_[bucketStart_[s]++] = {static_cast<uint64_t>(static_.ids[s]) << 32 | moving_.ids[k],
                                            static_.colliders[s], moving_.colliders[k]};
}

// The baseline: every volume, static or moving, against every other.
void TriggerWorld::FindAllPairContacts() {
  all_.Clear();
  size_t s = 0;
  for (size_t k = 0; k < moving_.ids.size(); ++k) {
    for (; s < static_.ids.size() && static_.ids[s] < moving_.ids[k]; ++s)
      all_.Add(static_.colliders[s], static_.ids[s], static_.volumes[s]);
    all_.Add(moving_.colliders[k], moving_.ids[k], moving_.volumes[k]);
  }
  for (; s < static_.ids.size(); ++s) all_.Add(static_.colliders[s], static_.ids[s], static_.volumes[s]);
  FindAllPairs(all_.volumes, pairs_, layers_);
  ToContacts(all_, pairs_, found_);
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
  for (const Contact& f : found_) {
    pass(f.key);
    if (old != contacts_.end() && old->key == f.key && old->first) {
      kept_.push_back(*old++);
    } else if (&f.first->gameObject() != &f.second->gameObject()) {
      enters_.push_back(f);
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
