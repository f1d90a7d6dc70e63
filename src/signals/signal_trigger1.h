#pragma once

#include "signals/signal_trigger.h"

namespace crossing {

// The crossing guard on "SignalForPedestrian1": pedestrians whose destination marker lies at z below 0.
class SignalTrigger1 : public SignalTrigger {
public:
    SignalTrigger1();
};

}  // namespace crossing
