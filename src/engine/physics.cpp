#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/prefetch.h"
#include "engine/scene.h"

namespace {

constexpr uint32_t kNoVolume = ~0u;
// Up to this many moving volumes are tested pair by pair, those whose layers meet none of the
// others' left out: in a quiet round about half of them.
constexpr size_t kFewMoving = 64;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

uint64_t PairKey(uint32_t first, uint32_t second) { return static_cast<uint64_t>(first) << 32 | second; }

bool ById(const Collider* a, const Collider* b) { return a->id() < b->id(); }
bool ByKey(const ContactChange& a, const ContactChange& b) { return a.key < b.key; }

}  // namespace

void Collider::SetCircle(float radius, float height) {
  shape_ = ColliderShape::Circle;
  radius_ = radius;
  height_ = height;
  Reshaped();
}

void Collider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  Reshaped();
}

void Collider::SetBox(Vec3 halfExtents) {
  shape_ = ColliderShape::Box;
  halfExtents_ = halfExtents;
  Reshaped();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  Reshaped();
}

void Collider::SetTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  Reshaped();
}

void Collider::Reshaped() {
  if (world_) world_->Reshape(*this);
}

bool Collider::IsLive() const { return isActiveAndEnabled() && !gameObject().IsDestroyed(); }

ColliderVolume Collider::WorldVolume() const {
  if (world_) return TriggerWorld::VolumeOf(world_->transforms_, world_->MemberOf(*this));
  TriggerWorld::Member m{};
  m.slot = gameObject().transformSlot();
  TriggerWorld::CopyShape(*this, m);
  return TriggerWorld::VolumeOf(scene().transforms(), m);
}

ColliderVolume TriggerWorld::VolumeOf(const TransformStore& transforms, const Member& m) {
  ColliderVolume v;
  PlaceVolume(transforms, m, v);
  return v;
}

// Writes every field of `v`.
inline void TriggerWorld::PlaceVolume(const TransformStore& transforms, const Member& m, ColliderVolume& v) {
  Vec3 scale;
  v.shape = m.shape;
  v.isTrigger = m.isTrigger;
  v.layer = transforms.Layer(m.slot);
  v.center = transforms.Place(m.slot, m.center, scale);
  v.radius = m.radius * MaxAbs(scale.x, scale.z);
  v.halfHeight = m.height * 0.5f * std::abs(scale.y);
  v.halfExtents = {m.halfExtents.x * std::abs(scale.x), m.halfExtents.y * std::abs(scale.y),
                   m.halfExtents.z * std::abs(scale.z)};
}

void Collider::SetStatic(bool isStatic) {
  if (static_ == isStatic) return;
  static_ = isStatic;
  if (world_) world_->Restatic(*this);
}

void Collider::Awake() { TriggerWorld::Of(scene()).Add(*this); }

void Collider::SetAim(Collider* aim, const GameObject* upholder) {
  if (world_) world_->Aim(*this, aim, upholder);
}

void Collider::OnEnable() {
  if (!world_) return;
  world_->MemberOf(*this).live = true;
  if (static_) world_->staticsChanged_ = true;
}

void Collider::OnDisable() {
  if (!world_) return;
  world_->MemberOf(*this).live = false;
  if (world_->delivering_) world_->disabledAt_.push_back({id_, world_->Now()});
  if (static_) world_->staticsChanged_ = true;
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

// A service of the scene: it goes when the scene does, after the scene's objects (and with them
// every collider) have been removed.
TriggerWorld& TriggerWorld::Of(Scene& scene) {
  if (auto* world = scene.FindService<TriggerWorld>()) return *world;
  TriggerWorld& world = scene.AddService(std::unique_ptr<TriggerWorld>(new TriggerWorld(scene.transforms())));
  scene.AddPhase(
      "contacts", [&world] { world.Step(); }, "removal");
  return world;
}

TriggerWorld::~TriggerWorld() {
  for (const std::vector<Member>* list : {&members_, &statics_})
    for (const Member& m : *list)
      if (m.collider) m.collider->world_ = nullptr;
}

std::vector<Collider*> TriggerWorld::Colliders() const {
  std::vector<Collider*> out;
  auto s = statics_.begin();
  for (const Member& m : members_) {
    if (!m.collider) continue;
    for (; s != statics_.end() && s->id < m.id; ++s) out.push_back(s->collider);
    out.push_back(m.collider);
  }
  for (; s != statics_.end(); ++s) out.push_back(s->collider);
  return out;
}

void TriggerWorld::Add(Collider& collider) {
  collider.world_ = this;
  collider.id_ = nextId_++;
  Member record;
  record.id = collider.id_;
  record.collider = &collider;
  record.slot = collider.gameObject().transformSlot();
  Enlist(collider, record);
}

// Ids only grow, so a moving volume's record keeps the list in id order by joining at its end; a
// static one is put in its place, and the records after it are told where they now are.
void TriggerWorld::Enlist(Collider& collider, const Member& record) {
  if (!collider.static_) {
    collider.member_ = static_cast<uint32_t>(members_.size());
    members_.push_back(record);
    nearby_.emplace_back();
    aims_.emplace_back();
  } else {
    auto at = std::lower_bound(statics_.begin(), statics_.end(), record.id,
                               [](const Member& m, uint32_t id) { return m.id < id; });
    at = statics_.insert(at, record);
    transforms_.Watch(record.slot);
    Renumber(statics_, static_cast<uint32_t>(at - statics_.begin()));
    staticsChanged_ = true;
  }
  Reshape(collider);
}

// The record leaves its list: a moving one is closed up later, a static one at once.
TriggerWorld::Member TriggerWorld::Unlist(const Collider& collider, bool wasStatic) {
  if (!wasStatic) {
    Member& m = members_[collider.member_];
    const Member record = m;
    m.collider = nullptr;
    m.live = false;
    ++removed_;
    return record;
  }
  const Member record = statics_[collider.member_];
  statics_.erase(statics_.begin() + collider.member_);
  Renumber(statics_, collider.member_);
  staticsChanged_ = true;
  return record;
}

void TriggerWorld::Renumber(std::vector<Member>& list, uint32_t from) {
  for (uint32_t i = from; i < list.size(); ++i)
    if (list[i].collider) list[i].collider->member_ = i;
}

void TriggerWorld::CopyShape(const Collider& collider, Member& m) {
  m.isTrigger = collider.isTrigger_;
  m.shape = collider.shape_;
  m.radius = collider.radius_;
  m.height = collider.height_;
  m.halfExtents = collider.halfExtents_;
  m.center = collider.center_;
}

void TriggerWorld::Reshape(const Collider& collider) {
  CopyShape(collider, MemberOf(collider));
  if (collider.static_) staticsChanged_ = true;
}

// Removed records are closed up once they are a good part of the list, not on every removal:
// closing up tells every collider that moved where its record now is.
void TriggerWorld::CompactMembers() {
  if (removed_ < members_.size() / 4 + 8) return;
  size_t kept = 0;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i].collider) continue;
    members_[kept] = members_[i];
    aims_[kept] = aims_[i];
    nearby_[kept++] = nearby_[i];
  }
  members_.resize(kept);
  aims_.resize(kept);
  nearby_.resize(kept);
  Renumber(members_, 0);
  removed_ = 0;
}

