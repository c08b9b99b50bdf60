// What -o leaves in a file the user named when the run goes wrong: standard descriptors closed
// by the shell, another owner's file rewritten in place while signals arrive or the disk is full,
// the user's own file in a group the user is not in, a file swapped for another during the run.
// Everything runs as an ordinary user, since root passes every check.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/test_bytes.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using haw::test::Contains;
using haw::test::ReadWholeFile;
using haw::test::RunShell;
using haw::test::StartTool;
using haw::test::TRunResult;
using haw::test::TRunSpec;
using haw::test::TTempFolder;
using haw::test::WriteWholeFile;

// Users and groups that exist on no system: the one running haw, another owner, and a group the
// runner is not in.
constexpr uid_t RunnerUid = 64031;
constexpr uid_t OtherUid = 64032;
constexpr gid_t RunnerGid = 64030;
constexpr gid_t ForeignGid = 64033;

constexpr std::string_view Old = "the old content, which must survive whole\n";

void Own(const std::string& Path, uid_t Uid, gid_t Gid, mode_t Mode) {
    ASSERT_EQ(::chown(Path.c_str(), Uid, Gid), 0) << Path;
    ASSERT_EQ(::chmod(Path.c_str(), Mode), 0) << Path;
}

struct stat StatOf(const std::string& Path) {
    struct stat St {};
    EXPECT_EQ(::stat(Path.c_str(), &St), 0) << Path;
    return St;
}

std::string RandomText(std::size_t Size) {
    std::mt19937_64 Gen(Size);
    std::string Text(Size, '\0');
    for (char& C : Text)
        C = static_cast<char>(Gen());
    return Text;
}

// The runner's folder with an input, in a folder everyone may enter.
struct TStage {
    TTempFolder Root;
    std::string Home = Root.File("home");
    std::string In;

    explicit TStage(std::size_t InputBytes = 16) {
        EXPECT_EQ(::chmod(Root.Path().c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(Home.c_str(), 0755), 0);
        Own(Home, RunnerUid, RunnerGid, 0755);
        In = Root.Write("in.bin", RandomText(InputBytes));
        EXPECT_EQ(::chmod(In.c_str(), 0644), 0);
    }
    // A file in the runner's folder holding Old.
    [[nodiscard]] std::string Target(uid_t Uid, gid_t Gid, mode_t Mode) const {
        const std::string Path = Home + "/target";
        WriteWholeFile(Path, Old);
        Own(Path, Uid, Gid, Mode);
        return Path;
    }
    [[nodiscard]] std::vector<std::string> LeftOver() const {
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Home))
            if (Entry.path().filename() != "target" && Entry.path().filename() != "moved")
                Names.push_back(Entry.path().filename().string());
        return Names;
    }
};

TRunSpec AsRunner(const TStage& Stage, std::vector<std::string> Args = {}) {
    TRunSpec Def;
    Def.Args = std::move(Args);
    Def.User = std::make_pair(RunnerUid, RunnerGid);
    Def.WorkDir = Stage.Home;
    return Def;
}

// A note from its START banner to its END banner.
bool IsWholeNote(const std::string& Text) {
    return Text.starts_with("*") && Text.find("START  HUSH-AND-WRITE") < 80 &&
           Text.ends_with("END   HUSH-AND-WRITE *************************\r\n");
}

class HawRewrite : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to stage files of other users";
    }
};

