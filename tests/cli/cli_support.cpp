/*
 * Starts a child process with files as its standard streams and pipes on chosen descriptors, then
 * collects its exit status and output. The TRunningTool constructor prepares every descriptor
 * before the fork, so the child only has to put them in place and exec. RunTool and RunShell build
 * an argument list and wait at once through RunArgv, while StartTool hands back the running object
 * for Feed, CloseFeed and Wait. The state's Pid and the descriptors in Feeds turn to -1 once used
 * up, which tells the destructor what is left to kill or close.
 */
#include "cli_support.h"

#include "support/files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace haw::test {

namespace {

// Descriptors are parked high, so placing them at 0, 1, 2 or a requested number in the child
// can never overwrite one still needed.
int Park(int Fd) {
    if (Fd < 0)
        throw std::runtime_error("cannot open a file for the child process");
    // Takes the lowest free number from 100 up, closed on exec. The copies dup2 makes in the child
    // lack that flag, so they alone survive into the program.
    const int High = ::fcntl(Fd, F_DUPFD_CLOEXEC, 100);
    ::close(Fd);
    if (High < 0)
        throw std::runtime_error("cannot move a descriptor");
    return High;
}

class TParked {
public:
    ~TParked() { CloseAll(); }
    void CloseAll() {
        for (const int Fd : FFds)
            ::close(Fd);
        // Emptied so that the destructor, which runs after an explicit CloseAll too, closes
        // nothing twice.
        FFds.clear();
    }
    int Add(int Fd) {
        FFds.push_back(Park(Fd));
        return FFds.back();
    }

private:
    std::vector<int> FFds;
};

} // namespace

struct TRunningTool::TState {
    // Declared first because the two paths below are built from it; it lives as long as the state,
    // so Wait can still read the files.
    TTempFolder Io;
    std::string OutPath = Io.File("stdout");
    std::string ErrPath = Io.File("stderr");
    pid_t Pid = -1;
    std::vector<std::pair<int, int>> Feeds; // child number, our write end
};

