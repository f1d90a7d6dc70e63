#pragma once

// The one place the game reaches <coroutine>, so a library that keeps it elsewhere
// (older toolchains for the web) needs a change here only.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// libc++ 13 (the web's) has only the experimental header; its names, brought into std,
// are the ones the compiler's coroutine lowering looks up.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
