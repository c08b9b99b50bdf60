/*
 * Starts a program as a child process with files as its standard streams, waits for it, and
 * returns how it ended and what it printed. The RunTool and RunShell overloads only build an
 * argument list; all of them end in RunArgv. There the parent opens and parks every descriptor
 * before the fork, the child puts them in place and executes, and the parent polls. Because output
 * goes to files, a child that prints a lot cannot block on a parent that is not reading. The files
 * are read once the child has been reaped.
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
    // Takes the lowest free number from 100 up. Close-on-exec makes the parked number vanish at
    // execv, while the copies dup2 makes of it stay open.
    const int High = ::fcntl(Fd, F_DUPFD_CLOEXEC, 100);
    ::close(Fd);
    if (High < 0)
        throw std::runtime_error("cannot move a descriptor");
    return High;
}

class TParked {
public:
    ~TParked() { CloseAll(); }
    // Clearing the list lets the destructor run this again without closing the same numbers twice.
    void CloseAll() {
        for (const int Fd : FFds)
            ::close(Fd);
        FFds.clear();
    }
    int Add(int Fd) {
        FFds.push_back(Park(Fd));
        return FFds.back();
    }

private:
    std::vector<int> FFds;
};

TRunResult RunArgv(const std::vector<std::string>& Argv, const TRunSpec& Def) {
    TTempFolder Io;
    const std::string InPath = Def.StdinPath ? *Def.StdinPath : Io.Write("stdin", Def.Stdin);
    const std::string OutPath = Io.File("stdout");
    const std::string ErrPath = Io.File("stderr");

    TParked Fds;
    const int In = Fds.Add(::open(InPath.c_str(), O_RDONLY));
    const int Out = Fds.Add(::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    const int Err = Fds.Add(::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    std::vector<std::pair<int, int>> Pipes; // child number, parked read end
    for (const auto& [Number, Content] : Def.PipeFds) {
        int P[2];
        if (::pipe(P) != 0)
            throw std::runtime_error("pipe failed");
        const int Read = Fds.Add(P[0]);
        const int Write = Fds.Add(P[1]);
        // Nobody reads yet, so the content has to fit into the pipe's buffer; a larger one would
        // block here, before the fork.
        if (::write(Write, Content.data(), Content.size()) != static_cast<ssize_t>(Content.size()))
            throw std::runtime_error("pipe write failed");
        Pipes.emplace_back(Number, Read);
    }

    std::vector<char*> Args;
    for (const auto& A : Argv)
        Args.push_back(const_cast<char*>(A.c_str()));
    Args.push_back(nullptr);

    const pid_t Pid = ::fork();
    if (Pid < 0)
        throw std::runtime_error("fork failed");
    if (Pid == 0) {
        ::setsid();
        // Groups go first: once setuid has given up root, the process may no longer change them. A
        // failed setup step exits with 126, a failed execv with 127.
        if (Def.User && (::setgroups(0, nullptr) != 0 || ::setgid(Def.User->second) != 0 ||
                         ::setuid(Def.User->first) != 0))
            ::_exit(126);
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
    // The child's copies of the pipes' write ends must be its only ones.
    Fds.CloseAll();

    int Status = 0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const pid_t Done = ::waitpid(Pid, &Status, WNOHANG);
        if (Done == Pid)
            break;
        // A killed child is still reaped, so the result then shows Signal 9 and Exit -1.
        if (std::chrono::steady_clock::now() > Deadline) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, &Status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    TRunResult Result;
    if (WIFEXITED(Status))
        Result.Exit = WEXITSTATUS(Status);
    else if (WIFSIGNALED(Status))
        Result.Signal = WTERMSIG(Status);
    Result.Out = ReadWholeFile(OutPath);
    Result.Err = ReadWholeFile(ErrPath);
    return Result;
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
    // Def.Args plays no part here; the other fields apply as they do for RunTool.
    return RunArgv({"/bin/sh", "-c", "HAW='" + HawBinary() + "'; " + Command}, Def);
}

} // namespace haw::test
