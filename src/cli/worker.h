// A second thread for the bulk of a command's work, so that one core enciphers while the other
// reads and writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace haw::cli {

// Jobs run on the thread one at a time, in the order they are handed over, and are taken back in
// that order with Wait. What a job raises is raised again by the Wait for it and for every job
// after it, which are then not run, so a failure ends the command where and as it would have
// ended without the thread. The signals another process sends are left to the calling thread.
class TWorker {
public:
    using TJob = std::function<void()>;

    // Whether a second thread can pay: the process may run on more than one CPU.
    [[nodiscard]] static bool Pays() noexcept;

    // Raises std::system_error when no thread can be started.
    TWorker();
    TWorker(const TWorker&) = delete;
    TWorker& operator=(const TWorker&) = delete;
    // Waits for the job that is running; the others are dropped.
    ~TWorker();

    // Returns the job's number for Wait.
    [[nodiscard]] std::uint64_t Hand(TJob Job);
    // Returns once job Number has run, raising what it or a job before it raised.
    void Wait(std::uint64_t Number);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace haw::cli
