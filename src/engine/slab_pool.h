#pragma once
#include <cstddef>
#include <new>

#include "engine/sanitizer.h"

// Storage for the small things a battle makes and drops by the thousand every second: scene
// objects, their behaviours and lists, routine frames. A block of one size class that is let go
// waits on that class's free list and is handed out again, so a battle in its steady state takes
// nothing from the heap: spawning a kill in flight or a popup takes storage from the pool, and
// its removal at the end of the frame gives it back. Blocks come from slabs that are never
// returned, so the pool holds the battle's peak. One thread only, like the scene.
//
// Under AddressSanitizer the pool steps aside and every block comes from the heap, so a freed
// object read through a stale pointer is still caught.
class SlabPool {
 public:
  static constexpr std::size_t kLargest = 512;  // bigger blocks come from the heap
  static constexpr bool kPooling = !SANGUO_ADDRESS_SANITIZER;

  static void* Allocate(std::size_t size);
  static void Release(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool, for the engine's lists.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks have the usual alignment");
    return static_cast<T*>(SlabPool::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { SlabPool::Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};
