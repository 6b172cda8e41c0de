#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/broad_phase.h"
#include "engine/contact_set.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ray.h"

class Scene;
class TriggerWorld;

// A volume on its object that reports contacts. A circle is an upright capsule seen from above:
// its radius can change at any time (a range volume follows its owner's range). A box is a small
// axis-aligned block, for hit boxes and pick targets; the object's rotation does not turn it.
// `center` is an offset in the object's local space; the object's scale scales the volume (a
// circle by the larger of its x and z scales).
//
// Tag and layer are the object's. Contacts with the other collider are reported to every
// behaviour on this collider's object (disabled ones too, so a contact can switch one on).
class Collider : public Behaviour {
 public:
  Collider() : Behaviour(FrameUpdates::No) {}
  // A circle of this radius; `height` is the capsule's full height, used by ray picks only.
  void SetCircle(float radius, float height = 2);
  void SetRadius(float radius);
  void SetBox(Vec3 halfExtents);
  void SetCenter(Vec3 center);
  // Only contacts with at least one trigger are reported.
  void SetTrigger(bool isTrigger);

  ColliderShape shape() const { return shape_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  Vec3 halfExtents() const { return halfExtents_; }
  Vec3 center() const { return center_; }
  bool isTrigger() const { return isTrigger_; }
  // For volumes that never move: the object and its parents keep their place, turn and scale,
  // and `center` stays as it is. Such a volume is placed and filed once, and again only when it
  // changes in a way the world can see (radius, shape, trigger flag, layer, enabled, active,
  // destroyed); moving volumes are looked up among them. Map tiles are static; units are not.
  void SetStatic(bool isStatic);
  bool isStatic() const { return static_; }

  // Aims this moving trigger (a shot) at `aim`: the search then tests it against that collider
  // alone and makes no other contact of it, so a crowd it flies through costs nothing. The aim
  // holds until `upholder` (if given) is destroyed or SetAim(nullptr) lifts it. Once lifted,
  // the volume's other contacts are worked out as though it had been searched all along: those
  // its volume already overlapped go on without an enter, and those that begin after the lift,
  // later in the same delivery too, are reported as usual. So a behaviour that takes no notice of
  // other contacts while the aim holds gets the calls it would get with no aim at all. Aim before
  // the volume's first contact phase (contacts it already has end with exits at the next one). A
  // static volume, or an aim at a collider of another scene, is not aimed; an aim whose collider
  // goes meets nothing more. The all-pairs search leaves aims aside and searches everything.
  void SetAim(Collider* aim, const GameObject* upholder = nullptr);

  const std::string& tag() const { return gameObject().tag; }
  bool CompareTag(std::string_view t) const { return gameObject().tag == t; }
  int layer() const { return gameObject().layer(); }
  // Order of joining the trigger world: contacts are delivered in this order.
  uint32_t id() const { return id_; }

  // Takes part in contacts and picks: enabled, on an active object that is not being destroyed.
  bool IsLive() const;
  // Where the volume is now, from the object's world placement.
  ColliderVolume WorldVolume() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class TriggerWorld;
  void OnSiblingAdded() override { ignores_ = 0; }
  // Writes the volume's shape into the world's record of it, once it has joined.
  void Reshaped();
  ColliderShape shape_ = ColliderShape::Circle;
  float radius_ = 0.5f;
  float height_ = 2;
  Vec3 halfExtents_{0.5f, 0.5f, 0.5f};
  Vec3 center_;
  bool isTrigger_ = false;
  bool static_ = false;
  TriggerWorld* world_ = nullptr;
  uint32_t id_ = 0;
  uint32_t member_ = 0;  // where the world keeps its record
  // Contact calls that no behaviour of the object takes (enters, exits), learnt from the calls
  // and forgotten when a behaviour joins the object.
  uint8_t ignores_ = 0;
  uint32_t aimedBy_ = 0;  // colliders aimed at this one
  std::vector<Collider*, PoolAllocator<Collider*>>
      touching_;  // partners of open contacts, so a removal finds them at once
};

// The contacts of one scene. Every frame, in the scene's contact phase, it finds the pairs of live
// colliders that overlap on the ground plane (heights are ignored), at least one of them a trigger,
// the two on different objects and on layers that collide; compares them with the last frame's;
// and delivers the changes: first every contact that ended (OnTriggerExit), then every new one
// (OnTriggerEnter), each in order of the two colliders' ids, to the behaviours of the first
// collider's object and then of the second's. The same scene and the same moves give the same
// calls in the same order.
//
// Every OnTriggerEnter a behaviour receives is followed by exactly one OnTriggerExit for the same
// collider, unless the behaviour's own object is destroyed first: a contact ends when the volumes
// part, when their layers stop meeting, when either collider is disabled, its object deactivated,
// or its object destroyed. So target lists kept from these calls never hold a unit that is gone.
// A destroyed object's own behaviours get no more calls; an inactive object's still get their
// exits. An object destroyed after the contact phase (a delayed destroy coming due, or one
// destroyed from a contact call) ends its contacts when it is removed at the end of the frame.
//
// Storage: the world keeps a dense record of every collider (its id, shape, trigger flag, whether
// it is enabled on an active object, and its object's slot in the scene's TransformStore), the
// moving ones in one list and the static ones in another, each in the order they joined (ids only
// grow, so that is id order). A collider writes its changes into its record and knows where it
// is; removed records are closed up in batches. So the contact phase reads these arrays and the
// scene's transform arrays, placing each volume by walking parent slots, and reaches no collider
// or object on the heap until a contact begins or ends.
// Each contact phase writes the live moving volumes into one flat array, a record each (volume,
// collider, id, where its record is). The static volumes sit in grids of their own, built when the
// static set changes: a collider says when its shape or state changes, and the transforms count
// changes of layer, activity and destruction on the objects of static volumes, so a frame with no
// such change checks nothing. Beside each moving volume's record is the list of static volumes
// near it, made when its centre leaves the square (half a grid cell wide) the list was made for,
// and it tests only those, so a frame costs what moves and not what the map holds. Volumes of one
// size, layer and trigger flag share the list of a square, kept in a fixed table of such lists
// until the statics change, so one that walks where others walked finds its list made. Lists sit
// in one shared array; new ones go at its end, and it is closed up once the lists added since
// outnumber the ones kept last time.
// Moving volumes meet each other in a grid rebuilt in place every frame, which holds only those
// whose layers meet a moving volume's (a few dozen moving volumes are simply tested pair by pair); of two kinds
// that meet (shots and enemy hit boxes) only the larger is filed, the smaller asks it, in cells
// sized to both. A frame's pairs are filed by collider (a ContactSet) and compared with the last
// frame's collider by collider; only the contacts that began or ended are sorted, so a contact that
// goes on costs a comparison. Delivery asks for the colliders and objects of the changes a few
// places ahead, and skips an object once it has learnt that none of its behaviours takes that
// kind of call. Every list keeps its storage between frames, and partner lists come from the slab
// pool, so a steady contact phase allocates nothing.
//
// A shot aimed at its target (Collider::SetAim) is placed with the moving volumes but left out of
// the grids: it is tested against its aim alone. When the aim is lifted, its other contacts are
// worked out from its volume and the others' in this contact phase and in the last one, which the
// world keeps for that (the moving volumes' array of the last frame is kept by swapping, so it
// costs no copy): pairs that met in both go on, pairs that met only now begin (opened only if both
// sides were still in play when the pair's place in the delivery came: the world notes which
// colliders a delivery's calls destroy or disable, and at which change), and those that begin
// later in the delivery under way are merged into it in key order, as are the ends of pairs that
// met only in the last phase while ends are being delivered. A lift made between contact phases
// takes the contacts of the last one as open, and a removal's exit calls that lift an aim end the
// contact with the leaving collider in its place among them. Reconstructed contacts are compared
// with the next frame's like any other.
//
// Calls are collected first and delivered afterwards; each is checked before it is made (an enter
// whose collider has meanwhile gone is dropped and opens no contact), so a call may destroy
// objects, change radii or add colliders: those take effect in the next contact phase.
class TriggerWorld {
 public:
  // The scene's trigger world, a service of the scene made on first use (a collider's Awake does
  // it): it adds the frame's "contacts" phase, before "removal", and lives as long as the scene.
  static TriggerWorld& Of(Scene& scene);
  ~TriggerWorld();
  TriggerWorld(const TriggerWorld&) = delete;
  TriggerWorld& operator=(const TriggerWorld&) = delete;