// A descriptor the shell closed is not taken by the next file haw opens: complaints do not go
// into the target, an unnamed file is not read as the input, and a command that needs the
// closed stream refuses before it writes anything.
TEST_F(HawRewrite, ClosedStandardDescriptorsNeverReachTheFilesNamed) {
    TStage Stage;
    const std::string Note =
        haw::SealNote(haw::ToBytes("the text\n"), "right", 100000, "aes-256-gcm");
    const std::string NotePath = Stage.Root.Write("n.haw", Note);
    const std::string Right = Stage.Root.Write("right", "right\n");
    const std::string Wrong = Stage.Root.Write("wrong", "wrong\n");
    for (const std::string& P : {NotePath, Right, Wrong})
        ASSERT_EQ(::chmod(P.c_str(), 0644), 0);
    const std::string Target = Stage.Home + "/target";
    enum TAfter { Kept, Absent, Sealed, Opened };
    struct TRow {
        std::string Command;
        int Exit;
        std::string Message; // in standard error, when it is open
        TAfter After;        // the target afterwards; an existing one is there before unless Absent
    };
    const TRow Rows[] = {
        {"cat '" + NotePath + "' | \"$HAW\" open --phrase-file '" + Wrong + "' -o target 2>&-", 5,
         "", Kept},
        {"\"$HAW\" seal --scramble -o target <&-", 3, "standard input is closed", Absent},
        {"\"$HAW\" seal --scramble -o target - <&-", 3, "standard input is closed", Absent},
        {"\"$HAW\" open --phrase-file '" + Right + "' -o target <&-", 3, "standard input is closed",
         Kept},
        {"\"$HAW\" seal --phrase-fd 0 -o target '" + Stage.In + "' <&-", 2,
         "--phrase-fd 0: the descriptor is not open", Absent},
        {"\"$HAW\" open --phrase-file '" + Right + "' '" + NotePath + "' >&-", 3,
         "standard output is closed", Kept},
        {"\"$HAW\" open --phrase-file '" + Right + "' -o target '" + NotePath + "' <&- >&- 2>&-", 0,
         "", Opened},
        {"\"$HAW\" seal --scramble -o target '" + Stage.In + "' >&- 2>&-", 0, "", Sealed},
    };
    for (const TRow& Row : Rows) {
        std::filesystem::remove(Target);
        if (Row.After != Absent) {
            WriteWholeFile(Target, Old);
            Own(Target, RunnerUid, RunnerGid, 0600);
        }
        const TRunResult R = RunShell(Row.Command, AsRunner(Stage));
        EXPECT_EQ(R.Exit, Row.Exit) << Row.Command << "\n" << R.Err;
        EXPECT_TRUE(Contains(R.Err, Row.Message)) << Row.Command << "\n" << R.Err;
        EXPECT_EQ(R.Out, "") << Row.Command;
        const std::string Now = ReadWholeFile(Target);
        switch (Row.After) {
        case Kept:
            EXPECT_EQ(Now, Old) << Row.Command;
            break;
        case Absent:
            EXPECT_FALSE(std::filesystem::exists(Target)) << Row.Command;
            break;
        case Sealed:
            EXPECT_TRUE(IsWholeNote(Now)) << Row.Command << "\n" << Now;
            break;
        case Opened:
            EXPECT_EQ(Now, "the text\n") << Row.Command;
            break;
        }
        EXPECT_EQ(Stage.LeftOver(), std::vector<std::string>{}) << Row.Command;
    }
}

// Signals the run as soon as the target's content starts to change (its size, or the file under
// its name), the moment a torn file is most likely; returns the run's end.
TRunResult SignalWhenTouched(haw::test::TRunningTool& Run, const std::string& Target, int Signal) {
    const struct stat Before = StatOf(Target);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        struct stat Now {};
        const bool Gone = ::stat(Target.c_str(), &Now) != 0;
        // Not its time: reserving the blocks alone changes that, before any byte changes.
        if (Gone || Now.st_ino != Before.st_ino || Now.st_size != Before.st_size ||
            std::chrono::steady_clock::now() > Deadline)
            break;
    }
    ::kill(Run.Pid(), Signal);
    return Run.Wait();
}

// The note haw writes for the stage's input, for comparing: sealing without a phrase is
// deterministic only in its size, so the whole note is taken from an undisturbed run.
std::string UndisturbedNote(const TStage& Stage) {
    const TRunResult R = RunShell("\"$HAW\" seal --scramble '" + Stage.In + "'", AsRunner(Stage));
    EXPECT_EQ(R.Exit, 0) << R.Err;
    return R.Out;
}

// Another owner's file that the runner may write keeps its owner by being rewritten in place;
// whatever signal arrives during that rewrite waits until the file is whole.
TEST_F(HawRewrite, AnotherOwnersFileIsWholeWhateverSignalArrives) {
    TStage Stage(24 << 20);
    const std::size_t NoteSize = UndisturbedNote(Stage).size();
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE}) {
        const std::string Target = Stage.Target(OtherUid, RunnerGid, 0660);
        auto Run = StartTool(AsRunner(Stage, {"seal", "--scramble", "-o", Target, Stage.In}));
        const TRunResult R = SignalWhenTouched(Run, Target, Signal);
        const std::string Now = ReadWholeFile(Target);
        EXPECT_TRUE(Now == Old || (Now.size() == NoteSize && IsWholeNote(Now)))
            << strsignal(Signal) << ": " << Now.size() << " bytes of " << NoteSize;
        EXPECT_TRUE(R.Exit == 0 || R.Signal == Signal) << strsignal(Signal) << R.Err;
        EXPECT_EQ(StatOf(Target).st_uid, OtherUid);
        EXPECT_EQ(Stage.LeftOver(), std::vector<std::string>{}) << strsignal(Signal);
    }
}