TRunningTool::TRunningTool(const std::vector<std::string>& Argv, const TRunSpec& Def)
    : FState(std::make_unique<TState>()) {
    TState& S = *FState;
    const std::string InPath = Def.StdinPath ? *Def.StdinPath : S.Io.Write("stdin", Def.Stdin);

    TParked Fds;
    const int In = Fds.Add(::open(InPath.c_str(), O_RDONLY));
    const int Out = Fds.Add(::open(S.OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    const int Err = Fds.Add(::open(S.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    std::vector<std::pair<int, int>> Pipes; // child number, parked read end
    for (const auto& [Number, Content] : Def.PipeFds) {
        int P[2];
        if (::pipe(P) != 0)
            throw std::runtime_error("pipe failed");
        const int Read = Fds.Add(P[0]);
        // Not added to Fds, whose CloseAll would end the feed; S.Feeds owns it. Being closed on
        // exec, it also leaves the program no write end of its own that would hold back end of
        // file.
        const int Write = Park(P[1]);
        // Nothing reads yet, so the content has to fit in the pipe's buffer; more would block
        // here, before the fork.
        if (::write(Write, Content.data(), Content.size()) != static_cast<ssize_t>(Content.size()))
            throw std::runtime_error("pipe write failed");
        Pipes.emplace_back(Number, Read);
        S.Feeds.emplace_back(Number, Write);
    }

    std::vector<char*> Args;
    for (const auto& A : Argv)
        Args.push_back(const_cast<char*>(A.c_str()));
    Args.push_back(nullptr);

    S.Pid = ::fork();
    if (S.Pid < 0)
        throw std::runtime_error("fork failed");
    if (S.Pid == 0) {
        ::setsid();
        // Groups go first and the user last, since after setuid the process may no longer change
        // its groups. The stream files are already open, so the new user needs no access to their
        // folder.
        if (Def.User && (::setgroups(0, nullptr) != 0 || ::setgid(Def.User->second) != 0 ||
                         ::setuid(Def.User->first) != 0))
            ::_exit(126);
        // Entered with the new user's rights. Exit status 126 marks a failed preparation, 127 a
        // failed exec.
        if (!Def.WorkDir.empty() && ::chdir(Def.WorkDir.c_str()) != 0)
            ::_exit(126);
        ::dup2(In, 0);
        ::dup2(Out, 1);
        ::dup2(Err, 2);
        for (const auto& [Number, Read] : Pipes)
            ::dup2(Read, Number);
        ::execv(Args[0], Args.data());
        ::_exit(127);
    }
    // The child's copies of the pipes' read ends must be its only ones.
    Fds.CloseAll();
    // Without a writer left, the child reads the prepared bytes and then end of file; otherwise
    // that waits for CloseFeed.
    if (!Def.KeepPipesOpen)
        for (const auto& Feed : S.Feeds)
            CloseFeed(Feed.first);
}

TRunningTool::~TRunningTool() {
    // An object that was moved from holds no state.
    if (!FState)
        return;
    // Still positive only when Wait has not collected the child; calling it here leaves no zombie.
    if (FState->Pid > 0) {
        ::kill(FState->Pid, SIGKILL);
        (void)Wait();
    }
    for (const auto& Feed : FState->Feeds)
        if (Feed.second >= 0)
            ::close(Feed.second);
}

pid_t TRunningTool::Pid() const noexcept {
    return FState->Pid;
}

void TRunningTool::Feed(int Number, std::string_view Bytes) {
    for (const auto& Feed : FState->Feeds)
        if (Feed.first == Number && Feed.second >= 0 &&
            ::write(Feed.second, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()))
            return;
    // Reached for an unknown number, a feed already closed, and a failed or short write.
    throw std::runtime_error("cannot feed descriptor " + std::to_string(Number));
}

void TRunningTool::CloseFeed(int Number) {
    for (auto& Feed : FState->Feeds)
        if (Feed.first == Number && Feed.second >= 0) {
            ::close(Feed.second);
            // Keeps a later Feed or the destructor from using a number the system may have given
            // to another file.
            Feed.second = -1;
        }
}

// Meant for one call per run, as it gives up the Pid. It polls every 5 ms rather than blocking, so
// that the deadline can be checked; a run killed there normally comes back with Exit -1 and Signal
// 9.
TRunResult TRunningTool::Wait() {
    TState& S = *FState;
    int Status = 0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const pid_t Done = ::waitpid(S.Pid, &Status, WNOHANG);
        if (Done == S.Pid)
            break;
        if (std::chrono::steady_clock::now() > Deadline) {
            ::kill(S.Pid, SIGKILL);
            ::waitpid(S.Pid, &Status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A collected process number can be reused, so the destructor must not signal it.
    S.Pid = -1;
    TRunResult Result;
    if (WIFEXITED(Status))
        Result.Exit = WEXITSTATUS(Status);
    else if (WIFSIGNALED(Status))
        Result.Signal = WTERMSIG(Status);
    Result.Out = ReadWholeFile(S.OutPath);
    Result.Err = ReadWholeFile(S.ErrPath);
    return Result;
}

namespace {

TRunResult RunArgv(const std::vector<std::string>& Argv, const TRunSpec& Def) {
    return TRunningTool(Argv, Def).Wait();
}

} // namespace

std::string HawBinary() {
    return HAW_BINARY;
}

TRunResult RunTool(const TRunSpec& Def) {
    std::vector<std::string> Argv{HawBinary()};
    Argv.insert(Argv.end(), Def.Args.begin(), Def.Args.end());
    return RunArgv(Argv, Def);
}

TRunResult RunTool(std::vector<std::string> Args, std::string Stdin) {
    TRunSpec Def;
    Def.Args = std::move(Args);
    Def.Stdin = std::move(Stdin);
    return RunTool(Def);
}

TRunResult RunShell(const std::string& Command) {
    return RunShell(Command, {});
}

TRunResult RunShell(const std::string& Command, TRunSpec Def) {
    // Def.Args plays no part here; the other settings of Def apply to the shell. HAW is set as a
    // shell variable and not exported.
    return RunArgv({"/bin/sh", "-c", "HAW='" + HawBinary() + "'; " + Command}, Def);
}

TRunningTool StartTool(const TRunSpec& Def) {
    std::vector<std::string> Argv{HawBinary()};
    Argv.insert(Argv.end(), Def.Args.begin(), Def.Args.end());
    return TRunningTool(Argv, Def);
}

} // namespace haw::test
