#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

class GameObject;
class Tweens;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float ApplyEase(Ease ease, float t);

// Names a running tween; setters chain: tweens.Scale(obj, {1,1,1}, 0.3f).SetEase(Ease::OutBack).
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* owner, uint64_t id) : owner_(owner), id_(id) {}
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> done);
  void Kill();
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

 private:
  Tweens* owner_ = nullptr;
  uint64_t id_ = 0;
};

// Moves, scales and turns objects over a duration. A tween holds its object weakly and ends
// with it; the last step lands exactly on the target value.
class Tweens {
 public:
  TweenHandle Move(GameObject& target, Vec3 worldTo, float duration);
  TweenHandle MoveLocal(GameObject& target, Vec3 localTo, float duration);
  TweenHandle MoveLocalY(GameObject& target, float localYTo, float duration);
  TweenHandle Scale(GameObject& target, Vec3 to, float duration);
  TweenHandle Rotate(GameObject& target, Vec3 localEulerTo, float duration);
  void KillAll(const GameObject& target);
  // The tween phase of a frame.
  void Step(float dt);
  size_t Count() const { return tweens_.size(); }

 private:
  friend class TweenHandle;
  enum class Kind { Position, LocalPosition, LocalY, Scale, Rotation };
  struct Tween {
    uint64_t id;
    std::weak_ptr<GameObject> target;
    Kind kind;
    Vec3 from, to;
    float duration;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    bool killed = false;
  };
  TweenHandle Add(GameObject& target, Kind kind, Vec3 to, float duration);
  Tween* Find(uint64_t id);
  static Vec3 Read(const GameObject& object, Kind kind);
  static void Write(GameObject& object, Kind kind, Vec3 value);

  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};
