#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_time.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/tween.h"

// A template: a function that builds an object's behaviours and children. Spawning runs it on a
// new object and only then wakes the new behaviours, so they can find each other in Awake.
using Template = std::function<void(GameObject& root)>;

// The scene: owns every object and runs the frame. One frame, in this order:
//   (input, filled by the caller) -> Update of every behaviour in creation order -> routines
//   -> tweens -> contacts -> removal of destroyed objects -> end of the input frame
//   -> (drawing, by the caller).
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
  void Build(const std::function<void()>& build);
  // The object and its children stay reachable until the end of the frame, then are removed.
  void Destroy(GameObject& object, float delaySeconds = 0);

  // Runs one frame of game logic with a step of `dt` seconds.
  void Step(float dt);
  // The contact phase: called once per frame after the tweens (the trigger world hooks in here).
  void SetContactPhase(std::function<void()> phase) { contactPhase_ = std::move(phase); }

  template <class T>
  T* FindObjectOfType() const {
    for (Behaviour* b : behaviours_)
      if (!b->destroyed_)
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  // Every behaviour of type T, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Behaviour* b : behaviours_)
      if (!b->destroyed_)
        if (auto* t = dynamic_cast<T*>(b)) found.push_back(t);
    return found;
  }
  // The first top-level object with this name, or one found by "a/b" under it.
  GameObject* Find(std::string_view path) const;
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  FrameTime& time() { return time_; }
  // The pointer and touches of this frame; backends feed it before Step.
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  RoutineScheduler& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  size_t BehaviourCount() const { return behaviours_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  void Register(Behaviour& behaviour);
  void Wake(Behaviour& behaviour);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void UpdatePhase();
  void PromoteDueDestroys();
  void RemovalPhase();
  void Detach(GameObject& object);

  FrameTime& time_;
  RoutineScheduler routines_;
  Tweens tweens_;
  Input input_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order
  std::vector<Behaviour*> updating_;    // the ones with Start and Update to run, creation order
  std::vector<Behaviour*> pendingWake_;
  int building_ = 0;
  struct DelayedDestroy {
    std::weak_ptr<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::weak_ptr<GameObject>> pendingRemoval_;
  std::function<void()> contactPhase_;
  bool tearingDown_ = false;
};
