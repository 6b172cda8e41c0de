#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio_backend.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/frame_time.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"

// The platform services a context is made with.
struct ContextServices {
  std::unique_ptr<Store> store;        // defaults to a MemoryStore
  std::unique_ptr<DeviceClock> clock;  // defaults to the SystemClock
  std::unique_ptr<AudioBackend> audio;  // defaults to SilentAudio
  std::filesystem::path dataRoot;      // the read-only data folder
  uint64_t seed = 1;
};

// Owns every singleton of a run and the platform services they use. The game's `GetInstance()`
// functions reach the current context, so a test that makes a fresh context starts from nothing.
class Context {
 public:
  Context();
  explicit Context(ContextServices services);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The context in force; there is always one while the game or a test runs.
  static Context& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  // The single instance of T in this context, made on first use.
  // Every GetInstance() comes here, many times a frame: a singleton is found by its type's slot,
  // an index handed out once per type, not by hashing the type's name.
  template <class T>
  T& Instance() {
    static const size_t slot = NextSlot();
    if (slot < singletons_.size() && singletons_[slot]) return *static_cast<T*>(singletons_[slot]);
    auto owned = std::make_unique<Holder<T>>();
    T* raw = &owned->value;
    if (slot >= singletons_.size()) singletons_.resize(slot + 1, nullptr);
    singletons_[slot] = raw;
    order_.push_back(std::move(owned));
    return *raw;
  }

  Store& store() { return *store_; }
  DeviceClock& clock() { return *clock_; }
  AudioBackend& audio() { return *audio_; }
  const DataFolder& data() const { return data_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  FrameTime& time() { return time_; }

  void SetStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
  void SetClock(std::unique_ptr<DeviceClock> clock) { clock_ = std::move(clock); }
  void SetAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
  void SetDataRoot(std::filesystem::path root) { data_ = DataFolder(std::move(root)); }
  // In a forked copy of a running game: from here on the copy keeps its save in memory, makes no
  // sound and logs nothing. The save file and the sound device it shares with the game are let go
  // of without being closed, so the game's own stay as they were.
  void LeaveSharedServices();

 private:
  friend class ContextScope;
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value;
  };

  Log log_;
  FrameTime time_;
  Random random_;
  DataFolder data_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<DeviceClock> clock_;
  std::unique_ptr<AudioBackend> audio_;
  static size_t NextSlot();

  std::vector<void*> singletons_;  // by slot; null where this context has none of that type yet
  std::vector<std::unique_ptr<HolderBase>> order_;  // destroyed newest first
  Context* previous_ = nullptr;
  static Context* current_;
};

// Makes `context` current for its lifetime and restores the previous one afterwards.
class ContextScope {
 public:
  explicit ContextScope(Context& context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  Context& context_;
};
