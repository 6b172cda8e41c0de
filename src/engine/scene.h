#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/frame_time.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/transforms.h"
#include "engine/tween.h"

// A template: a function that builds an object's behaviours and children. Spawning runs it on a
// new object and only then wakes the new behaviours, so they can find each other in Awake.
using Template = std::function<void(GameObject& root)>;

// An entry of the scene's lists of behaviours, which are in creation order: the behaviour, or
// null where one was removed (a hole), with its creation order either way, so that the list can
// still be searched by it.
struct BehaviourEntry {
  uint64_t sequence;
  Behaviour* behaviour;
};
// The behaviours of one type, in creation order. A removed one leaves a hole, and the holes are
// closed up only once they are a good share of the list: a battle that loses a few of its tens of
// thousands of sprites every frame does not move the rest of them every frame. The entries before
// `start` are all holes (the oldest go first, so most holes are at the front).
struct KinList {
  std::vector<BehaviourEntry> entries;
  size_t holes = 0;
  size_t start = 0;
};

// The scene: owns every object and its services, and runs the frame. A frame is an ordered list
// of named phases; the scene's own are, in this order:
//   "update" (Start, then Update, of every enabled behaviour on an active object, in creation
//   order; a behaviour that said SetUpdating(false), or has no Update of its own, gets its Start
//   but no further Update, and the pass soon stops visiting it) -> "routines" -> "tweens"
//   -> "removal" (delayed destroys come due, destroyed objects go) -> "end input"
// (input is filled by the caller before the frame, drawing done by the caller after it). Services
// put their phases in place with AddPhase: the trigger world adds "contacts" before "removal".
class Scene {
 public:
  explicit Scene(FrameTime& time);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Spawn(const Template& build, GameObject* parent, std::string name = "");
  // Runs `build` (which creates objects and wires their references) and only then wakes the
  // behaviours it added, as a spawn does.
  template <class F>
  void Build(F&& build) {
    ++building_;
    try {
      build();
    } catch (...) {
      --building_;
      throw;
    }
    if (--building_ == 0) WakeBuilt();
  }
  // The object and its children stay reachable until the end of the frame, then are removed.
  // Their storage then goes back to the pool (SlabPool) and later spawns take it: what is made in
  // it starts afresh (a later creation order, a later collider id, its own hooks), and handles
  // to what was there before stay empty. Kills in flight need no pool of their own (a unit keeps
  // its damage numbers to show again, which saves building their trees, not their storage).
  void Destroy(GameObject& object, float delaySeconds = 0);

  // Runs one frame of game logic with a step of `dt` seconds: every phase, in order.
  void Step(float dt);
  // Puts a phase into the frame just before the phase named `before`; throws when there is none
  // of that name, or one of this name already. Added while a frame runs, it joins from the next.
  void AddPhase(std::string name, std::function<void()> run, std::string_view before);
  // The names of the frame's phases, in the order they run.
  std::vector<std::string> PhaseNames() const;