// Called with the collider's flag already changed.
// A volume that becomes static loses its aim.
void TriggerWorld::Restatic(Collider& collider) {
  if (collider.static_ && members_[collider.member_].aimed) DropAim(collider.member_);
  Enlist(collider, Unlist(collider, !collider.static_));
}

// Contacts still open are closed at once: the collider is about to be freed, and its partners
// must not keep it in their lists.
// An exit call below may lift an aim whose volume touches this one (its upholder destroyed): that
// contact ends here too, in its place among the others, or unreported if its place has passed.
// So the record stays until the calls are done, for the lift to find.
void TriggerWorld::Remove(Collider& collider) {
  CheckFalls();  // an upholder that fell since: its volumes' contacts with this one end below
  Forget(collider);
  collider.world_ = nullptr;
  auto partners = TakePartners(collider);
  for (size_t i = 0; i < partners.size(); ++i) {
    Notify(*partners[i], collider, false);
    CheckFalls();
    if (collider.touching_.empty()) continue;
    const uint32_t at = partners[i]->id_;
    for (Collider* late : TakePartners(collider))
      if (late->id_ > at)
        partners.insert(std::upper_bound(partners.begin() + static_cast<std::ptrdiff_t>(i) + 1, partners.end(), late, ById),
                        late);
  }
  Forget(collider);  // again: the calls' lifts may have named it
  Unlist(collider, collider.static_);
}

// The collider's open contacts, closed, in id order of the partners.
std::vector<Collider*, PoolAllocator<Collider*>> TriggerWorld::TakePartners(Collider& collider) {
  auto partners = std::move(collider.touching_);
  collider.touching_.clear();
  std::sort(partners.begin(), partners.end(), ById);
  for (Collider* partner : partners) {
    if (ContactSet::Partner* contact = open_.Find(collider.id_, partner->id_)) contact->open = false;
    std::erase(partner->touching_, &collider);
  }
  return partners;
}

void TriggerWorld::Open(const ContactChange& c) {
  c.first->touching_.push_back(c.second);
  c.second->touching_.push_back(c.first);
}

void TriggerWorld::Close(const ContactChange& c) {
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
  CheckFalls();
  Gather();
  FindContacts();
  Diff();
  Deliver();
}

bool TriggerWorld::Placed(const Member& m) const {
  return m.live && transforms_.Live(m.slot) && layers_.Row(transforms_.Layer(m.slot)) != 0 &&
         !(m.shape == ColliderShape::Circle && m.radius == 0);
}

void TriggerWorld::Gather() {
  CompactMembers();
  moving_.swap(previousMoving_);
  movingColliders_.swap(previousMovingColliders_);
  moving_.clear();
  movingColliders_.clear();
  aimedMoving_.clear();
  if (movingAt_.size() < members_.size()) movingAt_.resize(members_.size());
  // Thousands of moving volumes have their objects' records all over the transforms.
  constexpr uint32_t kAhead = 8;
  for (uint32_t i = 0; i < members_.size(); ++i) {
    if (i + kAhead < members_.size()) transforms_.PrefetchSlot(members_[i + kAhead].slot);
    const Member& m = members_[i];
    if (!m.collider || !Placed(m)) continue;
    const auto k = static_cast<uint32_t>(moving_.size());
    movingAt_[i] = k;
    PlaceVolume(transforms_, m, moving_.emplace_back());
    if (!m.aimed) {
      movingColliders_.push_back({m.collider, m.id, i, false, nullptr});
      continue;
    }
    movingColliders_.push_back({m.collider, m.id, i, true, aims_[i].at});
    aimedMoving_.push_back(k);
  }
  staticsPlacedNow_ = staticsChanged_ || transforms_.WatchedChanges() != watchedChanges_;
  if (staticsPlacedNow_) PlaceStatics();
}