  // Side of a broad-phase cell in world units, 2 unless set: a few times the width of the common
  // small volumes (hit boxes, shots), so that most of them lie in one or two cells.
  void SetCellSize(float size) {
    broadPhase_.SetCellSize(size);
    staticPhase_.SetCellSize(size);
    staticsChanged_ = true;
  }
  float cellSize() const { return broadPhase_.cellSize(); }

  // Whether colliders on these two layers make contacts with each other (the table is symmetric).
  // Every pair of the 32 layers does unless switched off; a layer outside 0..31 meets nothing.
  // A change takes effect at the next contact phase, where contacts it rules out end with their
  // exits like any other. Ray picks do not look at it: they have their own mask.
  void SetLayerCollision(int layerA, int layerB, bool collide) {
    layers_.Set(layerA, layerB, collide);
    staticsChanged_ = true;
  }
  bool GetLayerCollision(int layerA, int layerB) const { return layers_.Collide(layerA, layerB); }

  // Every volume against every volume instead of the grid: the baseline the benchmarks compare
  // the grid with. Contacts and calls are the same either way.
  void SetAllPairsSearch(bool allPairs) { allPairs_ = allPairs; }

  // The contact phase; the scene runs it once per frame.
  void Step();

  // Colliders that have joined, live or not, in id order.
  std::vector<Collider*> Colliders() const;
  size_t ContactCount() const { return open_.OpenCount(); }

