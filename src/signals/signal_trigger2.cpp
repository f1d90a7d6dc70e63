/*
 * Builds the shared SignalTrigger base with a side of 1.
 */
#include "signals/signal_trigger2.h"

namespace crossing {

namespace {

const SignalTriggerDescription kGuard2{.side = 1.0f};

}  // namespace

SignalTrigger2::SignalTrigger2() : SignalTrigger(kGuard2) {}

}  // namespace crossing