// A static volume is not placed again unless it changed; its place is taken to stay. Changes of
// shape, trigger flag and enabled state are told by the collider, and its object's changes of
// layer, activity and destruction by the transforms, which watch it.
void TriggerWorld::PlaceStatics() {
  previousStatic_ = static_;
  static_.Clear();
  staticAt_.assign(statics_.size(), kNoVolume);
  for (uint32_t i = 0; i < statics_.size(); ++i) {
    const Member& m = statics_[i];
    if (!Placed(m)) continue;
    staticAt_[i] = static_cast<uint32_t>(static_.ids.size());
    static_.Add(m.collider, m.id, VolumeOf(transforms_, m));
  }
  staticFootprints_.clear();
  for (const ColliderVolume& v : static_.volumes) staticFootprints_.push_back(GroundFootprint::Of(v));
  staticPhase_.FindPairs(static_.volumes, pairs_, layers_);
  AddPairs(static_, pairs_, staticContacts_);
  staticPhase_.Index(static_.volumes, layers_);
  staticsChanged_ = false;
  watchedChanges_ = transforms_.WatchedChanges();
  ++staticsVersion_;
  keptSlots_ = 0;
}

// Pairs of one list's indices, in order, as contacts owned by their first volumes.
void TriggerWorld::AddPairs(const VolumeList& list, const std::vector<uint64_t>& pairs, ContactSet& out) {
  out.Clear();
  uint32_t owner = kNoVolume;
  for (uint64_t pair : pairs) {
    const uint32_t i = static_cast<uint32_t>(pair >> 32), j = static_cast<uint32_t>(pair);
    if (i != owner) out.AddOwner(list.ids[i], list.colliders[owner = i]);
    out.AddPartner(list.ids[j], list.colliders[j]);
  }
}

// Hands `take` the static volumes that moving volume `k` overlaps, in order.
template <class Take>
void TriggerWorld::ForEachStaticHit(uint32_t k, Take take) {
  const ColliderVolume& v = moving_[k];
  if (movingColliders_[k].aimed) {
    if (aimStaticHit_ < aimStaticHits_.size() && aimStaticHits_[aimStaticHit_].first == k)
      take(aimStaticHits_[aimStaticHit_++].second);
    return;
  }
  if (static_.ids.empty() || !HasGroundArea(v)) return;
  const GroundFootprint footprint = GroundFootprint::Of(v);
  const Nearby* near = &nearby_[movingColliders_[k].member];
  if (!near->Holds(v, footprint, staticsVersion_)) near = &RenewNearby(k, footprint);
  for (uint32_t n = near->begin; n < near->end; ++n) {
    const uint32_t s = nearbyStatics_[n];
    if (Overlap(footprint, staticFootprints_[s])) take(s);
  }
}

// Each moving volume owns its contacts with static volumes and with later moving ones; contacts
// between static volumes are the ones found when they were placed.
void TriggerWorld::FindContacts() {
  if (allPairs_) {
    FindAllPairContacts();
    return;
  }
  FindMovingPairs();
  found_.Clear();
  const auto& staticOwners = staticContacts_.owners();
  auto staticOwner = staticOwners.begin();
  size_t pair = 0;
  aimStaticHit_ = 0;
  for (uint32_t k = 0; k < moving_.size(); ++k) {
    // Most aimed volumes (shots on their way) meet nothing: their aims' hits are known already.
    if (movingColliders_[k].aimed && (pair == movingPairs_.size() || movingPairs_[pair] >> 32 != k) &&
        (aimStaticHit_ == aimStaticHits_.size() || aimStaticHits_[aimStaticHit_].first != k))
      continue;
    const uint32_t id = movingColliders_[k].id;
    for (; staticOwner != staticOwners.end() && staticOwner->id < id; ++staticOwner)
      found_.CopyOwner(staticContacts_, *staticOwner);
    found_.AddOwner(id, movingColliders_[k].collider);
    if (pair == movingPairs_.size() || movingPairs_[pair] >> 32 != k) {
      // Most meet only statics: their hits go in as they are found, in order.
      ForEachStaticHit(k, [this](uint32_t s) { found_.AddPartner(static_.ids[s], static_.colliders[s]); });
      continue;
    }
    staticHits_.clear();
    ForEachStaticHit(k, [this](uint32_t s) { staticHits_.push_back(s); });
    auto hit = staticHits_.begin();
    for (; pair < movingPairs_.size() && movingPairs_[pair] >> 32 == k; ++pair) {
      const auto j = static_cast<uint32_t>(movingPairs_[pair]);
      for (; hit != staticHits_.end() && static_.ids[*hit] < movingColliders_[j].id; ++hit)
        found_.AddPartner(static_.ids[*hit], static_.colliders[*hit]);
      found_.AddPartner(movingColliders_[j].id, movingColliders_[j].collider);
    }
    for (; hit != staticHits_.end(); ++hit) found_.AddPartner(static_.ids[*hit], static_.colliders[*hit]);
  }
  for (; staticOwner != staticOwners.end(); ++staticOwner) found_.CopyOwner(staticContacts_, *staticOwner);
  CompactNearby();
}