 private:
  // What the contact phase reads of a collider, kept here so that it reads one dense array and
  // not every collider where it lies on the heap: the collider writes its changes through.
  struct Member {
    uint32_t id = 0;
    Collider* collider = nullptr;  // null once removed
    uint32_t slot = 0;  // the object's, in the scene's transforms
    bool live = false;  // enabled on an active object: between its OnEnable and OnDisable
    bool isTrigger = false;
    bool aimed = false;  // its aim is in aims_
    ColliderShape shape = ColliderShape::Circle;
    float radius = 0, height = 0;
    Vec3 halfExtents, center;
  };
  // The collider of a moving volume of one frame, and where its record is in members_.
  struct MovingCollider {
    Collider* collider;
    uint32_t id;
    uint32_t member;
    bool aimed;
    const Collider* aim;  // when aimed; null once the aim's collider is gone
  };
  // What a moving volume is aimed at, by index in members_.
  struct AimRecord {
    Collider* at = nullptr;
    bool upheld = false;  // by `upholder`
    TransformHandle upholder;
  };
  // Volumes of one frame with their colliders, in id order.
  struct VolumeList {
    std::vector<Collider*> colliders;
    std::vector<uint32_t> ids;
    std::vector<ColliderVolume> volumes;
    void Clear();
    void Add(Collider* collider, uint32_t id, const ColliderVolume& volume);
  };
  // The static volumes a moving one can meet while its footprint stays inside `box` (a little
  // wider than the footprint), with its layer and trigger flag as they were and the same statics
  // placed: looked up in the static grid once, then only these are tested, frame after frame.
  // Kept beside the volume's record; a new record has none (no placing has version 0).
  struct Nearby {
    int layer = 0;
    bool isTrigger = false;
    uint32_t staticsVersion = 0;
    float halfX = 0, halfZ = 0, radius = 0;  // the footprint's size it was made for
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;    // where the footprint's centre may go while the list holds
    uint32_t begin = 0, end = 0;             // in nearbyStatics_
    // For the volume `v` with footprint `f`, among the statics of this placing.
    bool Holds(const ColliderVolume& v, const GroundFootprint& f, uint32_t placing) const {
      return staticsVersion == placing && layer == v.layer && isTrigger == v.isTrigger && f.halfX == halfX &&
             f.halfZ == halfZ && f.radius == radius && x0 <= f.x && f.x <= x1 && z0 <= f.z && f.z <= z1;
    }
  };
  // The volumes a shared nearby list is made for: one square, size, layer and trigger flag.
  struct NearbyKey {
    int32_t squareX = 0, squareZ = 0;
    int layer = 0;
    bool isTrigger = false;
    float halfX = 0, halfZ = 0, radius = 0;
    bool operator==(const NearbyKey& other) const;
    uint32_t Hash() const;
  };
  struct NearbySlot {
    NearbyKey key;
    Nearby nearby;  // its staticsVersion is the placing the slot was made for
    uint32_t generation = 0;
  };
  static constexpr uint32_t kNearbySlots = 2048;
  explicit TriggerWorld(TransformStore& transforms) : transforms_(transforms) {}
  friend class Collider;
  static ColliderVolume VolumeOf(const TransformStore& transforms, const Member& m);
  static void PlaceVolume(const TransformStore& transforms, const Member& m, ColliderVolume& v);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  Member& MemberOf(const Collider& collider) { return (collider.static_ ? statics_ : members_)[collider.member_]; }
  void Enlist(Collider& collider, const Member& record);
  Member Unlist(const Collider& collider, bool wasStatic);
  static void Renumber(std::vector<Member>& list, uint32_t from);
  static void CopyShape(const Collider& collider, Member& record);
  void Reshape(const Collider& collider);
  void CompactMembers();
  void Restatic(Collider& collider);
  void Aim(Collider& collider, Collider* aim, const GameObject* upholder);
  void DropAim(uint32_t member);
  void Lift(Collider& collider);
  void LiftFallen();
  void CheckFalls();
  void LiftBetween(Collider& collider);
  static const MovingCollider* Find(const std::vector<MovingCollider>& list, uint32_t id);
  void LiftNow(Collider& collider);
  uint32_t AimIndex(uint32_t k, bool& isStatic) const;
  void AddAimPairs();
  // The ids of the volumes `v` (of `self`, left out) meets among one frame's volumes, in order;
  // aimed volumes are left out too, as they meet only their aims.
  void MeetingIds(const ColliderVolume& v, const Collider* self, const std::vector<ColliderVolume>& moving,
                  const std::vector<MovingCollider>& colliders, const VolumeList& statics,
                  std::vector<uint32_t>& ids) const;
  Collider* ColliderById(uint32_t id) const;
  void MetLastPhase(const Collider& collider, std::vector<uint32_t>& ids) const;
  // The change of the contact between two colliders, the one with the lower id first.
  static ContactChange ChangeBetween(Collider& a, Collider& b);
  void OpenQuietly(const ContactChange& e);
  void TakeLiftedIntoDiff();
  void DeliverEnter(const ContactChange& e, bool late);
  void StampOuts();
  bool WasInPlayAt(const Collider& collider, uint64_t key) const;
  // Where the delivery is: the key of the change whose calls run, 0 while ends are delivered.
  uint64_t Now() const { return deliveringEnters_ ? deliveringKey_ : 0; }
  template <class Each>
  void DeliverInOrder(const std::vector<ContactChange>& changes, std::vector<ContactChange>& late, Each deliver);
  void Forget(const Collider& collider);
  std::vector<Collider*, PoolAllocator<Collider*>> TakePartners(Collider& collider);
  // Whether a collider takes part in this contact phase: live, on a layer that meets some layer,
  // and not a circle of no radius (an unbuilt tile's range volume touches nothing).
  bool Placed(const Member& m) const;
  void Gather();
  void PlaceStatics();
  void FindContacts();
  void FindAllPairContacts();
  void FindMovingPairs();
  template <class Take>
  void ForEachStaticHit(uint32_t moving, Take take);
  const Nearby& RenewNearby(uint32_t moving, const GroundFootprint& footprint);
  NearbySlot& SlotOf(const NearbyKey& key);
  bool Fresh(const NearbySlot& slot) const;
  void Keep(NearbySlot& slot, const NearbyKey& key, const Nearby& nearby);
  void ForgetNearbySlots();
  void CompactNearby();
  static void AddPairs(const VolumeList& list, const std::vector<uint64_t>& pairs, ContactSet& out);
  void Diff();
  void Deliver();
  static void PrefetchAhead(const std::vector<ContactChange>& changes, size_t i);
  static void Open(const ContactChange& c);
  static void Close(const ContactChange& c);
  static void Notify(Collider& receiver, Collider& other, bool enter);