// The size is reserved before a byte changes, so a full disk leaves the old file as it was.
TEST_F(HawRewrite, AnotherOwnersFileOnAFullDiskKeepsItsContent) {
    TStage Stage(1600 << 10);
    const std::string Small = Stage.Home + "/small";
    ASSERT_EQ(::mkdir(Small.c_str(), 0755), 0);
    if (::mount("tmpfs", Small.c_str(), "tmpfs", 0, "size=3m,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    struct TUnmount {
        std::string Path;
        ~TUnmount() { ::umount2(Path.c_str(), MNT_DETACH); }
    } Unmount{Small};
    Own(Small, RunnerUid, RunnerGid, 0755);
    const std::string Target = Small + "/target";
    WriteWholeFile(Target, Old);
    Own(Target, OtherUid, RunnerGid, 0660);
    // The note (2.2 MB) fits as the temporary file, but not a second time.
    const TRunResult R = RunShell("\"$HAW\" seal --scramble -o '" + Target + "' '" + Stage.In + "'",
                                  AsRunner(Stage));
    EXPECT_EQ(R.Exit, 3) << R.Err;
    EXPECT_TRUE(Contains(R.Err, "No space left on device")) << R.Err;
    EXPECT_EQ(ReadWholeFile(Target), Old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Small),
                            std::filesystem::directory_iterator()),
              1);
}

// Rewritten in place, a file that was longer than the new content is cut to it: no old tail.
TEST_F(HawRewrite, AnotherOwnersLongerFileIsCutToTheNewContent) {
    TStage Stage(1000);
    const std::string Target = Stage.Home + "/target";
    WriteWholeFile(Target, std::string(1 << 20, 'o'));
    Own(Target, OtherUid, RunnerGid, 0660);
    const TRunResult R = RunShell("\"$HAW\" seal --scramble -o '" + Target + "' '" + Stage.In + "'",
                                  AsRunner(Stage));
    ASSERT_EQ(R.Exit, 0) << R.Err;
    const std::string Now = ReadWholeFile(Target);
    EXPECT_TRUE(IsWholeNote(Now)) << Now.size() << " bytes";
    EXPECT_EQ(Now.size(), UndisturbedNote(Stage).size());
    EXPECT_EQ(StatOf(Target).st_uid, OtherUid);
}

// The runner's own file in a group the runner is not in is replaced whole, as any own file is:
// killed at any moment it is old or new, never a part. The group goes, and its permissions
// with it, and standard error says so.
TEST_F(HawRewrite, OwnFileInAForeignGroupIsReplacedWhole) {
    TStage Stage(24 << 20);
    const std::string Whole = UndisturbedNote(Stage);
    {
        const std::string Target = Stage.Target(RunnerUid, ForeignGid, 0660);
        auto Run = StartTool(AsRunner(Stage, {"seal", "--scramble", "-o", Target, Stage.In}));
        const TRunResult R = Run.Wait();
        EXPECT_EQ(R.Exit, 0) << R.Err;
        EXPECT_TRUE(Contains(R.Err, "the file's group 64033 could not be kept")) << R.Err;
        EXPECT_EQ(ReadWholeFile(Target).size(), Whole.size());
        const struct stat St = StatOf(Target);
        EXPECT_EQ(St.st_gid, RunnerGid);
        EXPECT_EQ(St.st_mode & 07777, 0600u);
    }
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const std::string Target = Stage.Target(RunnerUid, ForeignGid, 0660);
        auto Run = StartTool(AsRunner(Stage, {"seal", "--scramble", "-o", Target, Stage.In}));
        if (Attempt % 2 == 0) {
            (void)SignalWhenTouched(Run, Target, SIGKILL);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * Attempt));
            ::kill(Run.Pid(), SIGKILL);
            (void)Run.Wait();
        }
        const std::string Now = ReadWholeFile(Target);
        EXPECT_TRUE(Now == Old || (Now.size() == Whole.size() && IsWholeNote(Now)))
            << "attempt " << Attempt << ": " << Now.size() << " bytes";
    }
}

