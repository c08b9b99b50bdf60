// The phrase typed on a terminal: haw runs on a pseudo-terminal as its controlling terminal,
// with its standard streams on files, exactly as in an interactive shell with redirections.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using haw::test::TTempFolder;

class TTerminalRun {
public:
    // With JobControl, haw runs as a job of a stand-in shell that stays in the terminal's
    // session, so Ctrl+Z really stops it (a lone session leader's job would not stop).
    TTerminalRun(std::vector<std::string> Args, const std::string& Stdin, bool JobControl = false) {
        FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0)
            throw std::runtime_error("no pseudo-terminal");
        const std::string SlaveName = ::ptsname(FMaster);
        const std::string InPath = FDir.Write("stdin", Stdin);
        const std::string OutPath = FDir.File("stdout");
        const std::string ErrPath = FDir.File("stderr");
        Args.insert(Args.begin(), haw::test::HawBinary());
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
            const int Out = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
            const std::string Stat = haw::test::ReadWholeFile(StatPath);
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
        Drain(0);
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
    }
    [[nodiscard]] const std::string& Screen() const { return FScreen; }
    [[nodiscard]] std::string Out() const { return haw::test::ReadWholeFile(FDir.File("stdout")); }
    [[nodiscard]] std::string Err() const { return haw::test::ReadWholeFile(FDir.File("stderr")); }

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
    std::string FScreen;
};

constexpr std::string_view PromptEnter = "Enter a phrase to protect this note: ";
constexpr std::string_view PromptConfirm = "Re-enter the phrase to confirm: ";
constexpr std::string_view PromptOpen = "This note is password-protected.  Enter phrase: ";

TEST(HawTerminal, OpenAsksOnceWithEchoOffAndRestoresTheTerminal) {
    TTempFolder Dir;
    const std::string Note = Dir.Write(
        "note", haw::SealNote(haw::ToBytes("typed in"), "tty phrase", 100000, "chacha20-poly1305"));
    TTerminalRun Run({"open", Note}, "");
    ASSERT_TRUE(Run.WaitFor(PromptOpen)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("tty phrase\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "typed in");
    EXPECT_EQ(Run.Err(), "");
    EXPECT_EQ(Run.Screen().find("tty phrase"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
}

// haw phrase --rate asks once, without echo, and says the verdict on standard output.
TEST(HawTerminal, RateAsksOnceWithEchoOffAndSaysTheVerdict) {
    TTerminalRun Run({"phrase", "--rate"}, "");
    ASSERT_TRUE(Run.WaitFor("Phrase to rate: ")) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("correct horse battery staple\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "Fair — about 3 years for an attacker with 100 GPUs\n"
                         "Quotes, lyrics, verses and titles are on attackers' lists.\n");
    EXPECT_EQ(Run.Screen().find("horse"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
}

TEST(HawTerminal, SealAsksTwiceAndTheNoteOpensWithThatPhrase) {
    TTerminalRun Run({"seal", "--cipher", "aes-256-gcm"}, "sealed from a terminal\n");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("s3cret phrase\n");
    ASSERT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Screen().find("s3cret"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Run.Out(), "s3cret phrase", Plain, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), "sealed from a terminal\n");
}

// Text typed on the terminal ends with Ctrl+D; after the phrase prompts haw says so, on standard
// error, instead of waiting at a silent cursor.
TEST(HawTerminal, SealingTypedTextSaysHowToEndIt) {
    TTerminalRun Run({"seal", "-q", "/dev/tty"}, "");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    Run.Type("typed after the prompts\n\x04");
    ASSERT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Err(), "haw: Type the text to seal; end it with Ctrl+D on a line of its own.\n");
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Run.Out(), "s3cret phrase", Plain, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), "typed after the prompts\n");
}

TEST(HawTerminal, SealRefusals) {
    struct Row {
        const char* Name;
        const char* First;  // typed at the first prompt
        const char* Second; // typed at the confirmation, or nullptr when none may come
        std::string Message;
    } Rows[] = {
        // A weak first phrase is only warned about, before the confirmation is asked.
        {"differing", "abc\n", "abC\n",
         "haw: Weak — less than a second for an attacker with 100 GPUs; 'haw phrase' suggests a "
         "strong one\nhaw: The phrases entered do not match.\n"},
        {"empty", "\n", nullptr,
         "haw: A phrase is required, or use --scramble to seal without a phrase.\n"},
        {"end of input", "\x04", nullptr, "haw: no phrase was entered\n"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TTerminalRun Run({"seal"}, "text");
        ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
        Run.Type(R.First);
        if (R.Second) {
            ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
            Run.Type(R.Second);
        }
        EXPECT_EQ(Run.Finish(), 1);
        EXPECT_EQ(Run.Err(), R.Message);
        EXPECT_EQ(Run.Out(), "");
        if (!R.Second) {
            EXPECT_EQ(Run.Screen().find(PromptConfirm), std::string::npos);
        }
        EXPECT_TRUE(Run.EchoOn());
    }
}

TEST(HawTerminal, InterruptAtThePromptGivesTheEchoBack) {
    TTerminalRun Run({"seal"}, "text");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("half a phr\x03");
    EXPECT_EQ(Run.Finish(), -SIGINT);
    EXPECT_TRUE(Run.EchoOn());
    EXPECT_EQ(Run.Out(), "");
}

TEST(HawTerminal, SuspendedAtThePromptTheShellGetsEchoBackAndTheJobGoesOnQuietly) {
    TTempFolder Dir;
    const std::string Note =
        Dir.Write("note", haw::SealNote(haw::ToBytes("after fg"), "pw", 100000, "aes-256-gcm"));
    TTerminalRun Run({"open", Note}, "", true);
    ASSERT_TRUE(Run.WaitFor(PromptOpen)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("\x1a"); // Ctrl+Z
    ASSERT_TRUE(Run.WaitUntilStopped());
    EXPECT_TRUE(Run.EchoOn());
    Run.Continue();
    ASSERT_TRUE(Run.WaitFor(PromptOpen, 2)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("pw\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "after fg");
    EXPECT_TRUE(Run.EchoOn());
}

} // namespace
