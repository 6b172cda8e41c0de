#include "engine/routine.h"

#include <algorithm>

#include "engine/behaviour.h"

namespace {
// Times are sums of float steps; a wait of 0.5 s must not miss its frame by a rounding error.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->Now() + seconds;
  p.wakeFrame = p.scheduler->Frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wakeTime = 0;
  p.wakeFrame = p.scheduler->Frame() + 1;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& t : tasks_)
    if (t.handle) t.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().scheduler = this;
  tasks_.push_back({h, &owner, nextId_++});
  ++owner.liveRoutines_;
  const RoutineHandle handle{tasks_.back().id};
  Resume(tasks_.size() - 1);
  if (running_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(size_t index) {
  Routine::Handle h = tasks_[index].handle;
  ++running_;
  h.resume();
  --running_;
  // tasks_ may have grown during the resume: index again.
  Task& task = tasks_[index];
  task.wakeTime = h.promise().wakeTime;
  task.wakeFrame = h.promise().wakeFrame;
  if (h.done()) {
    Finish(task);
    if (auto error = h.promise().error) {
      h.promise().error = nullptr;
      std::rethrow_exception(error);
    }
  }
}

void RoutineScheduler::Finish(Task& task) {
  if (task.finished) return;
  task.finished = true;
  --task.owner->liveRoutines_;
  ++finished_;
}

// Ids only grow and compaction keeps the order, so the list is sorted by id.
size_t RoutineScheduler::IndexOf(RoutineHandle handle) const {
  auto t = std::lower_bound(tasks_.begin(), tasks_.end(), handle.id, [](const Task& x, uint64_t id) { return x.id < id; });
  return t != tasks_.end() && t->id == handle.id ? static_cast<size_t>(t - tasks_.begin()) : tasks_.size();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (const size_t i = IndexOf(handle); i < tasks_.size()) Finish(tasks_[i]);
  if (running_ == 0) Compact();
}

// The owner counts its routines still going, so the search ends with its last one, and an owner
// with none (a popup whose fade is over) costs nothing.
void RoutineScheduler::StopAllOwnedBy(const Behaviour& owner) {
  for (size_t i = 0; i < tasks_.size() && owner.liveRoutines_ > 0; ++i)
    if (tasks_[i].owner == &owner) Finish(tasks_[i]);
  if (running_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const size_t i = IndexOf(handle);
  return i < tasks_.size() && !tasks_[i].finished;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.finished; }));
}

void RoutineScheduler::Run() {
  const size_t count = tasks_.size();  // routines started during this phase wait for the next
  for (size_t i = 0; i < count; ++i) {
    const Task& task = tasks_[i];
    if (task.finished || frame_ < task.wakeFrame || now_ + kTimeSlack < task.wakeTime) continue;
    Resume(i);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Destroying a frame runs its locals' destructors, which may stop other routines (and compact
  // again): take the ended ones out of the list first, keeping the order of the rest. Only a list
  // with ended routines is walked: starting a routine must not cost a pass over all of them.
  if (finished_ == 0) return;
  finished_ = 0;
  const size_t from = ended_.size();
  size_t kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].finished)
      ended_.push_back(tasks_[i]);
    else
      tasks_[kept++] = tasks_[i];
  }
  tasks_.resize(kept);
  DestroyEnded(from);
}

// The ended list keeps its storage from frame to frame; a nested compaction destroys its own
// entries at once, as it would have with a list of its own.
void RoutineScheduler::DestroyEnded(size_t from) {
  for (size_t i = from; i < ended_.size(); ++i) {
    Routine::Handle h = std::exchange(ended_[i].handle, {});
    if (h) h.destroy();
  }
  if (from == 0) ended_.clear();
}
