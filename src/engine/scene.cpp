#include "engine/scene.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/prefetch.h"

namespace {
constexpr size_t kUpdateLookAhead = 16;
constexpr size_t kLookAheadFrom = 2048;  // fewer behaviours than this stay in the caches anyway
// A list of behaviours is cleared of its holes, and the update list of entries that stopped
// running, once they are more than this share of it (1 in 8).
constexpr size_t kStaleShare = 8;
// The places of the table of leaving objects for each one of them (see TakeOut).
constexpr size_t kLeavingTableRoom = 8;

// The first entry from `from` on made at `sequence` or later (those before `from` are older). What
// is looked for is mostly among the oldest (kills that land) or the newest: the search steps in
// from both ends, each step twice the last, and looks closely only within the step that holds it,
// so it reads a few places near an end, read just before, rather than the middle of a long list.
template <class Entries>
auto EntryFrom(Entries& list, size_t from, uint64_t sequence) {
  size_t lo = from, hi = list.size();  // the answer is in [lo, hi]
  for (size_t step = 1; lo + step < hi; step *= 2) {
    if (list[lo + step - 1].sequence >= sequence) {
      hi = lo + step;
      break;
    }
    lo += step;
    if (hi - step <= lo) break;
    if (list[hi - step].sequence <= sequence) {
      lo = hi - step;
      break;
    }
    hi -= step;
  }
  return std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(lo), list.begin() + static_cast<std::ptrdiff_t>(hi),
                          sequence, [](const BehaviourEntry& e, uint64_t s) { return e.sequence < s; });
}
}  // namespace

// The scheduler keeps references to the time and frame count, so the FrameTime must outlive the
// scene.
Scene::Scene(FrameTime& time) : time_(time), routines_(time.time, time.frameCount) {
  phases_.push_back({"update", [this] { UpdatePhase(); }});
  phases_.push_back({"routines", [this] { routines_.Run(); }});
  phases_.push_back({"tweens", [this] { tweens_.Step(time_.deltaTime); }});
  phases_.push_back({"removal", [this] {
                       PromoteDueDestroys();
                       RemovalPhase();
                     }});
  phases_.push_back({"end input", [this] { input_.EndFrame(); }});
}

Scene::~Scene() {
  tearingDown_ = true;
  // Behaviours see OnDestroy on the way out, like any other removal.
  for (auto& root : roots_) Destroy(*root);
  RemovalPhase();
  // Then the services, which the objects' OnDestroy may still have used.
  while (!services_.empty()) services_.pop_back();
}

void Scene::AddPhase(std::string name, std::function<void()> run, std::string_view before) {
  const auto named = [](std::string_view n) { return [n](const Phase& p) { return p.name == n; }; };
  if (std::any_of(phases_.begin(), phases_.end(), named(name)) ||
      std::any_of(phasesToAdd_.begin(), phasesToAdd_.end(), [&](const PhaseToAdd& p) { return p.phase.name == name; }))
    throw std::logic_error("the frame already has a phase " + name);
  if (std::none_of(phases_.begin(), phases_.end(), named(before)))
    throw std::logic_error("the frame has no phase " + std::string(before));
  if (stepping_) {
    // Made by a service that first came into use during this frame: it joins from the next one.
    phasesToAdd_.push_back({{std::move(name), std::move(run)}, std::string(before)});
    return;
  }
  phases_.insert(std::find_if(phases_.begin(), phases_.end(), named(before)), {std::move(name), std::move(run)});
}

std::vector<std::string> Scene::PhaseNames() const {
  std::vector<std::string> names;
  for (const Phase& p : phases_) names.push_back(p.name);
  return names;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::allocate_shared<GameObject>(PoolAllocator<GameObject>(), *this, std::move(name));
  object->LinkParent(parent);
  transforms_.SetActiveInHierarchy(object->slot_, !parent || parent->activeInHierarchy());
  GameObject& made = *object;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return made;
}

GameObject& Scene::Spawn(const Template& build, GameObject* parent, std::string name) {
  GameObject* object = nullptr;
  // Inside an outer Build the wake waits for the outermost one, so the returned object may not be
  // awake yet.
  Build([&] {
    object = &CreateObject(std::move(name), parent);
    build(*object);
  });
  return *object;
}

// An Awake or OnEnable may build more objects, which enters here again one level deeper. Each
// depth has its own list, held by pointer, so this loop's reference survives when waking_ grows.
void Scene::WakeBuilt() {
  if (waking_.size() <= wakeDepth_) waking_.push_back(std::make_unique<std::vector<Behaviour*>>());
  std::vector<Behaviour*>& waking = *waking_[wakeDepth_];
  waking.swap(pendingWake_);
  ++wakeDepth_;
  for (Behaviour* b : waking) {
    if (b->destroyed_ || !b->owner_->activeInHierarchy()) continue;
    Wake(*b);
    Enable(*b);
  }
  --wakeDepth_;
  waking.clear();
}

