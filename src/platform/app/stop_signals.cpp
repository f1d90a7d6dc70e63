#include "platform/app/stop_signals.h"

#include <csignal>

namespace crossing::platform {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
#if !defined(__EMSCRIPTEN__)
    struct sigaction stop {};
    stop.sa_handler = NoteStop;
    sigemptyset(&stop.sa_mask);
    // No SA_RESTART: a read waiting on standard input returns, and the console sees the flag.
    stop.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(signal, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

int StopSignal() { return stopSignal; }

std::string SignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        case SIGQUIT: return "SIGQUIT";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace crossing::platform
