/*
 * Runs handed jobs one at a time, in order, on a single background thread. Hand queues a job and
 * returns its number; Wait blocks until that job is through and rethrows a failure that came at or
 * before it. One mutex guards the queue and counters, and one condition variable wakes both sides,
 * hence notify_all.
 */
#include "cli/worker.h"

#include <condition_variable>
#include <csignal>
#include <deque>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace haw::cli {

struct TWorker::TState {
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<TJob> Jobs;
    std::uint64_t Handed = 0;
    std::uint64_t Done = 0;
    bool Stop = false;
    std::exception_ptr Error;
    std::uint64_t FailedAt = 0;
    std::thread Thread;

    void Run() {
        for (;;) {
            TJob Job;
            {
                std::unique_lock<std::mutex> Held(Lock);
                Changed.wait(Held, [this] { return Stop || !Jobs.empty(); });
                // Stop is checked before the queue, so jobs still waiting at destruction are
                // dropped unrun; a running one finishes before the join returns.
                if (Stop)
                    return;
                Job = std::move(Jobs.front());
                Jobs.pop_front();
            }
            // Error is written only here, so this thread reads it without the lock.
            std::exception_ptr Raised;
            if (!Error) {
                try {
                    Job();
                } catch (...) {
                    Raised = std::current_exception();
                }
            }
            {
                const std::lock_guard<std::mutex> Held(Lock);
                if (Raised) {
                    Error = std::move(Raised);
                    // Done is not raised yet, so it is this job's number: if job 2 throws, Wait(1)
                    // returns normally and Wait(2) rethrows.
                    FailedAt = Done;
                }
                // Jobs skipped after a failure are counted too, or a Wait for them would never
                // wake.
                ++Done;
            }
            Changed.notify_all();
        }
    }
};

// A failed affinity query counts as no.
bool TWorker::Pays() noexcept {
    cpu_set_t Set;
    CPU_ZERO(&Set);
    return ::sched_getaffinity(0, sizeof Set, &Set) == 0 && CPU_COUNT(&Set) > 1;
}

TWorker::TWorker() : FState(std::make_unique<TState>()) {
    // A signal sent to the process then finds the calling thread, as it did without this one;
    // the faults and SIGPIPE stay with the thread that causes them.
    sigset_t Blocked;
    sigfillset(&Blocked);
    for (const int Sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS, SIGPIPE})
        sigdelset(&Blocked, Sig);
    sigset_t Old;
    ::pthread_sigmask(SIG_BLOCK, &Blocked, &Old);
    // A new thread inherits its creator's signal mask, so blocking comes first and the caller's
    // mask is restored on both paths.
    try {
        FState->Thread = std::thread([State = FState.get()] { State->Run(); });
    } catch (...) {
        ::pthread_sigmask(SIG_SETMASK, &Old, nullptr);
        throw;
    }
    ::pthread_sigmask(SIG_SETMASK, &Old, nullptr);
}

TWorker::~TWorker() {
    {
        const std::lock_guard<std::mutex> Held(FState->Lock);
        FState->Stop = true;
    }
    FState->Changed.notify_all();
    FState->Thread.join();
}

std::uint64_t TWorker::Hand(TJob Job) {
    std::uint64_t Number = 0;
    {
        const std::lock_guard<std::mutex> Held(FState->Lock);
        FState->Jobs.push_back(std::move(Job));
        Number = FState->Handed++;
    }
    FState->Changed.notify_all();
    return Number;
}

void TWorker::Wait(std::uint64_t Number) {
    std::unique_lock<std::mutex> Held(FState->Lock);
    FState->Changed.wait(Held, [&] { return FState->Done > Number; });
    if (FState->Error && FState->FailedAt <= Number)
        std::rethrow_exception(FState->Error);
}

} // namespace haw::cli
