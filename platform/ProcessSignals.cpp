// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessSignals.h"

#include <csignal>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keld {

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

#ifdef _WIN32

int CatchStopSignals() {
    return -1;
}

int TakeStopSignal(int) {
    return 0;
}

#else

namespace {

// The pipe a signal handler writes into: the one thing such a handler may safely do.
int StopPipe[2] = {-1, -1};

extern "C" void WriteStopSignal(int signal) {
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(StopPipe[1], &number, 1);
    errno = saved;
}

bool MakeStopPipe() {
    if (pipe(StopPipe) != 0)
        return false;
    for (const int end : StopPipe) {
        // Not inherited by the programs this one starts; a full pipe drops a signal rather than
        // blocking the handler.
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

int CatchStopSignals() {
    if (StopPipe[0] >= 0)
        return StopPipe[0];
    if (!MakeStopPipe())
        return -1;
    struct sigaction action {};
    action.sa_handler = WriteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    return StopPipe[0];
}

int TakeStopSignal(int descriptor) {
    unsigned char number = 0;
    return read(descriptor, &number, 1) == 1 ? number : 0;
}

#endif

} // namespace keld
