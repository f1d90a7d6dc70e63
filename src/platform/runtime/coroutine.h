#pragma once

// The one place the game reaches <coroutine>, so a library that keeps it elsewhere
// (older toolchains for the web) needs a change here only.
#include <coroutine>