// A target moved away during the run, another file put under its name: neither is written.
TEST_F(HawRewrite, FileSwappedDuringTheRunIsRefusedAndBothStayAsTheyWere) {
    TStage Stage;
    for (const uid_t Owner : {RunnerUid, OtherUid}) {
        const std::string Target = Stage.Target(Owner, RunnerGid, 0660);
        const std::string Moved = Stage.Home + "/moved";
        TRunSpec Def = AsRunner(Stage, {"seal", "--phrase-fd", "3", "-o", Target, Stage.In});
        Def.PipeFds = {{3, ""}};
        Def.KeepPipesOpen = true;
        auto Run = StartTool(Def);
        // The target is opened before the phrase is read; swap it while haw waits for it.
        const std::string Fds = "/proc/" + std::to_string(Run.Pid()) + "/fd";
        bool Opened = false;
        for (int Tries = 0; !Opened && Tries < 3000; ++Tries) {
            std::error_code Ec;
            for (const auto& Entry : std::filesystem::directory_iterator(Fds, Ec))
                Opened = Opened || std::filesystem::read_symlink(Entry.path(), Ec) == Target;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Opened) << "haw never opened " << Target;
        ASSERT_EQ(::rename(Target.c_str(), Moved.c_str()), 0);
        WriteWholeFile(Target, "the newcomer\n");
        Own(Target, Owner, RunnerGid, 0660);
        Run.Feed(3, "a phrase of some length\n");
        Run.CloseFeed(3);
        const TRunResult R = Run.Wait();
        EXPECT_EQ(R.Exit, 3) << R.Err;
        EXPECT_TRUE(Contains(R.Err, "it was replaced by another meanwhile")) << R.Err;
        EXPECT_EQ(ReadWholeFile(Moved), Old) << Owner;
        EXPECT_EQ(ReadWholeFile(Target), "the newcomer\n") << Owner;
        EXPECT_EQ(Stage.LeftOver(), std::vector<std::string>{}) << Owner;
        std::filesystem::remove(Moved);
    }
}

// Over the file-size limit a write fails like any other, with words, not a silent SIGXFSZ.
TEST_F(HawRewrite, FileSizeLimitIsAFailedWriteWithAMessage) {
    TStage Stage(1 << 20);
    const TRunResult R = RunShell(
        "ulimit -f 200; \"$HAW\" seal --scramble -o target '" + Stage.In + "'", AsRunner(Stage));
    EXPECT_EQ(R.Signal, 0);
    EXPECT_EQ(R.Exit, 3) << R.Err;
    EXPECT_TRUE(Contains(R.Err, "File too large")) << R.Err;
    EXPECT_FALSE(std::filesystem::exists(Stage.Home + "/target"));
    EXPECT_EQ(Stage.LeftOver(), std::vector<std::string>{});
}

} // namespace

namespace {

// A run that fails (a wrong phrase) opens the target for writing once, to prove it may be
// written, and closes it unchanged: a file watcher sees one close after writing, not two. The
// events are read while haw waits for the phrase, since the kernel merges an event with the
// same one before it when nobody has read it yet.
struct TWatched {
    int Opens = 0;
    int CloseWrites = 0;
    int Modifies = 0;
    void Read(int Watch) {
        alignas(inotify_event) char Buffer[4096];
        for (ssize_t N; (N = ::read(Watch, Buffer, sizeof Buffer)) > 0;)
            for (char* P = Buffer; P < Buffer + N;) {
                const auto* Event = reinterpret_cast<const inotify_event*>(P);
                Opens += (Event->mask & IN_OPEN) != 0;
                CloseWrites += (Event->mask & IN_CLOSE_WRITE) != 0;
                Modifies += (Event->mask & IN_MODIFY) != 0;
                P += sizeof(inotify_event) + Event->len;
            }
    }
};

TEST(HawTargetOpens, AFailedRunOpensTheTargetForWritingOnce) {
    TTempFolder Dir;
    const std::string Note =
        Dir.Write("n.haw", haw::SealNote(haw::ToBytes("x"), "right", 100000, "aes-256-gcm"));
    const std::string Target = Dir.Write("target", std::string(Old));
    const int Watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(Watch, 0);
    ASSERT_GE(::inotify_add_watch(Watch, Target.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_MODIFY), 0);
    TRunSpec Def;
    Def.Args = {"open", "--phrase-fd", "3", "-o", Target, Note};
    Def.PipeFds = {{3, ""}};
    Def.KeepPipesOpen = true;
    auto Run = StartTool(Def);
    TWatched Seen;
    for (int Tries = 0; Seen.Opens == 0 && Tries < 5000; ++Tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Seen.Read(Watch);
    }
    ASSERT_EQ(Seen.Opens, 1) << "the target was not opened before the phrase was asked";
    Run.Feed(3, "wrong\n");
    Run.CloseFeed(3);
    const TRunResult R = Run.Wait();
    EXPECT_EQ(R.Exit, 5) << R.Err;
    Seen.Read(Watch);
    ::close(Watch);
    EXPECT_EQ(Seen.Opens, 1);
    EXPECT_EQ(Seen.CloseWrites, 1);
    EXPECT_EQ(Seen.Modifies, 0);
    EXPECT_EQ(ReadWholeFile(Target), Old);
}

} // namespace