// Only volumes whose layers meet a layer that some moving volume is on go into the moving grid:
// a range that looks for static hit boxes alone is left out.
// Aimed volumes are left out: they meet their aims alone.
void TriggerWorld::FindMovingPairs() {
  // A few (a quiet round) are tested pair by pair: much less work than filing them in grids.
  aimStaticHits_.clear();
  if (moving_.size() <= kFewMoving && aimedMoving_.empty()) {
    broadPhase_.FindPairsAmongFew(moving_, movingPairs_, layers_);
    return;
  }
  uint32_t movingLayers = 0;
  for (uint32_t k = 0; k < moving_.size(); ++k)
    if (!movingColliders_[k].aimed) movingLayers |= LayerBit(moving_[k].layer);
  meeting_.clear();
  meetingVolumes_.clear();
  for (uint32_t k = 0; k < moving_.size(); ++k) {
    if ((layers_.Row(moving_[k].layer) & movingLayers) == 0 || movingColliders_[k].aimed) continue;
    meeting_.push_back(k);
    meetingVolumes_.push_back(moving_[k]);
  }
  if (meetingVolumes_.size() <= kFewMoving)
    broadPhase_.FindPairsAmongFew(meetingVolumes_, movingPairs_, layers_);
  else
    broadPhase_.FindPairs(meetingVolumes_, movingPairs_, layers_);
  for (uint64_t& pair : movingPairs_)
    pair = static_cast<uint64_t>(meeting_[pair >> 32]) << 32 | meeting_[static_cast<uint32_t>(pair)];
  AddAimPairs();
}

// Where aimed volume `k`'s aim is this frame: in static_ (`isStatic`) or in moving_; kNoVolume
// when it is not placed or gone.
uint32_t TriggerWorld::AimIndex(uint32_t k, bool& isStatic) const {
  const Collider* aim = movingColliders_[k].aim;
  isStatic = false;
  if (!aim) return kNoVolume;
  if (aim->static_) {
    isStatic = true;
    const uint32_t s = aim->member_ < staticAt_.size() ? staticAt_[aim->member_] : kNoVolume;
    if (s == kNoVolume) isStatic = false;
    return s;
  }
  const uint32_t j = aim->member_ < movingAt_.size() ? movingAt_[aim->member_] : kNoVolume;
  return j < moving_.size() && movingColliders_[j].member == aim->member_ ? j : kNoVolume;
}

// The pairs of aimed volumes with moving aims, merged into the grid's in order, and with static
// ones, for the search of statics to take.
void TriggerWorld::AddAimPairs() {
  aimPairs_.clear();
  for (uint32_t k : aimedMoving_) {
    bool isStatic = false;
    const uint32_t j = AimIndex(k, isStatic);
    if (j == kNoVolume || (!isStatic && j == k)) continue;
    if (!VolumesMeet(moving_[k], isStatic ? static_.volumes[j] : moving_[j], layers_)) continue;
    if (isStatic)
      aimStaticHits_.push_back({k, j});
    else
      aimPairs_.push_back(PairKey(std::min(j, k), std::max(j, k)));
  }
  if (aimPairs_.empty()) return;
  std::sort(aimPairs_.begin(), aimPairs_.end());
  const size_t grid = movingPairs_.size();
  movingPairs_.insert(movingPairs_.end(), aimPairs_.begin(), aimPairs_.end());
  std::inplace_merge(movingPairs_.begin(), movingPairs_.begin() + static_cast<std::ptrdiff_t>(grid), movingPairs_.end());
  movingPairs_.erase(std::unique(movingPairs_.begin(), movingPairs_.end()), movingPairs_.end());
}

namespace {

struct Bounds {
  float x0, z0, x1, z1;
  bool Contain(float x, float z) const { return x0 <= x && x <= x1 && z0 <= z && z <= z1; }
};

// How far a footprint reaches from its centre along each axis, a hair wide so that rounding in
// Overlap can never reach past it.
Bounds ReachOf(const GroundFootprint& f) {
  const float reachX = f.halfX + f.radius, reachZ = f.halfZ + f.radius;
  const float padX = (std::abs(f.x) + reachX) * 1e-5f, padZ = (std::abs(f.z) + reachZ) * 1e-5f;
  return {f.x - reachX - padX, f.z - reachZ - padZ, f.x + reachX + padX, f.z + reachZ + padZ};
}

// Where the centre of a footprint of this size may go while its reach stays inside `box`: the
// reach padded as ReachOf pads it at the box's farthest corner (more than anywhere inside).
Bounds CentresInside(const Bounds& box, const GroundFootprint& f) {
  const float reachX = f.halfX + f.radius, reachZ = f.halfZ + f.radius;
  const float padX = (std::max(std::abs(box.x0), std::abs(box.x1)) + reachX) * 1e-5f;
  const float padZ = (std::max(std::abs(box.z0), std::abs(box.z1)) + reachZ) * 1e-5f;
  return {box.x0 + reachX + padX, box.z0 + reachZ + padZ, box.x1 - reachX - padX, box.z1 - reachZ - padZ};
}

// Square numbers this large no longer name squares a float can tell apart.
constexpr float kSquareLimit = 1 << 22;

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

}  // namespace