  // The scene's service of type T (the trigger world, ...), or null before one is added. Services
  // live as long as the scene and go after its objects, the last added first.
  template <class T>
  T* FindService() const {
    for (const auto& s : services_)
      if (s.type == typeid(T)) return static_cast<T*>(s.object.get());
    return nullptr;
  }
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& added = *service;
    services_.push_back({typeid(T), std::shared_ptr<void>(std::move(service))});
    return added;
  }

  // The first behaviour of type T in creation order. Behaviours are indexed by their own type, so
  // this looks at one list per type in the scene, not at every behaviour.
  template <class T>
  T* FindObjectOfType() const {
    Behaviour* first = nullptr;
    for (const auto& [type, list] : byType_) {
      // One live member tells whether the whole list is of a kind of T.
      Behaviour* b = FirstLive(list);
      if (b && dynamic_cast<T*>(b) && (!first || b->sequence_ < first->sequence_)) first = b;
    }
    return first ? dynamic_cast<T*>(first) : nullptr;
  }
  // Every behaviour of type T, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<Behaviour*> found;
    for (const auto& [type, list] : byType_) {
      if (!OfKind<T>(list)) continue;
      for (size_t i = list.start; i < list.entries.size(); ++i)
        if (Behaviour* b = list.entries[i].behaviour; b && !b->destroyed_) found.push_back(b);
    }
    SortByCreation(found);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (Behaviour* b : found) typed.push_back(dynamic_cast<T*>(b));
    return typed;
  }
  // The first top-level object with this name, or one found by "a/b" under it.
  GameObject* Find(std::string_view path) const;
  const ObjectList& roots() const { return roots_; }

  FrameTime& time() { return time_; }
  // The creation number of the first behaviour made during the latest update pass (this frame's,
  // once it has begun): behaviours made before it had their update in that pass.
  uint64_t UpdatePassBegan() const { return passBegan_; }
  // Every object's local transform, layer and hot flags, by the object's slot.
  TransformStore& transforms() { return transforms_; }
  const TransformStore& transforms() const { return transforms_; }
  // The pointer and touches of this frame; backends feed it before Step.
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  RoutineScheduler& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  size_t BehaviourCount() const { return behaviourCount_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  void Register(Behaviour& behaviour);
  void WakeBuilt();
  void Wake(Behaviour& behaviour);
  void Enable(Behaviour& behaviour);
  // `goingAway`: the behaviour is being destroyed, and the removal takes it off the lists.
  void Disable(Behaviour& behaviour, bool goingAway = false);
  // Whether the update pass has anything to run for the behaviour: its Start or its Update.
  static bool Runs(const Behaviour& b) { return b.onEnableCalled_ && !b.destroyed_ && (b.updating_ || !b.started_); }
  // Puts a behaviour that now runs into the update list at its place in creation order.
  void List(Behaviour& behaviour);
  // The entry of a behaviour that may no longer run waits to be dropped with others.
  void MayUnlist(const Behaviour& behaviour) {
    if (behaviour.listed_) ++unlistedMayWait_;
  }
  void DropUnlisted();
  // Where the update pass goes on after `b`, whose Start or Update changed the list.
  size_t IndexOf(const Behaviour& b) const;
  void UpdatePhase();
  void PromoteDueDestroys();
  void RemovalPhase();
  void DetachRemoved();
  struct Leaving;
  void TakeOut(ObjectList& siblings, const Leaving* first, const Leaving* last);
  // Leaves holes where a destroyed behaviour was in the lists.
  void Forget(Behaviour& behaviour);
  // The first behaviour of the list not destroyed, or null.
  static Behaviour* FirstLive(const KinList& list) {
    for (size_t i = list.start; i < list.entries.size(); ++i)
      if (Behaviour* b = list.entries[i].behaviour; b && !b->destroyed_) return b;
    return nullptr;
  }
  template <class T>
  static bool OfKind(const KinList& list) {
    const Behaviour* b = FirstLive(list);
    return b && dynamic_cast<const T*>(b) != nullptr;
  }
  static void SortByCreation(std::vector<Behaviour*>& behaviours);

  struct Phase {
    std::string name;
    std::function<void()> run;
  };
  struct Service {
    std::type_index type;
    std::shared_ptr<void> object;
  };

  FrameTime& time_;
  TransformStore transforms_;  // before everything that owns objects: their slots go back to it
  RoutineScheduler routines_;
  Tweens tweens_;
  Input input_;
  ObjectList roots_;
  // Every behaviour by its own type, each list in creation order, with holes where behaviours
  // were removed (see KinList). A type is known by the address of its type_info, which costs no
  // hashing of its name; should one type ever have two, its behaviours are in two lists, which
  // the finders merge by creation order all the same.
  std::unordered_map<const std::type_info*, KinList> byType_;
  size_t behaviourCount_ = 0;
  uint64_t nextSequence_ = 0;
  // The behaviours with a Start or an Update to run, in creation order. One that stops running
  // (disabled, deactivated, SetUpdating(false)) keeps its entry, passed over, until enough have
  // stopped to be worth a pass over the whole list before the update pass: turning off a
  // thousand costs no more than one such pass, and a battle that spawns units every frame does
  // not make one every frame. One that starts running again goes back at its place. A removed
  // one leaves a hole, which waits for that same pass.
  std::vector<BehaviourEntry> updating_;
  size_t unlistedMayWait_ = 0;  // entries of updating_ that are holes or may have stopped running
  uint64_t listInserts_ = 0;      // entries put into updating_ before its end
  // While the update pass runs: the first sequence made during it, and the end of the entries
  // made before it (0 outside the pass).
  uint64_t passNewcomers_ = 0;
  size_t passEnd_ = 0;
  uint64_t passBegan_ = 0;  // passNewcomers_ of the latest pass, kept after it
  std::vector<Behaviour*> pendingWake_;
  // The lists being woken, one for each depth of builds made from inside a wake; kept between
  // frames with their storage, as are the removal's lists below.
  std::vector<std::unique_ptr<std::vector<Behaviour*>>> waking_;
  size_t wakeDepth_ = 0;
  int building_ = 0;
  struct DelayedDestroy {
    std::weak_ptr<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::weak_ptr<GameObject>> pendingRemoval_;
  std::vector<std::weak_ptr<GameObject>> removalBatch_;
  std::vector<std::shared_ptr<GameObject>> removing_;
  struct Leaving {
    ObjectList* siblings;
    GameObject* object;
  };
  std::vector<Leaving> leaving_;  // the objects of this removal by their lists of siblings
  std::vector<const GameObject*> leavingSet_;  // those of one list, hashed by address
  std::vector<Phase> phases_;
  struct PhaseToAdd {
    Phase phase;
    std::string before;
  };
  std::vector<PhaseToAdd> phasesToAdd_;  // added while the frame's phases ran
  bool stepping_ = false;
  std::vector<Service> services_;
  bool tearingDown_ = false;
};
