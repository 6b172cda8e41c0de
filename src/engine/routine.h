#pragma once
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/coro.h"
#include "engine/slab_pool.h"

class Behaviour;
class RoutineScheduler;

// A timed routine: a coroutine that waits in game time.
//
//   Routine Blink() {
//     co_await WaitSeconds(0.5f);
//     co_await NextFrame();
//   }
//   StartCoroutine(Blink());
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    double wakeTime = 0;     // resume once the scene time reaches this...
    uint64_t wakeFrame = 0;  // ...and not before this frame
    std::exception_ptr error;

    // Routine frames are made and ended all the time (every popup runs one): pooled.
    static void* operator new(std::size_t size) { return SlabPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SlabPool::Release(frame, size); }

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Resume after this many seconds of game time; always at least one frame later.
struct WaitSeconds {
  // Spelled out: clang 14 has no parenthesised aggregate initialisation.
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Names a started routine so it can be stopped; 0 names none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Runs every routine of a scene in the order they were started.
class RoutineScheduler {
 public:
  RoutineScheduler(const double& now, const uint64_t& frame) : now_(now), frame_(frame) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;
  // The routine phase of a frame: resumes every routine whose wait is over.
  void Run();
  size_t Count() const;

  double Now() const { return now_; }
  uint64_t Frame() const { return frame_; }

 private:
  // The wake time and frame are the promise's, copied when the routine suspends: the phase asks
  // every waiting routine each frame whether it is due, and thousands wait at once (a popup's
  // each), so it reads this list instead of every routine's frame where it lies.
  struct Task {
    Routine::Handle handle;
    Behaviour* owner;  // outlives the task: an owner's tasks are stopped before it goes
    uint64_t id;
    bool finished = false;
    double wakeTime = 0;
    uint64_t wakeFrame = 0;
  };
  void Resume(size_t index);
  void Finish(Task& task);
  // Where the routine is in tasks_; tasks_.size() when it is not there.
  size_t IndexOf(RoutineHandle handle) const;
  void Compact();
  void DestroyEnded(size_t from);

  const double& now_;
  const uint64_t& frame_;
  std::vector<Task> tasks_;
  std::vector<Task> ended_;  // taken out of tasks_, their frames about to be destroyed
  uint64_t nextId_ = 1;
  size_t finished_ = 0;  // ended routines still in tasks_
  int running_ = 0;  // nesting depth of resumes; destruction waits until it is 0
};