bool TriggerWorld::NearbyKey::operator==(const NearbyKey& o) const {
  return squareX == o.squareX && squareZ == o.squareZ && layer == o.layer && isTrigger == o.isTrigger &&
         Bits(halfX) == Bits(o.halfX) && Bits(halfZ) == Bits(o.halfZ) && Bits(radius) == Bits(o.radius);
}

uint32_t TriggerWorld::NearbyKey::Hash() const {
  uint32_t h = static_cast<uint32_t>(squareX) * 0x9E3779B1u ^ static_cast<uint32_t>(squareZ) * 0x85EBCA77u;
  h ^= (Bits(radius) * 0xC2B2AE3Du) ^ (Bits(halfX) * 0x27D4EB2Fu) ^ (Bits(halfZ) * 0x165667B1u);
  h ^= static_cast<uint32_t>(layer) * 0x2545F491u ^ static_cast<uint32_t>(isTrigger);
  return h ^ h >> 15;
}

// A new list for a volume whose list no longer holds. The centre may move within a square of the
// grid of squares half a broad-phase cell wide; volumes of one size, layer and trigger flag in one
// square share the list, so most volumes that walk where others walked find theirs made. Far out,
// where floats cannot tell such squares apart, the volume gets a list of its own with room to move
// a quarter of a broad-phase cell each way.
const TriggerWorld::Nearby& TriggerWorld::RenewNearby(uint32_t k, const GroundFootprint& footprint) {
  const ColliderVolume& v = moving_[k];
  Nearby& near = nearby_[movingColliders_[k].member];
  const float side = cellSize() / 2;
  const float squareX = std::floor(footprint.x / side), squareZ = std::floor(footprint.z / side);
  const float reachX = footprint.halfX + footprint.radius, reachZ = footprint.halfZ + footprint.radius;
  // Grown by more than CentresInside takes back, so that the centres cover the square.
  const float padX = (std::max(std::abs(squareX), std::abs(squareX + 1)) * side + 2 * reachX + 1) * 3e-5f;
  const float padZ = (std::max(std::abs(squareZ), std::abs(squareZ + 1)) * side + 2 * reachZ + 1) * 3e-5f;
  Bounds box{squareX * side - reachX - padX, squareZ * side - reachZ - padZ, (squareX + 1) * side + reachX + padX,
             (squareZ + 1) * side + reachZ + padZ};
  Bounds centres = CentresInside(box, footprint);
  const bool shared = std::abs(squareX) < kSquareLimit && std::abs(squareZ) < kSquareLimit &&
                      centres.Contain(footprint.x, footprint.z);
  const NearbyKey key{static_cast<int32_t>(shared ? squareX : 0), static_cast<int32_t>(shared ? squareZ : 0),
                      v.layer, v.isTrigger, footprint.halfX, footprint.halfZ, footprint.radius};
  NearbySlot* slot = shared ? &SlotOf(key) : nullptr;
  if (!slot || !Fresh(*slot)) {
    if (!shared) {
      const Bounds reach = ReachOf(footprint);
      const float room = side / 2;
      box = {reach.x0 - room, reach.z0 - room, reach.x1 + room, reach.z1 + room};
      centres = CentresInside(box, footprint);
    }
    const auto begin = static_cast<uint32_t>(nearbyStatics_.size());
    ColliderVolume query;
    query.shape = ColliderShape::Box;
    query.isTrigger = v.isTrigger;
    query.layer = v.layer;
    query.center = {(box.x0 + box.x1) / 2, 0, (box.z0 + box.z1) / 2};
    query.halfExtents = {(box.x1 - box.x0) / 2, 0, (box.z1 - box.z0) / 2};
    staticPhase_.Overlapping(query, overlaps_);
    nearbyStatics_.insert(nearbyStatics_.end(), overlaps_.begin(), overlaps_.end());
    near = {.layer = v.layer,
            .isTrigger = v.isTrigger,
            .staticsVersion = staticsVersion_,
            .halfX = footprint.halfX,
            .halfZ = footprint.halfZ,
            .radius = footprint.radius,
            .x0 = centres.x0,
            .z0 = centres.z0,
            .x1 = centres.x1,
            .z1 = centres.z1,
            .begin = begin,
            .end = static_cast<uint32_t>(nearbyStatics_.size())};
    if (slot) Keep(*slot, key, near);
    return near;
  }
  near = slot->nearby;
  return near;
}

// Open addressing in a table of fixed size: a slot made for an earlier placing of the statics or
// before the lists were last closed up is free again, and once half the slots are taken they are
// all forgotten at once. So the table is allocated once and the lists stay found in one probe or two.
TriggerWorld::NearbySlot& TriggerWorld::SlotOf(const NearbyKey& key) {
  if (nearbySlots_.empty()) nearbySlots_.resize(kNearbySlots);
  if (keptSlots_ >= kNearbySlots / 2) ForgetNearbySlots();
  for (uint32_t at = key.Hash();; ++at) {
    NearbySlot& slot = nearbySlots_[at & (kNearbySlots - 1)];
    if (!Fresh(slot) || slot.key == key) return slot;
  }
}

bool TriggerWorld::Fresh(const NearbySlot& slot) const {
  return slot.nearby.staticsVersion == staticsVersion_ && slot.generation == slotGeneration_;
}

void TriggerWorld::Keep(NearbySlot& slot, const NearbyKey& key, const Nearby& nearby) {
  slot = {key, nearby, slotGeneration_};
  ++keptSlots_;
}

