#pragma once
#include <cstdint>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slab_pool.h"

class Collider;
class GameObject;
class Scene;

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
  Scene& scene() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active with all its parents, and not destroyed.
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour: it runs at once up to its first wait and then
  // in the routine phase of later frames. It ends when stopped, when this object is
  // deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  // Parts that never act on their own (volumes, labels, images, layout) say so, and the frame's
  // update pass does not visit them: it runs over thousands of units.
  enum class FrameUpdates { Yes, No };
  explicit Behaviour(FrameUpdates updates) : framePassive_(updates == FrameUpdates::No) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order in the scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not run since
  bool destroyed_ = false;
  bool startedRoutines_ = false;
  bool framePassive_ = false;  // so removing thousands of objects skips the routine list
};
