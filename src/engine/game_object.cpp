/*
 * Keeps the object tree, the activation state and the attached behaviours in step with the scene
 * and its transform store. An object takes a slot there when built and gives it back when
 * destroyed. A change of flag or parent ends in UpdateActivation, which walks down the tree only
 * when the effective state really differs.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/scene.h"

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transforms_(scene.transforms()), slot_(transforms_.Add()) {}

GameObject::~GameObject() { transforms_.Remove(slot_); }

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  UpdateActivation();
}

void GameObject::UpdateActivation() {
  const bool nowActive = active_ && (!parent_ || parent_->activeInHierarchy());
  if (nowActive != activeInHierarchy()) PropagateActivation(nowActive);
}

// Runs on the object whose flag changed; below it, only children whose own flags are on change.
void GameObject::PropagateActivation(bool becameActive) {
  // Written before the loops, so code run by waking or disabling a behaviour already reads the new
  // state.
  transforms_.SetActiveInHierarchy(slot_, becameActive);
  for (auto& b : behaviours_) {
    if (becameActive) {
      scene_.Wake(*b);
      scene_.Enable(*b);
    } else {
      scene_.Disable(*b);
      if (b->liveRoutines_ > 0) scene_.routines().StopAllOwnedBy(*b);
    }
  }
  // An index stays usable if children_ grows during the walk; iterators might not.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->PropagateActivation(becameActive);
}

GameObject* GameObject::Find(std::string_view path) const { return FindPath(children_, path); }

GameObject* GameObject::FindPath(const ObjectList& objects, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Siblings may share a name: for "a/b", when the first "a" has no "b", the next "a" is tried.
  for (auto& o : objects) {
    if (o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Read before relinking, because it depends on the old parent.
  const Vec3 world = position();
  // Keeps the object alive while neither list holds it.
  std::shared_ptr<GameObject> self = shared_from_this();
  auto& from = parent_ ? parent_->children_ : scene_.roots_;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  LinkParent(newParent);
  (newParent ? newParent->children_ : scene_.roots_).push_back(self);
  if (worldPositionStays) SetPosition(world);
  UpdateActivation();
}

void GameObject::SetAsLastSibling() {
  auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  // Looked for from the end: what is moved there again and again is found near it.
  const auto at = std::find_if(siblings.rbegin(), siblings.rend(), [this](const auto& s) { return s.get() == this; });
  // base() is one past the match, so prev gives the match itself: moving B in A B C D leaves A C D
  // B.
  if (at != siblings.rend()) std::rotate(std::prev(at.base()), at.base(), siblings.end());
}

void GameObject::LinkParent(GameObject* parent) {
  parent_ = parent;
  transforms_.SetParent(slot_, parent ? parent->slot_ : TransformStore::kNoParent);
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.owner_ = this;
  b.objectSlot_ = slot_;
  // Told before the new behaviour joins the list, so it gets no call about itself.
  for (auto& sibling : behaviours_) sibling->OnSiblingAdded();
  behaviours_.push_back(std::move(behaviour));
  scene_.Register(b);
}
