/*
 * Hands out small blocks from one free list per size class, cutting a new slab when a list runs
 * dry. A free block stores the list's link in its own first bytes, so Release overwrites what was
 * there.
 */
#include "engine/slab_pool.h"

#include <array>

namespace {

constexpr std::size_t kStep = alignof(std::max_align_t);  // 16 on the platforms we build for
constexpr std::size_t kClasses = SlabPool::kLargest / kStep;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::array<FreeBlock*, kClasses> free{};
};

// Never destroyed: objects still in the pool may be let go while the program exits.
Pools& Shared() {
  static Pools* pools = new Pools;
  return *pools;
}

// With a step of 16, sizes 1 to 16 give class 0, 17 gives 1 and 512 gives 31.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

void Refill(FreeBlock*& head, std::size_t blockSize) {
  char* slab = static_cast<char*>(::operator new(kSlabBytes));
  for (std::size_t at = 0; at + blockSize <= kSlabBytes; at += blockSize) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + at);
    block->next = head;
    head = block;
  }
}

}  // namespace

void* SlabPool::Allocate(std::size_t size) {
  if (!kPooling || size > kLargest) return ::operator new(size);
  if (size == 0) size = 1;
  const std::size_t c = ClassOf(size);
  FreeBlock*& head = Shared().free[c];
  if (!head) Refill(head, (c + 1) * kStep);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

// The size must fall in the class it was allocated from, or the block joins the wrong list.
void SlabPool::Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooling || size > kLargest) {
    ::operator delete(block);
    return;
  }
  if (size == 0) size = 1;
  FreeBlock*& head = Shared().free[ClassOf(size)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = head;
  head = freed;
}
