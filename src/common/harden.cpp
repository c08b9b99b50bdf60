#include "common/harden.h"

#include <sys/resource.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace haw {

void HardenProcess() noexcept {
    const rlimit NoCore{0, 0};
    (void)::setrlimit(RLIMIT_CORE, &NoCore);
#if defined(__linux__)
    // Also makes /proc/<pid>/mem and ptrace attach unavailable to same-user processes.
    (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace haw
