#pragma once

// Asks for the memory at `p` ahead of its use. The frame walks lists of behaviours and colliders
// that lie all over the heap; asking for the one a few places ahead while this one is handled
// hides most of the wait for memory. A hint only: any address will do, none is read.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