void Scene::Register(Behaviour& b) {
  b.sequence_ = nextSequence_++;
  b.kin_ = &byType_[&typeid(b)];
  b.kin_->entries.push_back({b.sequence_, &b});
  ++behaviourCount_;
  if (building_ > 0) {
    pendingWake_.push_back(&b);
  } else if (b.owner_->activeInHierarchy()) {
    Wake(b);
    Enable(b);
  }
}

void Scene::Wake(Behaviour& b) {
  if (b.awoken_ || b.destroyed_) return;
  b.awoken_ = true;
  b.Awake();
}

void Scene::Enable(Behaviour& b) {
  if (!b.awoken_ || b.onEnableCalled_ || !b.enabled_ || b.destroyed_) return;
  b.onEnableCalled_ = true;
  List(b);
  b.OnEnable();
}

void Scene::Disable(Behaviour& b, bool goingAway) {
  if (!b.onEnableCalled_) return;
  b.onEnableCalled_ = false;
  if (!goingAway) MayUnlist(b);
  b.OnDisable();
}

void Scene::List(Behaviour& b) {
  if (b.framePassive_ || b.listed_ || !Runs(b)) return;
  b.listed_ = true;
  // One made before the running pass began goes before its end, however it is put in.
  if (b.sequence_ < passNewcomers_) ++passEnd_;
  if (updating_.empty() || updating_.back().sequence < b.sequence_) {
    updating_.push_back({b.sequence_, &b});  // a newcomer, or the last one: the entries before it stay where they are
    return;
  }
  updating_.insert(EntryFrom(updating_, 0, b.sequence_), {b.sequence_, &b});
  ++listInserts_;
}

void Scene::DropUnlisted() {
  unlistedMayWait_ = 0;
  std::erase_if(updating_, [](const BehaviourEntry& e) {
    if (!e.behaviour) return true;
    if (Runs(*e.behaviour)) return false;
    e.behaviour->listed_ = false;
    return true;
  });
}

size_t Scene::IndexOf(const Behaviour& b) const {
  return static_cast<size_t>(EntryFrom(updating_, 0, b.sequence_) - updating_.begin());
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({object.weak_from_this(), time_.time + delaySeconds});
    return;
  }
  if (object.IsDestroyed()) return;
  object.ForEachInTree([](GameObject& o) { o.MarkDestroyed(); });
  pendingRemoval_.push_back(object.weak_from_this());
}

void Scene::Step(float dt) {
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;
  {
    // Reset however the phases end: a routine's error comes out of its phase as an exception.
    struct Stepping {
      bool& flag;
      explicit Stepping(bool& f) : flag(f) { flag = true; }
      ~Stepping() { flag = false; }
    } stepping(stepping_);
    for (const Phase& phase : phases_) phase.run();
  }
  if (phasesToAdd_.empty()) return;
  std::vector<PhaseToAdd> added;
  added.swap(phasesToAdd_);
  for (PhaseToAdd& p : added) AddPhase(std::move(p.phase.name), std::move(p.phase.run), p.before);
}

void Scene::UpdatePhase() {
  if (unlistedMayWait_ > updating_.size() / kStaleShare) DropUnlisted();
  // Behaviours made during this phase start next frame: they go after passEnd_.
  passNewcomers_ = passBegan_ = nextSequence_;
  passEnd_ = updating_.size();
  // Thousands of behaviours lie all over the heap: ask for one a few turns ahead while this one
  // runs, so that its flags are at hand when its turn comes, and, half as far ahead, for its
  // object's transform record, which most updates read.
  const size_t ahead = updating_.size() >= kLookAheadFrom ? kUpdateLookAhead : 0;
  for (size_t i = 0; i < passEnd_; ++i) {
    if (ahead && i + ahead < updating_.size()) {
      Prefetch(updating_[i + ahead].behaviour);
      if (const Behaviour* soon = updating_[i + ahead / 2].behaviour) transforms_.PrefetchSlot(soon->objectSlot_);
    }
    Behaviour* b = updating_[i].behaviour;
    if (!b || b->destroyed_ || !b->onEnableCalled_) continue;
    const uint64_t inserts = listInserts_;
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->updating_) ++unlistedMayWait_;
    }
    if (b->onEnableCalled_ && b->updating_) b->Update();
    // One put back into the list before this one moved it along.
    if (inserts != listInserts_) i = IndexOf(*b);
  }
  passNewcomers_ = 0;
}

// One pass that keeps the order of what waits: the due ones are destroyed in the order they were
// asked for, the gone ones dropped, and only a due one is locked.
void Scene::PromoteDueDestroys() {
  size_t kept = 0;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    DelayedDestroy& waiting = delayed_[i];
    if (waiting.object.expired()) continue;
    if (waiting.due <= time_.time + 1e-6) {
      if (auto object = waiting.object.lock()) Destroy(*object);
      continue;
    }
    if (kept != i) delayed_[kept] = std::move(waiting);
    ++kept;
  }
  delayed_.resize(kept);
}

