#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slab_pool.h"

class Collider;
class GameObject;
class Scene;
struct KinList;

// Game code attached to a scene object. The hooks run in this order over an object's life:
// Awake (when the object first becomes active), OnEnable, Start (before its first Update),
// Update (every frame, in creation order), OnDisable, OnDestroy (at the end of the frame it was
// destroyed in). Contact hooks run in the contact phase of the frame.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  // Behaviours come and go with every kill in flight and popup: their storage is pooled.
  static void* operator new(std::size_t size) { return SlabPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SlabPool::Release(block, size); }

  GameObject& gameObject() const { return *owner_; }
  inline Scene& scene() const;  // inline functions of a behaviour live in game_object.h
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active with all its parents, and not destroyed.
  inline bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour: it runs at once up to its first wait and then
  // in the routine phase of later frames. It ends when stopped, when this object is
  // deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // A behaviour whose Update has nothing to do until something changes leaves the update pass
  // with SetUpdating(false) and comes back with SetUpdating(true), at its place in creation
  // order (in this frame's pass too, when that place is still ahead). Start still runs at the
  // behaviour's first pass; Update runs only while updating.
  void SetUpdating(bool updating);
  bool updating() const { return updating_; }
  // Its place in the scene's creation order, which the update pass follows.
  uint64_t creationNumber() const { return sequence_; }

 protected:
  // Parts that never act on their own (volumes, labels, images, layout) say so, and the frame's
  // update pass does not visit them: it runs over thousands of units.
  enum class FrameUpdates { Yes, No };
  explicit Behaviour(FrameUpdates updates) : framePassive_(updates == FrameUpdates::No) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Does nothing, so a behaviour without an Update of its own leaves the update pass after its
  // first one (an override must not call it).
  virtual void Update() { SetUpdating(false); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // The defaults tell the trigger world that this kind of behaviour ignores such contacts, and it
  // stops calling objects none of whose behaviours takes them: an override must not call them.
  virtual void OnTriggerEnter(Collider&) { ignoringContact_ = this; }
  virtual void OnTriggerExit(Collider&) { ignoringContact_ = this; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TriggerWorld;
  friend class RoutineScheduler;
  // Told when another behaviour joins this one's object.
  virtual void OnSiblingAdded() {}
  inline static const Behaviour* ignoringContact_ = nullptr;  // the last default contact hook to run
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order in the scene
  KinList* kin_ = nullptr;  // the scene's list of the behaviours of this one's type
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not run since
  bool destroyed_ = false;
  bool updating_ = true;  // SetUpdating
  bool listed_ = false;   // in the scene's update list
  uint32_t objectSlot_ = 0;  // its object's in the scene's transforms, for the update pass to ask for ahead
  uint32_t liveRoutines_ = 0;  // started and not yet ended: the scheduler counts them
  bool framePassive_ = false;  // so removing thousands of objects skips the routine list
};

// dynamic_cast<T*>(behaviour), its answer remembered by the behaviour's own type: every behaviour
// of one type gives the same answer, and GetComponent asks it of each component of an object, many
// times a frame (the interface walks, the bots' looks at the board). A type is known by the
// address of its type_info; should a type ever have two, it is simply remembered twice.
template <class T>
T* BehaviourAs(Behaviour* behaviour) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  struct Known {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  static std::array<Known, 64> known;
  const std::type_info* type = &typeid(*behaviour);
  size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % known.size();
  for (size_t probe = 0; probe < known.size(); ++probe, slot = (slot + 1) % known.size()) {
    Known& k = known[slot];
    if (k.type == type) return k.is ? static_cast<T*>(behaviour) : nullptr;
    if (!k.type) {
      T* cast = dynamic_cast<T*>(behaviour);
      k = {type, cast != nullptr};
      return cast;
    }
  }
  return dynamic_cast<T*>(behaviour);  // more types than slots: asked afresh
}
