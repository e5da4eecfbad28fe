#pragma once

// The only header that includes the coroutine library. Standard libraries that still ship it as
// <experimental/coroutine> (libc++ 13, the browser build's) give the same names in lm::coro.
#if __has_include(<coroutine>)
#include <coroutine>

namespace lm::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace lm::coro
#else
#include <experimental/coroutine>

// Clang warns at every coroutine that it found the traits in std::experimental.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"

namespace lm::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace lm::coro
#endif