void TriggerWorld::ForgetNearbySlots() {
  ++slotGeneration_;
  keptSlots_ = 0;
}

// Kept lists stay where they are and new ones go at the end, so lists of volumes that moved on or
// went pile up behind; once the lists added since the last closing-up outnumber the ones kept
// then, the lists that still hold for the statics as placed are copied together, and the others
// are dropped.
void TriggerWorld::CompactNearby() {
  if (nearbyStatics_.size() <= 2 * keptStatics_ + 4096) return;
  spareStatics_.clear();
  for (Nearby& n : nearby_) {
    if (n.staticsVersion != staticsVersion_) {
      n = Nearby{};
      continue;
    }
    const auto begin = static_cast<uint32_t>(spareStatics_.size());
    spareStatics_.insert(spareStatics_.end(), nearbyStatics_.begin() + n.begin, nearbyStatics_.begin() + n.end);
    n.begin = begin;
    n.end = static_cast<uint32_t>(spareStatics_.size());
  }
  nearbyStatics_.swap(spareStatics_);
  keptStatics_ = nearbyStatics_.size();
  ForgetNearbySlots();  // their lists have moved
}

// The baseline: every volume, static or moving, against every other.
void TriggerWorld::FindAllPairContacts() {
  all_.Clear();
  size_t s = 0;
  for (size_t k = 0; k < moving_.size(); ++k) {
    const MovingCollider& m = movingColliders_[k];
    for (; s < static_.ids.size() && static_.ids[s] < m.id; ++s)
      all_.Add(static_.colliders[s], static_.ids[s], static_.volumes[s]);
    all_.Add(m.collider, m.id, moving_[k]);
  }
  for (; s < static_.ids.size(); ++s) all_.Add(static_.colliders[s], static_.ids[s], static_.volumes[s]);
  FindAllPairs(all_.volumes, pairs_, layers_);
  AddPairs(all_, pairs_, found_);
}

// A pair on one object is found but never opened.
void TriggerWorld::Diff() {
  DiffContacts(open_, found_, changes_);
  std::erase_if(changes_.enters, [this](const ContactChange& e) {
    if (&e.first->gameObject() != &e.second->gameObject()) return false;
    found_.MarkClosed(e.slot);
    return true;
  });
  if (!liftedOpen_.empty()) TakeLiftedIntoDiff();
}

// Two steps ahead of delivery: the colliders of the change eight places on, and the objects and
// partner lists of the one four places on, whose colliders came in by now.
void TriggerWorld::PrefetchAhead(const std::vector<ContactChange>& changes, size_t i) {
  if (i + 8 < changes.size()) {
    Prefetch(changes[i + 8].first);
    Prefetch(changes[i + 8].second);
  }
  if (i + 4 < changes.size()) {
    for (const Collider* c : {changes[i + 4].first, changes[i + 4].second}) {
      Prefetch(c->owner_);
      Prefetch(c->touching_.data());
    }
  }
}

// Aims lifted by a call (an upholder destroyed) are worked out before the next call, so the
// contacts they make later in this delivery come in their places among the others.
void TriggerWorld::Deliver() {
  open_.swap(found_);
  destroyedSlots_.clear();
  destroyedAt_.clear();
  disabledAt_.clear();
  transforms_.RecordDestroyed(&destroyedSlots_);
  delivering_ = true;
  deliveringEnters_ = false;
  DeliverInOrder(changes_.exits, lateExits_, [this](const ContactChange& e, bool) {
    Close(e);
    Notify(*e.first, *e.second, false);
    Notify(*e.second, *e.first, false);
  });
  deliveringEnters_ = true;
  DeliverInOrder(changes_.enters, lateEnters_, [this](const ContactChange& e, bool late) { DeliverEnter(e, late); });
  delivering_ = false;
  transforms_.RecordDestroyed(nullptr);
}

void TriggerWorld::StampOuts() { destroyedAt_.resize(destroyedSlots_.size(), Now()); }

bool TriggerWorld::WasInPlayAt(const Collider& collider, uint64_t key) const {
  const uint32_t slot = collider.gameObject().transformSlot();
  for (size_t i = 0; i < destroyedSlots_.size(); ++i)
    if (destroyedSlots_[i] == slot && destroyedAt_[i] < key) return false;
  for (const auto& [id, when] : disabledAt_)
    if (id == collider.id_ && when < key) return false;
  return true;
}

// The changes found, and those that lifts add while they are delivered, merged by key.
template <class Each>
void TriggerWorld::DeliverInOrder(const std::vector<ContactChange>& changes, std::vector<ContactChange>& late,
                                  Each deliver) {
  size_t i = 0, l = 0;
  while (i < changes.size() || l < late.size()) {
    if (l < late.size() && (i == changes.size() || late[l].key < changes[i].key)) {
      const ContactChange e = late[l++];  // a copy: a lift may add to the list
      deliveringKey_ = e.key;
      deliver(e, true);
    } else {
      PrefetchAhead(changes, i);
      deliveringKey_ = changes[i].key;
      deliver(changes[i++], false);
    }
    StampOuts();
    CheckFalls();
  }
  late.clear();
}

void TriggerWorld::DeliverEnter(const ContactChange& e, bool late) {
  if (!e.first->IsLive() || !e.second->IsLive()) {
    if (!late) open_.MarkClosed(e.slot);
    return;
  }
  Open(e);
  if (late) liftedOpen_.push_back(e);
  Notify(*e.first, *e.second, true);
  Notify(*e.second, *e.first, true);
}

