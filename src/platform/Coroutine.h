// One name for the coroutine library on both toolchains (g++ 12 has <coroutine>, emscripten's libc++ 13 only
// the experimental one).
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
