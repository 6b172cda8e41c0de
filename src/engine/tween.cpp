/*
 * Animates one property of a game object from its value at the start call to a given end value.
 * Starting a tween stores it in a shared list and returns a handle that knows it by id only. Step
 * advances the stored tweens by the frame's time and writes the eased values to their targets.
 * Ending a tween just marks it killed, which hides it from handles at once; Step erases it after
 * its loop.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/game_object.h"

float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // Rises past 1 before settling: t = 0.5 gives u = -0.5 and about 1 - 0.338 + 0.425 = 1.088.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* t = owner_ ? owner_->Find(id_) : nullptr) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* t = owner_ ? owner_->Find(id_) : nullptr) t->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  // When the tween has already ended, `done` is dropped without being called.
  if (auto* t = owner_ ? owner_->Find(id_) : nullptr) t->onComplete = std::move(done);
  return *this;
}

void TweenHandle::Kill() {
  // The target stays where the last step put it, and onComplete does not run.
  if (auto* t = owner_ ? owner_->Find(id_) : nullptr) t->killed = true;
}

bool TweenHandle::IsActive() const { return owner_ && owner_->Find(id_) != nullptr; }

TweenHandle Tweens::Move(GameObject& target, Vec3 worldTo, float duration) {
  return Add(target, Kind::Position, worldTo, duration);
}
TweenHandle Tweens::MoveLocal(GameObject& target, Vec3 localTo, float duration) {
  return Add(target, Kind::LocalPosition, localTo, duration);
}
TweenHandle Tweens::MoveLocalY(GameObject& target, float localYTo, float duration) {
  return Add(target, Kind::LocalY, {0, localYTo, 0}, duration);
}
TweenHandle Tweens::Scale(GameObject& target, Vec3 to, float duration) {
  return Add(target, Kind::Scale, to, duration);
}
TweenHandle Tweens::Rotate(GameObject& target, Vec3 localEulerTo, float duration) {
  return Add(target, Kind::Rotation, localEulerTo, duration);
}

void Tweens::KillAll(const GameObject& target) {
  for (auto& t : tweens_)
    if (t->target.lock().get() == &target) t->killed = true;
}

TweenHandle Tweens::Add(GameObject& target, Kind kind, Vec3 to, float duration) {
  auto t = std::make_unique<Tween>();
  t->id = nextId_++;
  // A weak reference, so a tween does not keep its target alive; Step drops the tween once the
  // target is gone.
  t->target = target.weak_from_this();
  t->kind = kind;
  // Read now, not when a delay ends: changes made to this property during the delay are
  // overwritten.
  t->from = Read(target, kind);
  t->to = to;
  t->duration = duration;
  tweens_.push_back(std::move(t));
  return TweenHandle(this, tweens_.back()->id);
}

Tweens::Tween* Tweens::Find(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->killed) return t.get();
  return nullptr;
}

Vec3 Tweens::Read(const GameObject& o, Kind kind) {
  switch (kind) {
    case Kind::Position: return o.position();
    case Kind::LocalPosition:
      return o.localPosition();
    case Kind::LocalY:
      return {0, o.localPosition().y, 0};
    case Kind::Scale:
      return o.localScale();
    case Kind::Rotation:
      return o.localEulerAngles();
  }
  return {};
}

void Tweens::Write(GameObject& o, Kind kind, Vec3 v) {
  switch (kind) {
    case Kind::Position: o.SetPosition(v); break;
    case Kind::LocalPosition:
      o.SetLocalPosition(v);
      break;
    case Kind::LocalY:
      // x and z are read afresh on each write, so other movement along them survives.
      o.SetLocalPosition({o.localPosition().x, v.y, o.localPosition().z});
      break;
    case Kind::Scale:
      o.SetLocalScale(v);
      break;
    case Kind::Rotation:
      o.SetLocalEulerAngles(v);
      break;
  }
}

void Tweens::Step(float dt) {
  const size_t count = tweens_.size();  // tweens added by a completion start next frame
  for (size_t i = 0; i < count; ++i) {
    // The Tween lives on the heap, so this reference holds even if a completion adds tweens and
    // the list reallocates.
    Tween& t = *tweens_[i];
    auto target = t.target.lock();
    if (t.killed || !target) {
      t.killed = true;
      continue;
    }
    t.elapsed += dt;
    if (t.elapsed < t.delay) continue;
    // With delay 1 and duration 2, elapsed 1.5 gives 0.25; a duration of zero or less finishes at
    // once.
    const float progress = t.duration > 0 ? (t.elapsed - t.delay) / t.duration : 1.0f;
    if (progress >= 1.0f) {
      Write(*target, t.kind, t.to);
      // Marked before the callback, which therefore sees its own tween as inactive.
      t.killed = true;
      if (t.onComplete) std::function<void()>(std::move(t.onComplete))();
    } else {
      Write(*target, t.kind, Vec3::Lerp(t.from, t.to, ApplyEase(t.ease, progress)));
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->killed; }),
                tweens_.end());
}
