/*
 * Builds a context from the services given, falling back to an in-memory store, the system clock
 * and silent audio, and tracks the context in force in one static pointer. Each scope saves the
 * previous context inside its own, so nested scopes must end in reverse order.
 */
#include "engine/context.h"

#include <atomic>
#include <stdexcept>

Context* Context::current_ = nullptr;

size_t Context::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Context::Context() : Context(ContextServices{}) {}

Context::Context(ContextServices services)
    : random_(services.seed),
      data_(std::move(services.dataRoot)),
      store_(services.store ? std::move(services.store) : std::make_unique<MemoryStore>()),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<SystemClock>()),
      audio_(services.audio ? std::move(services.audio) : std::make_unique<SilentAudio>()) {}

Context::~Context() {
  while (!order_.empty()) order_.pop_back();
}

void Context::LeaveSharedServices() {
  // Releasing gives up ownership without destroying the objects, and the replacements keep both
  // pointers usable.
  static_cast<void>(store_.release());
  static_cast<void>(audio_.release());
  store_ = std::make_unique<MemoryStore>();
  audio_ = std::make_unique<SilentAudio>();
  log_.SetSink(Log::SilentSink);
}

Context& Context::Current() {
  if (!current_) throw std::logic_error("no game context is in force");
  return *current_;
}

ContextScope::ContextScope(Context& context) : context_(context) {
  context_.previous_ = Context::current_;
  Context::current_ = &context_;
}

ContextScope::~ContextScope() { Context::current_ = context_.previous_; }