void Scene::RemovalPhase() {
  // OnDestroy may destroy more objects: keep going until nothing is pending.
  while (!pendingRemoval_.empty()) {
    removalBatch_.swap(pendingRemoval_);
    for (auto& weak : removalBatch_)
      if (auto object = weak.lock()) removing_.push_back(std::move(object));
    removalBatch_.clear();
    for (auto& object : removing_) {
      object->ForEachInTree([this](GameObject& o) {
        for (auto& b : o.behaviours_) {
          if (b->destroyed_) continue;
          Disable(*b, true);
          b->destroyed_ = true;
          Forget(*b);
          if (b->liveRoutines_ > 0) routines_.StopAllOwnedBy(*b);
          if (b->awoken_) b->OnDestroy();
        }
      });
    }
    std::erase_if(pendingWake_, [](Behaviour* b) { return b->destroyed_; });
    DetachRemoved();
    removing_.clear();  // the last owners: children go with their parents
  }
}

// A hole costs a search by creation order. The holes of a type's list are closed up in one pass
// once they are a good share of it, and those of the update list wait for the update pass's own.
void Scene::Forget(Behaviour& b) {
  --behaviourCount_;
  KinList& kin = *b.kin_;
  const auto at = EntryFrom(kin.entries, kin.start, b.sequence_);
  at->behaviour = nullptr;
  ++kin.holes;
  if (static_cast<size_t>(at - kin.entries.begin()) == kin.start)
    while (kin.start < kin.entries.size() && !kin.entries[kin.start].behaviour) ++kin.start;
  if (kin.holes > kin.entries.size() / kStaleShare) {
    std::erase_if(kin.entries, [](const BehaviourEntry& e) { return !e.behaviour; });
    kin.holes = 0;
    kin.start = 0;
  }
  if (b.listed_) {
    EntryFrom(updating_, 0, b.sequence_)->behaviour = nullptr;
    b.listed_ = false;
    ++unlistedMayWait_;
  }
}

void Scene::SortByCreation(std::vector<Behaviour*>& behaviours) {
  std::sort(behaviours.begin(), behaviours.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->sequence_ < b->sequence_; });
}

// Takes the objects of this removal out of their lists of siblings, each list in one pass however
// many leave it: a tower under fire has thousands of kills in flight as its children, which land
// one after the other, and taking them out one at a time moved the rest of the list for each.
void Scene::DetachRemoved() {
  leaving_.clear();
  for (const auto& object : removing_)
    leaving_.push_back({object->parent_ ? &object->parent_->children_ : &roots_, object.get()});
  const auto byList = [](const Leaving& a, const Leaving& b) {
    return a.siblings != b.siblings ? std::less<>()(a.siblings, b.siblings) : std::less<>()(a.object, b.object);
  };
  std::sort(leaving_.begin(), leaving_.end(), byList);
  for (size_t first = 0; first < leaving_.size();) {
    size_t last = first + 1;
    while (last < leaving_.size() && leaving_[last].siblings == leaving_[first].siblings) ++last;
    TakeOut(*leaving_[first].siblings, leaving_.data() + first, leaving_.data() + last);
    first = last;
  }
  leaving_.clear();
}

// Takes out of `siblings` the objects of [first, last), which are in address order. An object is
// among its siblings once. The list is read once, each sibling looked up in a small table of the
// leaving ones (open addressing by address), without reaching the sibling. The table is at most an
// eighth full: most siblings stay, and one look at an empty place tells so, where a fuller table
// had them probe on, at a branch that could not be foreseen.
void Scene::TakeOut(ObjectList& siblings, const Leaving* first, const Leaving* last) {
  if (last - first == 1) {
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == first->object; });
    if (at != siblings.end()) siblings.erase(at);
    return;
  }
  size_t size = 4;
  while (size < kLeavingTableRoom * static_cast<size_t>(last - first)) size *= 2;
  leavingSet_.assign(size, nullptr);
  const size_t mask = size - 1;
  const auto slotOf = [mask](const GameObject* o) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
  };
  for (const Leaving* l = first; l != last; ++l) {
    size_t at = slotOf(l->object);
    while (leavingSet_[at]) at = (at + 1) & mask;
    leavingSet_[at] = l->object;
  }
  std::erase_if(siblings, [&](const std::shared_ptr<GameObject>& s) {
    for (size_t at = slotOf(s.get());; at = (at + 1) & mask) {
      if (leavingSet_[at] == s.get()) return true;
      if (!leavingSet_[at]) return false;
    }
  });
}

GameObject* Scene::Find(std::string_view path) const { return GameObject::FindPath(roots_, path); }

// While a build is running this only records the choice, since Enable ignores a behaviour not yet
// awake; WakeBuilt applies it later.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_->activeInHierarchy()) return;
  if (enabled)
    owner_->scene().Enable(*this);
  else
    owner_->scene().Disable(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // An inactive or destroyed object runs no routines: the routine is dropped unstarted.
  if (destroyed_ || !owner_->activeInHierarchy()) return {};
  return scene().routines().Start(*this, std::move(routine));
}

void Behaviour::SetUpdating(bool updating) {
  if (updating_ == updating) return;
  updating_ = updating;
  if (updating)
    scene().List(*this);
  else
    scene().MayUnlist(*this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { scene().routines().StopAllOwnedBy(*this); }
