#include "common/harden.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child, so this test process keeps its core files and stays attachable.
TEST(Harden, NoCoreFilesAndNoDumpableProcess) {
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        const bool DumpableBefore = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
        haw::HardenProcess();
        rlimit Core{};
        const bool NoCore =
            ::getrlimit(RLIMIT_CORE, &Core) == 0 && Core.rlim_cur == 0 && Core.rlim_max == 0;
        const bool NotDumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        ::_exit((NoCore ? 0 : 1) | (NotDumpable ? 0 : 2) | (DumpableBefore ? 0 : 4));
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0)
        << "1: core files allowed, 2: still dumpable, 4: not dumpable to begin with";
}

} // namespace
