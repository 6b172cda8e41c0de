#pragma once
#include <algorithm>
#include <memory>
#include <vector>

class GameObject;

// A weak handle to a scene object or to a behaviour on one. It answers "does it still exist?":
// once the object has been removed (at the end of the frame it was destroyed in) the handle is
// empty, so nothing can reach freed memory through it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::weak_ptr<GameObject> owner, T* target) : owner_(std::move(owner)), target_(target) {}
  template <class U>
  Ref(const Ref<U>& other) : owner_(other.owner()), target_(other.get()) {}

  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    owner_.reset();
    target_ = nullptr;
  }
  const std::weak_ptr<GameObject>& owner() const { return owner_; }

  // get() == target, for a target that exists: the handle's own pointer is compared first, so a
  // handle to something else is told without reaching its object.
  bool Names(const T* target) const { return target_ == target && !owner_.expired(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<GameObject> owner_;
  T* target_ = nullptr;
};

// Lists of handles: the game keeps many (targets, living enemies, towers).
template <class T, class A>
bool ContainsRef(const std::vector<Ref<T>, A>& list, const T* target) {
  if (!target) return std::any_of(list.begin(), list.end(), [](const Ref<T>& r) { return !r; });
  return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Names(target); });
}

// Removes every handle to `target`, and every handle whose object is gone.
template <class T, class A>
void EraseRef(std::vector<Ref<T>, A>& list, const T* target) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == target; });
}
