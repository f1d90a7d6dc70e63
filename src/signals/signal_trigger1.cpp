/*
 * Builds the shared SignalTrigger base with a side of -1; everything else about the guard comes
 * from that base.
 */
#include "signals/signal_trigger1.h"

namespace crossing {

namespace {

const SignalTriggerDescription kGuard1{.side = -1.0f};

}  // namespace

SignalTrigger1::SignalTrigger1() : SignalTrigger(kGuard1) {}

}  // namespace crossing
