// A steady battle frame allocates nothing: every object it spawns (kills in flight, popups, their
// texts) and every list it fills comes from storage kept from earlier frames. This program replaces
// the global operator new to count the allocations, so it is a test program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/slab_pool.h"
#include "support/endless_battle.h"

namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void CountedFrames(GameFixture& fx) { fx.Frames(120); }
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(SteadyFrame, ABattleFrameAllocatesNothing) {
  if (!SlabPool::kPooling) GTEST_SKIP() << "the pool steps aside under the address sanitizer";
  EndlessBattle battle(300, 60);
  GameFixture& fx = battle.fixture();
  fx.Frames(1800);  // thirty seconds: every pool and list has reached its working size
  allocations = 0;
  counting = true;
  CountedFrames(fx);
  counting = false;
  EXPECT_EQ(battle.EnemiesLeft(), 300u);
  EXPECT_EQ(allocations, 0) << "allocations in 120 steady frames";
}
