#include "platform/ProcessSignals.h"

#include <csignal>

namespace keld {

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace keld
