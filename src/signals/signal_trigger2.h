#pragma once

#include "signals/signal_trigger.h"

namespace crossing {

// The crossing guard on "SignalForPedestrian2": pedestrians whose destination marker lies at z above 0.
class SignalTrigger2 : public SignalTrigger {
public:
    SignalTrigger2();
};

}  // namespace crossing
