// The second thread the bulk commands hand their pieces to: order, failures and signals.
#include "cli/worker.h"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw::cli {
namespace {

// What a run of the commands relies on: the jobs run in the order handed over, a Wait sees
// what its job did, and a failure is raised by the Wait for its job and for every later one,
// which are not run; the jobs before it still count.
TEST(Worker, RunsInOrderAndRaisesAFailureWhereItsJobIsTakenBack) {
    std::vector<int> Ran;
    std::uint64_t Jobs[6] = {};
    {
        TWorker Worker;
        for (int I = 0; I < 6; ++I)
            Jobs[I] = Worker.Hand([&Ran, I] {
                if (I == 3)
                    throw std::runtime_error("job 3");
                Ran.push_back(I);
            });
        Worker.Wait(Jobs[2]);
        EXPECT_EQ(Ran, (std::vector<int>{0, 1, 2}));
        for (const int Later : {3, 5, 4}) {
            try {
                Worker.Wait(Jobs[Later]);
                ADD_FAILURE() << "no failure raised for job " << Later;
            } catch (const std::runtime_error& E) {
                EXPECT_EQ(std::string(E.what()), "job 3");
            }
        }
        EXPECT_NO_THROW(Worker.Wait(Jobs[1]));
    }
    EXPECT_EQ(Ran, (std::vector<int>{0, 1, 2})) << "no job runs after a failure";
}

// A signal sent to the process is left to the thread that handed the jobs over, as without the
// worker; the faults and SIGPIPE stay with the thread that causes them.
TEST(Worker, LeavesTheProcessSignalsToTheCaller) {
    sigset_t Mask;
    sigemptyset(&Mask);
    {
        TWorker Worker;
        Worker.Wait(Worker.Hand([&Mask] { ::pthread_sigmask(SIG_BLOCK, nullptr, &Mask); }));
    }
    for (const int Sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM})
        EXPECT_EQ(sigismember(&Mask, Sig), 1) << "signal " << Sig;
    for (const int Sig : {SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGABRT})
        EXPECT_EQ(sigismember(&Mask, Sig), 0) << "signal " << Sig;
    sigset_t Own;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &Own);
    EXPECT_EQ(sigismember(&Own, SIGTERM), 0) << "the caller's mask is as it was";
}

} // namespace
} // namespace haw::cli