void TriggerWorld::Aim(Collider& collider, Collider* aim, const GameObject* upholder) {
  if (collider.static_) return;
  const uint32_t member = collider.member_;
  if (!aim) {
    if (members_[member].aimed) Lift(collider);
    return;
  }
  if (aim->world_ != this || aim == &collider) return;
  if (upholder && upholder->IsDestroyed()) return;  // the aim would never hold
  if (members_[member].aimed) DropAim(member);
  AimRecord& a = aims_[member];
  a = {aim, upholder != nullptr, upholder ? upholder->transformHandle() : TransformHandle{}};
  if (upholder) transforms_.WatchUpholder(a.upholder.index);
  ++aim->aimedBy_;
  members_[member].aimed = true;
  ++aimedCount_;
}

void TriggerWorld::DropAim(uint32_t member) {
  AimRecord& a = aims_[member];
  if (a.at) --a.at->aimedBy_;
  a = {};
  members_[member].aimed = false;
  --aimedCount_;
}

// The all-pairs search keeps every contact anyway: there is nothing to work out. Nor is there for a
// volume already destroyed: its other contacts, never reported, end unreported when it goes.
void TriggerWorld::Lift(Collider& collider) {
  DropAim(collider.member_);
  if (allPairs_) return;
  if (delivering_)
    LiftNow(collider);
  else
    LiftBetween(collider);
}

void TriggerWorld::CheckFalls() {
  if (transforms_.UpholderFalls() == seenFalls_) return;
  seenFalls_ = transforms_.UpholderFalls();
  LiftFallen();
}

void TriggerWorld::LiftFallen() {
  if (aimedCount_ == 0) return;
  for (uint32_t i = 0; i < members_.size(); ++i) {
    if (!members_[i].aimed || !aims_[i].upheld) continue;
    const TransformHandle h = aims_[i].upholder;
    if (!transforms_.Valid(h) || transforms_.Destroyed(h.index)) Lift(*members_[i].collider);
  }
}

// Between contact phases: the contacts the volume made in the last phase are open ones, which a
// removal or the next phase's comparison ends or lets go on. Colliders removed since are left out
// (their ends came as they went).
void TriggerWorld::LiftBetween(Collider& collider) {
  if (collider.gameObject().IsDestroyed()) return;
  const MovingCollider* was = Find(movingColliders_, collider.id_);
  if (!was || !was->aimed) return;  // searched in full, or not there
  const ColliderVolume& volume = moving_[static_cast<size_t>(was - movingColliders_.data())];
  MeetingIds(volume, &collider, moving_, movingColliders_, static_, idsNow_);
  MetLastPhase(collider, idsBefore_);
  for (uint32_t id : idsNow_) {
    Collider* other = ColliderById(id);
    if (!other || other == was->aim || &other->gameObject() == &collider.gameObject()) continue;
    const ContactChange e = ChangeBetween(collider, *other);
    const bool began = !std::binary_search(idsBefore_.begin(), idsBefore_.end(), id);
    if (!began || (WasInPlayAt(collider, e.key) && WasInPlayAt(*other, e.key))) OpenQuietly(e);
  }
}

// The ids the collider's volume met among the last contact phase's volumes; none if it was not
// placed then.
void TriggerWorld::MetLastPhase(const Collider& collider, std::vector<uint32_t>& ids) const {
  ids.clear();
  if (const MovingCollider* was = Find(previousMovingColliders_, collider.id_))
    MeetingIds(previousMoving_[static_cast<size_t>(was - previousMovingColliders_.data())], &collider,
               previousMoving_, previousMovingColliders_, staticsPlacedNow_ ? previousStatic_ : static_, ids);
}

ContactChange TriggerWorld::ChangeBetween(Collider& a, Collider& b) {
  const bool aFirst = a.id_ < b.id_;
  return {aFirst ? PairKey(a.id_, b.id_) : PairKey(b.id_, a.id_), aFirst ? &a : &b, aFirst ? &b : &a, 0};
}

const TriggerWorld::MovingCollider* TriggerWorld::Find(const std::vector<MovingCollider>& list, uint32_t id) {
  auto at = std::lower_bound(list.begin(), list.end(), id, [](const MovingCollider& m, uint32_t i) { return m.id < i; });
  return at != list.end() && at->id == id ? &*at : nullptr;
}

// During the delivery: contacts that met in the last phase too go on, those that began now and
// come before the one being delivered were (as the aim stood) delivered without effect, and the
// rest are delivered in their places; so are the ends of those that met only in the last phase,
// when the lift comes while ends are delivered.
void TriggerWorld::LiftNow(Collider& collider) {
  if (collider.gameObject().IsDestroyed()) return;
  const uint32_t k = collider.member_ < movingAt_.size() ? movingAt_[collider.member_] : kNoVolume;
  if (k >= moving_.size() || movingColliders_[k].member != collider.member_ || !movingColliders_[k].aimed) return;
  MetLastPhase(collider, idsBefore_);
  MeetingIds(moving_[k], &collider, moving_, movingColliders_, static_, idsNow_);
  const Collider* aim = movingColliders_[k].aim;
  auto change = [&](uint32_t id) -> std::optional<ContactChange> {
    Collider* other = ColliderById(id);
    if (!other || other == aim || &other->gameObject() == &collider.gameObject()) return std::nullopt;
    return ChangeBetween(collider, *other);
  };
  auto insert = [](std::vector<ContactChange>& list, const ContactChange& e) {
    list.insert(std::upper_bound(list.begin(), list.end(), e, ByKey), e);
  };
  for (uint32_t id : idsNow_) {
    const auto e = change(id);
    if (!e) continue;
    const bool began = !std::binary_search(idsBefore_.begin(), idsBefore_.end(), id);
    if (began && (!deliveringEnters_ || e->key > deliveringKey_))
      insert(lateEnters_, *e);
    else if (!began || (WasInPlayAt(*e->first, e->key) && WasInPlayAt(*e->second, e->key)))
      OpenQuietly(*e);
  }
  if (deliveringEnters_) return;
  for (uint32_t id : idsBefore_) {
    if (std::binary_search(idsNow_.begin(), idsNow_.end(), id)) continue;
    if (const auto e = change(id); e && e->key > deliveringKey_) insert(lateExits_, *e);
  }
}

