#pragma once

#include <string>

namespace crossing::platform {

// Makes SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the program to stop as a quit does, so the
// runners save before they end: the first one only sets a flag (and interrupts a blocked read),
// a second one of the same kind ends the program at once. SIGPIPE is ignored, so a closed
// output shows as a failed write and the run ends cleanly.
void CatchStopSignals();

// The signal that asked the program to stop; 0 while none has.
int StopSignal();

// "SIGTERM" and the like, for the line that says why the program stopped.
std::string SignalName(int signal);

}  // namespace crossing::platform