  TransformStore& transforms_;
  uint64_t watchedChanges_ = 0;  // the transforms' count when the statics were last placed
  BroadPhase broadPhase_{2};   // the moving volumes that can meet moving ones, filed anew every frame
  BroadPhase staticPhase_{2};  // the static ones, filed when they change
  bool allPairs_ = false;
  LayerMatrix layers_;
  uint32_t nextId_ = 1;
  std::vector<Member> members_;  // the moving volumes' records, id order; removed ones until closed up
  std::vector<Nearby> nearby_;   // by index in members_
  std::vector<AimRecord> aims_;        // by index in members_
  size_t aimedCount_ = 0;        // members aimed now
  std::vector<uint32_t> movingAt_;  // by index in members_: its index in moving_, if it is there
  std::vector<uint32_t> staticAt_;  // by index in statics_: its index in static_, if it is there
  std::vector<uint32_t> aimedMoving_;  // this frame's aimed moving volumes, by index in moving_
  std::vector<uint64_t> aimPairs_;
  std::vector<std::pair<uint32_t, uint32_t>> aimStaticHits_;  // aimed volume, static aim it meets; in order
  size_t aimStaticHit_ = 0;                                    // the next one for the search to take
  // The last contact phase's moving volumes and statics, for lifts.
  std::vector<ColliderVolume> previousMoving_;
  std::vector<MovingCollider> previousMovingColliders_;
  VolumeList previousStatic_;
  bool staticsPlacedNow_ = false;  // this phase placed them anew: the last phase's are in previousStatic_
  uint64_t seenFalls_ = 0;         // the transforms' count of upholders fallen, when last asked
  std::vector<ContactChange> liftedOpen_;  // contacts of lifted volumes open but not in open_
  std::vector<ContactChange> lateEnters_, lateExits_;  // of volumes lifted during the delivery, by key
  // Which colliders went out of play during the last delivery, and when: the key of the change
  // whose calls did it, 0 for the ends. A contact that began then was opened only if both were
  // still in play when it came.
  std::vector<uint32_t> destroyedSlots_;
  std::vector<uint64_t> destroyedAt_;           // by entry in destroyedSlots_
  std::vector<std::pair<uint32_t, uint64_t>> disabledAt_;  // collider id, when
  bool delivering_ = false, deliveringEnters_ = false;
  uint64_t deliveringKey_ = 0;
  std::vector<uint32_t> idsNow_, idsBefore_;
  size_t removed_ = 0;
  std::vector<Member> statics_;  // the static ones', id order
  bool staticsChanged_ = true;
  uint32_t staticsVersion_ = 0;  // counts the placings of the static volumes
  std::vector<ColliderVolume> moving_;            // the live moving volumes, id order
  std::vector<MovingCollider> movingColliders_;  // theirs, by index in moving_
  VolumeList static_;
  std::vector<GroundFootprint> staticFootprints_;  // by index in static_
  VolumeList all_;                                 // both, for the all-pairs search
  ContactSet staticContacts_;                      // between static volumes, found as they were placed
  std::vector<uint64_t> pairs_;
  std::vector<uint32_t> meeting_;           // moving volumes that can meet moving ones
  std::vector<ColliderVolume> meetingVolumes_;
  std::vector<uint64_t> movingPairs_;       // between moving volumes, by index in moving_, in order
  std::vector<uint32_t> nearbyStatics_;  // the lists of nearby_, and lists no longer used between them
  std::vector<uint32_t> spareStatics_;
  size_t keptStatics_ = 0;  // the lists' length when last closed up
  std::vector<NearbySlot> nearbySlots_;  // shared lists, by key
  uint32_t slotGeneration_ = 1;          // slots of another generation are free
  uint32_t keptSlots_ = 0;               // slots taken in this generation and placing
  std::vector<uint32_t> overlaps_;
  std::vector<uint32_t> staticHits_;  // of one moving volume that meets moving ones too, in order
  ContactSet found_;                  // this frame's overlapping pairs
  ContactSet open_;                   // the open contacts, and pairs found but not open
  ContactChanges changes_;
};

// A layer mask with every bit set takes all layers.
inline constexpr uint32_t kAllLayers = ~0u;

struct RaycastHit {
  Collider* collider = nullptr;  // valid for the rest of the frame; keep a weak handle beyond that
  float distance = 0;
  Vec3 point;
};

// The nearest live collider on a layer of `layerMask` that the ray meets within `maxDistance`.
// Boxes are solid axis-aligned blocks; a circle is an upright cylinder of its height centred on
// its centre. Triggers are hit like any other collider. A volume the ray starts inside is not hit,
// so a pick from within a large volume still finds what lies beyond it. Equal distances go to the
// lower id.
std::optional<RaycastHit> Raycast(const TriggerWorld& world, Vec3 origin, Vec3 direction, uint32_t layerMask,
                                  float maxDistance);
inline std::optional<RaycastHit> Raycast(const TriggerWorld& world, const Ray& ray, uint32_t layerMask,
                                         float maxDistance) {
  return Raycast(world, ray.origin, ray.direction, layerMask, maxDistance);
}