void TriggerWorld::MeetingIds(const ColliderVolume& v, const Collider* self, const std::vector<ColliderVolume>& moving,
                              const std::vector<MovingCollider>& colliders, const VolumeList& statics,
                              std::vector<uint32_t>& ids) const {
  ids.clear();
  for (size_t j = 0; j < moving.size(); ++j) {
    const MovingCollider& c = colliders[j];
    if (c.collider == self || c.aimed) continue;  // one aimed at `self` keeps that contact as its aim
    if (VolumesMeet(v, moving[j], layers_)) ids.push_back(c.id);
  }
  for (size_t s = 0; s < statics.ids.size(); ++s)
    if (VolumesMeet(v, statics.volumes[s], layers_)) ids.push_back(statics.ids[s]);
  std::sort(ids.begin(), ids.end());
}

Collider* TriggerWorld::ColliderById(uint32_t id) const {
  for (const std::vector<Member>* list : {&members_, &statics_}) {
    auto at = std::lower_bound(list->begin(), list->end(), id, [](const Member& m, uint32_t i) { return m.id < i; });
    if (at != list->end() && at->id == id && at->collider) return at->collider;  // a record left by a move to the statics has none
  }
  return nullptr;
}

// A contact of a lifted volume that is open without having been delivered: it ends with an exit.
void TriggerWorld::OpenQuietly(const ContactChange& e) {
  Open(e);
  liftedOpen_.push_back(e);
}

// Contacts of lifted volumes were open before: found again they go on, otherwise they end.
void TriggerWorld::TakeLiftedIntoDiff() {
  std::sort(liftedOpen_.begin(), liftedOpen_.end(), ByKey);
  liftedOpen_.erase(std::unique(liftedOpen_.begin(), liftedOpen_.end(),
                                [](const ContactChange& a, const ContactChange& b) { return a.key == b.key; }),
                    liftedOpen_.end());
  bool ended = false;
  for (const ContactChange& c : liftedOpen_) {
    if (!found_.Find(c.first->id_, c.second->id_)) {
      changes_.exits.push_back(c);
      ended = true;
    }
  }
  std::erase_if(changes_.enters, [&](const ContactChange& e) {
    return std::binary_search(liftedOpen_.begin(), liftedOpen_.end(), e, ByKey);
  });
  if (ended) std::sort(changes_.exits.begin(), changes_.exits.end(), ByKey);
  liftedOpen_.clear();
}

// A collider that goes is taken out of the lifts' lists, and the volumes aimed at it aim at
// nothing more.
void TriggerWorld::Forget(const Collider& collider) {
  if (!collider.static_ && members_[collider.member_].aimed) DropAim(collider.member_);
  auto involves = [&collider](const ContactChange& c) { return c.first == &collider || c.second == &collider; };
  std::erase_if(liftedOpen_, involves);
  std::erase_if(lateEnters_, involves);
  std::erase_if(lateExits_, involves);
  if (collider.aimedBy_ == 0) return;
  for (AimRecord& a : aims_)
    if (a.at == &collider) a.at = nullptr;
  for (std::vector<MovingCollider>* list : {&movingColliders_, &previousMovingColliders_})
    for (MovingCollider& m : *list)
      if (m.aim == &collider) m.aim = nullptr;
}

// Behaviours added by one of these calls are left out of it. An object whose behaviours all
// ignore this kind of call (a hit box's, a shot's exits) is not visited again for it.
void TriggerWorld::Notify(Collider& receiver, Collider& other, bool enter) {
  const uint8_t kind = enter ? 1 : 2;
  if (receiver.ignores_ & kind) return;
  GameObject& object = receiver.gameObject();
  const size_t count = object.behaviours().size();
  uint32_t& ignorers = object.contactIgnorers_[enter ? 0 : 1];
  bool taken = false;
  size_t i = 0;
  for (; i < count && !object.IsDestroyed(); ++i) {
    const uint32_t bit = i < 32 ? 1u << i : 0;
    if (ignorers & bit) continue;
    Behaviour& b = *object.behaviours()[i];
    Behaviour::ignoringContact_ = nullptr;  // a freed behaviour's address may come again
    if (enter)
      b.OnTriggerEnter(other);
    else
      b.OnTriggerExit(other);
    if (Behaviour::ignoringContact_ == &b)
      ignorers |= bit;
    else
      taken = true;
  }
  if (i == count && !taken) receiver.ignores_ |= kind;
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
