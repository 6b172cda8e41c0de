#pragma once
// The one place that includes the coroutine header. The web build's libc++ only has the
// experimental one, so everything else uses `coro::` and only what both versions offer.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
