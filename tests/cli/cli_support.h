// Running the haw binary as a user would.
#pragma once

#include "common/bytes.h"
#include "support/files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace haw::test {

struct TRunResult {
    int Exit = -1;   // exit status; -1 when a signal ended the process
    int Signal = 0;  // the signal that ended it
    std::string Out; // standard output
    std::string Err; // standard error
};

struct TRunSpec {
    std::vector<std::string> Args;        // after the program name
    std::string Stdin;                    // standard input, from a file holding these bytes
    std::optional<std::string> StdinPath; // or this file as standard input
    // Descriptors the child gets as pipes: number in the child, bytes already in the pipe.
    std::vector<std::pair<int, std::string>> PipeFds;
    // Run as this user and group (needs root), with no supplementary groups.
    std::optional<std::pair<uid_t, gid_t>> User;
    // Folder to start in; the test's own when empty.
    std::string WorkDir;
    // Keep the write ends of PipeFds for TRunningTool::Feed (a run started with StartTool).
    bool KeepPipesOpen = false;
};

// A run that goes on while the test acts on it (sends a signal, swaps a file, feeds a pipe).
// Killed and collected when the object goes without Wait.
class TRunningTool {
public:
    TRunningTool(const std::vector<std::string>& Argv, const TRunSpec& Def);
    TRunningTool(TRunningTool&&) noexcept = default;
    ~TRunningTool();
    [[nodiscard]] pid_t Pid() const noexcept;
    // Writes to, or closes, the pipe the child has as descriptor Number (KeepPipesOpen).
    void Feed(int Number, std::string_view Bytes);
    void CloseFeed(int Number);
    // Waits for the end, at most a minute (then kills it).
    TRunResult Wait();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Runs the haw binary in a new session (no controlling terminal, so it can never prompt on the
// developer's terminal) and waits for it, at most a minute.
[[nodiscard]] TRunResult RunTool(const TRunSpec& Def);
[[nodiscard]] TRunResult RunTool(std::vector<std::string> Args, std::string Stdin = {});

// Runs a shell command line with $HAW set to the binary, in the same way.
[[nodiscard]] TRunResult RunShell(const std::string& Command);
[[nodiscard]] TRunResult RunShell(const std::string& Command, TRunSpec Def);

// Starts the haw binary as RunTool does, without waiting.
[[nodiscard]] TRunningTool StartTool(const TRunSpec& Def);

[[nodiscard]] std::string HawBinary();
[[nodiscard]] inline bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}
[[nodiscard]] inline std::string AsString(const Bytes& B) {
    return {B.begin(), B.end()};
}

// haw on a pseudo-terminal that is its controlling terminal, its standard streams on files, as in
// an interactive shell with redirections: what it writes to the terminal is the Screen, what is
// typed goes in with Type.
class TTerminalRun {
public:
    // With JobControl, haw runs as a job of a stand-in shell that stays in the terminal's
    // session, so Ctrl+Z really stops it (a lone session leader's job would not stop). With
    // OutToNull, standard output is /dev/null, as for an editor that draws on the terminal.
    explicit TTerminalRun(std::vector<std::string> Args, const std::string& Stdin = {},
                          bool JobControl = false, bool OutToNull = false) {
        FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0)
            throw std::runtime_error("no pseudo-terminal");
        const std::string SlaveName = ::ptsname(FMaster);
        const std::string InPath = FDir.Write("stdin", Stdin);
        const std::string OutPath = FDir.File("stdout");
        const std::string ErrPath = FDir.File("stderr");
        Args.insert(Args.begin(), HawBinary());
        std::vector<char*> Argv;
        for (auto& A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        int JobPipe[2] = {-1, -1};
        if (::pipe(JobPipe) != 0)
            throw std::runtime_error("pipe failed");

        FPid = ::fork();
        if (FPid < 0)
            throw std::runtime_error("fork failed");
        if (FPid == 0) {
            ::setsid();
            // The first terminal a session leader opens becomes its controlling terminal.
            const int Slave = ::open(SlaveName.c_str(), O_RDWR);
            const int In = ::open(InPath.c_str(), O_RDONLY);
            const int Out = OutToNull ? ::open("/dev/null", O_WRONLY)
                                      : ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int Err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (Slave < 0 || In < 0 || Out < 0 || Err < 0)
                ::_exit(126);
            ::dup2(In, 0);
            ::dup2(Out, 1);
            ::dup2(Err, 2);
            if (!JobControl) {
                ::close(Slave);
                ::execv(Argv[0], Argv.data());
                ::_exit(127);
            }
            const pid_t Job = ::fork();
            if (Job == 0) {
                ::setpgid(0, 0);
                ::signal(SIGTTOU, SIG_IGN);
                ::tcsetpgrp(Slave, ::getpid());
                ::signal(SIGTTOU, SIG_DFL);
                ::close(Slave);
                ::execv(Argv[0], Argv.data());
                ::_exit(127);
            }
            (void)!::write(JobPipe[1], &Job, sizeof Job);
            int Status = 0;
            while (::waitpid(Job, &Status, 0) != Job) {
            }
            ::_exit(WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status));
        }
        ::close(JobPipe[1]);
        if (JobControl && ::read(JobPipe[0], &FJob, sizeof FJob) != sizeof FJob)
            throw std::runtime_error("no job started");
        ::close(JobPipe[0]);
        // Kept to look at the terminal's modes as haw leaves them.
        FSlave = ::open(SlaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~TTerminalRun() {
        if (FJob > 0)
            ::kill(FJob, SIGKILL);
        if (FPid > 0 && !FDone) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
        ::close(FSlave);
        ::close(FMaster);
    }
    TTerminalRun(const TTerminalRun&) = delete;
    TTerminalRun& operator=(const TTerminalRun&) = delete;

    // True once the job has stopped (its state in /proc is T); false after 20 seconds.
    bool WaitUntilStopped() {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const std::string StatPath = "/proc/" + std::to_string(FJob) + "/stat";
        while (std::chrono::steady_clock::now() < Deadline) {
            const std::string Stat = ReadWholeFile(StatPath);
            const auto Paren = Stat.rfind(')');
            if (Paren != std::string::npos && Paren + 2 < Stat.size() && Stat[Paren + 2] == 'T')
                return true;
            Drain(20);
        }
        return false;
    }
    void Continue() { ::kill(FJob, SIGCONT); }
    [[nodiscard]] std::size_t Count(std::string_view Text) const {
        std::size_t N = 0;
        for (auto Pos = FScreen.find(Text); Pos != std::string::npos;
             Pos = FScreen.find(Text, Pos + 1))
            ++N;
        return N;
    }

    // Reads what haw writes to the terminal until Text has appeared Times times; false after
    // 20 seconds.
    bool WaitFor(std::string_view Text, std::size_t Times = 1) {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Count(Text) < Times) {
            if (std::chrono::steady_clock::now() > Deadline)
                return false;
            Drain(50);
        }
        return true;
    }
    void Type(std::string_view Keys) {
        ASSERT_EQ(::write(FMaster, Keys.data(), Keys.size()), static_cast<ssize_t>(Keys.size()));
    }
    [[nodiscard]] bool EchoOn() const {
        termios Modes{};
        if (::tcgetattr(FSlave, &Modes) != 0)
            throw std::runtime_error("tcgetattr failed");
        return (Modes.c_lflag & ECHO) != 0;
    }
    // Waits for haw to end: its exit status, or minus the signal that ended it.
    int Finish() {
        int Status = 0;
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(FPid, &Status, WNOHANG) != FPid) {
            if (std::chrono::steady_clock::now() > Deadline) {
                ::kill(FPid, SIGKILL);
                ::waitpid(FPid, &Status, 0);
                break;
            }
            Drain(20);
        }
        FDone = true;
        FStatus = Status;
        Drain(0);
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
    }
    // How the run that Finish waited for ended, with what it wrote.
    [[nodiscard]] TRunResult Result() const {
        TRunResult R;
        if (WIFEXITED(FStatus))
            R.Exit = WEXITSTATUS(FStatus);
        else
            R.Signal = WTERMSIG(FStatus);
        R.Out = Out();
        R.Err = Err();
        return R;
    }
    [[nodiscard]] const std::string& Screen() const { return FScreen; }
    [[nodiscard]] std::string Out() const { return ReadWholeFile(FDir.File("stdout")); }
    [[nodiscard]] std::string Err() const { return ReadWholeFile(FDir.File("stderr")); }

private:
    void Drain(int TimeoutMs) {
        pollfd P{FMaster, POLLIN, 0};
        while (::poll(&P, 1, TimeoutMs) > 0 && (P.revents & POLLIN)) {
            char Buffer[512];
            const ssize_t N = ::read(FMaster, Buffer, sizeof Buffer);
            if (N <= 0)
                break;
            FScreen.append(Buffer, static_cast<std::size_t>(N));
            TimeoutMs = 0;
        }
    }

    TTempFolder FDir;
    int FMaster = -1;
    int FSlave = -1;
    pid_t FPid = -1;
    pid_t FJob = -1;
    bool FDone = false;
    int FStatus = 0;
    std::string FScreen;
};

} // namespace haw::test
