#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/slab_pool.h"
#include "engine/transforms.h"

class Scene;
class GameObject;

// Children and behaviours of an object; their storage is pooled like the objects'.
using ObjectList = std::vector<std::shared_ptr<GameObject>, PoolAllocator<std::shared_ptr<GameObject>>>;
using BehaviourList = std::vector<std::unique_ptr<Behaviour>, PoolAllocator<std::unique_ptr<Behaviour>>>;
// Handles that come and go with every contact (a unit's targets): pooled too.
using RefList = std::vector<Ref<GameObject>, PoolAllocator<Ref<GameObject>>>;

// A scene object: a name, a tag, a layer, an active flag, a place in the tree and a local
// transform (position, rotation in degrees, scale), with behaviours attached. The transform, the
// layer and the flags the frame reads live in the scene's TransformStore, in this object's slot.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  Scene& scene() const { return scene_; }
  // This object's slot in the scene's transforms, and a handle to it that outlives the object.
  uint32_t transformSlot() const { return slot_; }
  TransformHandle transformHandle() const { return transforms_.Handle(slot_); }

  int layer() const { return transforms_.Layer(slot_); }
  void SetLayer(int layer) { transforms_.SetLayer(slot_, layer); }
  Vec3 localPosition() const { return transforms_.LocalPosition(slot_); }
  void SetLocalPosition(Vec3 position) { transforms_.SetLocalPosition(slot_, position); }
  Vec3 localEulerAngles() const { return transforms_.LocalEulerAngles(slot_); }  // degrees
  void SetLocalEulerAngles(Vec3 degrees) { transforms_.SetLocalEulerAngles(slot_, degrees); }
  Vec3 localScale() const { return transforms_.LocalScale(slot_); }
  void SetLocalScale(Vec3 scale) { transforms_.SetLocalScale(slot_, scale); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return transforms_.ActiveInHierarchy(slot_); }
  void SetActive(bool active);
  // Destroy() was called on this object or a parent; it goes away at the end of the frame.
  bool IsDestroyed() const { return transforms_.Destroyed(slot_); }

  GameObject* parent() const { return parent_; }
  const ObjectList& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return children_.at(index).get(); }
  // The child with this name; "a/b" walks down. Inactive children are found too.
  GameObject* Find(std::string_view path) const;
  // The same search through a list of siblings.
  static GameObject* FindPath(const ObjectList& objects, std::string_view path);
  // Moves this object under `newParent` (nullptr: to the scene's top level).
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  // Moves this object to the end of its siblings, where a newly made child would go.
  void SetAsLastSibling();

  Vec3 position() const { return transforms_.WorldPosition(slot_); }
  void SetPosition(Vec3 world) { SetLocalPosition(transforms_.LocalPositionAt(slot_, world)); }
  Mat3 WorldRotation() const { return transforms_.WorldRotation(slot_); }
  Vec3 LossyScale() const { return transforms_.LossyScale(slot_); }
  Vec3 TransformPoint(Vec3 local) const { return transforms_.TransformPoint(slot_, local); }
  // TransformPoint and LossyScale in one walk up the parents.
  Vec3 Place(Vec3 local, Vec3& lossyScale) const { return transforms_.Place(slot_, local, lossyScale); }
  Vec3 InverseTransformPoint(Vec3 world) const { return transforms_.InverseTransformPoint(slot_, world); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& b : behaviours_)
      if (auto* t = BehaviourAs<T>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const BehaviourList& behaviours() const { return behaviours_; }

  Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this(), this); }

 private:
  friend class Scene;
  friend class TriggerWorld;
  void Attach(std::unique_ptr<Behaviour> behaviour);
  void UpdateActivation();
  void PropagateActivation(bool becameActive);
  void MarkDestroyed() { transforms_.SetDestroyed(slot_, true); }
  // Puts this object under `parent` in the tree and in the transforms (the lists of children
  // are the caller's).
  void LinkParent(GameObject* parent);
  template <class F>
  void ForEachInTree(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
  }

  Scene& scene_;
  TransformStore& transforms_;
  uint32_t slot_;
  GameObject* parent_ = nullptr;
  ObjectList children_;
  BehaviourList behaviours_;
  // Bit i: behaviour i (of the first 32) takes no contact enters [0] or exits [1]. Its default hook
  // ran once, and a behaviour's hooks are those of its type, so the contact calls pass it by
  // without reaching it.
  uint32_t contactIgnorers_[2] = {0, 0};
  bool active_ = true;
};

// A behaviour's look-ups of its object, defined where the object is whole so that the frame's hot
// paths (the contact phase asks every volume whether it is live) inline them.
inline Scene& Behaviour::scene() const { return owner_->scene(); }
inline bool Behaviour::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

// A weak handle to a behaviour.
template <class T>
Ref<T> RefOf(T* behaviour) {
  if (!behaviour) return {};
  return Ref<T>(behaviour->gameObject().weak_from_this(), behaviour);
}

// Shows or hides what a handle names while it still exists: an object, or a behaviour's object.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const Ref<T>& behaviour, bool shown) {
  if (behaviour) behaviour->gameObject().SetActive(shown);
}
