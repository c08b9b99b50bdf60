// Where -o may write, and which descriptors haw may use, when someone else set the stage: links
// planted in shared folders, files the user may not write, descriptors the shell opened or
// closed. The permission cases run as an ordinary user, since root passes every check.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/test_bytes.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using haw::test::ReadWholeFile;
using haw::test::RunShell;
using haw::test::TRunResult;
using haw::test::TRunSpec;
using haw::test::TTempFolder;

// Two users that exist on no system: the one running haw, and someone else.
constexpr uid_t RunnerUid = 64011;
constexpr uid_t OtherUid = 64012;
constexpr gid_t SharedGid = 64010;

using haw::test::Contains;
struct TOwner {
    uid_t Uid;
    gid_t Gid;
};

void Own(const std::string& Path, TOwner Owner, mode_t Mode) {
    ASSERT_EQ(::lchown(Path.c_str(), Owner.Uid, Owner.Gid), 0) << Path;
    struct stat St {};
    ASSERT_EQ(::lstat(Path.c_str(), &St), 0);
    if (!S_ISLNK(St.st_mode)) {
        ASSERT_EQ(::chmod(Path.c_str(), Mode), 0) << Path;
    }
}

struct TStat {
    uid_t Uid = 0;
    mode_t Mode = 0;
    bool Link = false;
};

TStat StatOf(const std::string& Path) {
    struct stat St {};
    EXPECT_EQ(::lstat(Path.c_str(), &St), 0) << Path;
    return {St.st_uid, St.st_mode & 07777, S_ISLNK(St.st_mode)};
}

// The stage of one case, in a folder everyone may enter: the runner's own folder, a sticky
// folder open to all, and the victim file someone hopes haw will overwrite.
struct TStage {
    TTempFolder Root;
    std::string Home = Root.File("home");     // the runner's folder
    std::string Shared = Root.File("shared"); // like /tmp
    std::string In;

    TStage() {
        EXPECT_EQ(::chmod(Root.Path().c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(Home.c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(Shared.c_str(), 01777), 0);
        EXPECT_EQ(::chmod(Shared.c_str(), 01777), 0);
        In = Root.Write("in.txt", "the new text\n");
        EXPECT_EQ(::chmod(In.c_str(), 0644), 0);
        Own(Home, {RunnerUid, SharedGid}, 0755);
    }
};

struct TTargetCase {
    const char* Name;
    // Makes the target and returns the path given to -o; Victim is the file that must keep its
    // content (or be replaced when Exit is 0).
    std::function<std::string(TStage&, std::string& Victim)> Make;
    int Exit;
    const char* Message; // in standard error when Exit is not 0
    bool NeedsSymlinkProtection = false;
};

void PrintTo(const TTargetCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class HawTargets : public testing::TestWithParam<TTargetCase> {};

TEST_P(HawTargets, AnOrdinaryUserGetsWhatTheKernelAllows) {
    const TTargetCase& C = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to stage files of two other users";
    if (C.NeedsSymlinkProtection && ReadWholeFile("/proc/sys/fs/protected_symlinks") != "1\n")
        GTEST_SKIP() << "fs.protected_symlinks is off on this machine, so the kernel does not "
                        "refuse the link this case plants in a sticky folder (Debian turns it on: "
                        "sysctl fs.protected_symlinks=1)";
    TStage Stage;
    std::string Victim;
    const std::string Out = C.Make(Stage, Victim);
    const std::string Before = ReadWholeFile(Victim);
    const TStat OldStat = StatOf(Victim);

    TRunSpec Def;
    Def.User = std::make_pair(RunnerUid, SharedGid);
    Def.WorkDir = Stage.Home;
    const TRunResult R =
        RunShell("\"$HAW\" seal --scramble -o '" + Out + "' '" + Stage.In + "'", Def);
    if (C.Exit != 0) {
        EXPECT_EQ(R.Exit, C.Exit) << R.Err;
        EXPECT_TRUE(Contains(R.Err, C.Message)) << R.Err;
        EXPECT_EQ(ReadWholeFile(Victim), Before);
        EXPECT_EQ(StatOf(Victim).Uid, OldStat.Uid);
    } else {
        ASSERT_EQ(R.Exit, 0) << R.Err;
        EXPECT_TRUE(ReadWholeFile(Victim).starts_with("*****")) << ReadWholeFile(Victim);
        // The replacement keeps the old file's owner and mode.
        EXPECT_EQ(StatOf(Victim).Uid, OldStat.Uid);
        EXPECT_EQ(StatOf(Victim).Mode, OldStat.Mode);
    }
    // A link stays a link, and nothing is left behind in either folder.
    if (Out != Victim) {
        EXPECT_TRUE(StatOf(Out).Link);
    }
    for (const std::string& Folder : {Stage.Home, Stage.Shared})
        for (const auto& Entry : std::filesystem::directory_iterator(Folder))
            EXPECT_FALSE(Entry.path().filename().string().ends_with(".tmp")) << Entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Table, HawTargets,
    testing::Values(TTargetCase{"LinkPlantedInAStickyFolder",
                                [](TStage& S, std::string& Victim) {
                                    Victim = S.Home + "/precious.txt";
                                    haw::test::WriteWholeFile(Victim, "the runner's own file");
                                    Own(Victim, {RunnerUid, SharedGid}, 0600);
                                    const std::string Link = S.Shared + "/out.txt";
                                    EXPECT_EQ(::symlink(Victim.c_str(), Link.c_str()), 0);
                                    Own(Link, {OtherUid, OtherUid}, 0);
                                    return Link;
                                },
                                3, "Permission denied", true},
                    TTargetCase{"ReadOnlyFileOfTheRunner",
                                [](TStage& S, std::string& Victim) {
                                    Victim = S.Home + "/readonly.txt";
                                    haw::test::WriteWholeFile(Victim, "kept as it is");
                                    Own(Victim, {RunnerUid, SharedGid}, 0444);
                                    return Victim;
                                },
                                3, "Permission denied"},
                    TTargetCase{"AnotherUsersFileInTheRunnersFolder",
                                [](TStage& S, std::string& Victim) {
                                    Victim = S.Home + "/theirs.txt";
                                    haw::test::WriteWholeFile(Victim, "someone else's");
                                    Own(Victim, {OtherUid, OtherUid}, 0644);
                                    return Victim;
                                },
                                3, "Permission denied"},
                    TTargetCase{"AnotherUsersFileTheRunnerMayWrite",
                                [](TStage& S, std::string& Victim) {
                                    Victim = S.Shared + "/team.txt";
                                    haw::test::WriteWholeFile(Victim, "the team's file");
                                    Own(Victim, {OtherUid, SharedGid}, 0660);
                                    return Victim;
                                },
                                0, ""},
                    TTargetCase{"OwnLinkInOwnFolder",
                                [](TStage& S, std::string& Victim) {
                                    Victim = S.Home + "/real.txt";
                                    haw::test::WriteWholeFile(Victim, "old");
                                    Own(Victim, {RunnerUid, SharedGid}, 0640);
                                    const std::string Link = S.Home + "/link.txt";
                                    EXPECT_EQ(::symlink("real.txt", Link.c_str()), 0);
                                    Own(Link, {RunnerUid, SharedGid}, 0);
                                    return Link;
                                },
                                0, ""}),
    [](const testing::TestParamInfo<TTargetCase>& Info) { return std::string(Info.param.Name); });

std::string Note(std::string_view Plain) {
    return haw::SealNote(haw::ToBytes(Plain), "", 0, "aes-256-gcm");
}

// A path that names one of haw's own descriptors writes through it, at its position: what the
// shell opened, for appending too, keeps what it held.
TEST(HawDescriptorTargets, WriteThroughTheDescriptorNotOverTheFile) {
    TTempFolder Dir;
    const std::string NotePath = Dir.Write("n.haw", Note("the text\n"));
    const std::string Log = Dir.File("log");
    struct TRow {
        std::string Command;
        std::string Expected;
    };
    const std::string Open = "\"$HAW\" open '" + NotePath + "' -o ";
    const TRow Rows[] = {
        {"{ echo start; " + Open + "/dev/stdout; echo end; } > '" + Log + "'",
         "start\nthe text\nend\n"},
        {"echo journal > '" + Log + "'; " + Open + "/dev/stdout >> '" + Log + "'",
         "journal\nthe text\n"},
        {"echo journal > '" + Log + "'; " + Open + "/dev/fd/7 7>> '" + Log + "'",
         "journal\nthe text\n"},
        {"echo journal > '" + Log + "'; " + Open + "/proc/self/fd/7 7>> '" + Log + "'",
         "journal\nthe text\n"},
    };
    for (const TRow& Row : Rows) {
        const TRunResult R = RunShell(Row.Command);
        EXPECT_EQ(R.Exit, 0) << Row.Command << "\n" << R.Err;
        EXPECT_EQ(ReadWholeFile(Log), Row.Expected) << Row.Command;
    }
    // A note that fails its check leaves the descriptor's file as it was.
    std::string Bad = Note("secret\n");
    // The body's first character, changed to another Base64 character: the tag check fails.
    const std::size_t Body = Bad.find("\r\n", Bad.find("nonce=")) + 2;
    Bad[Body] = Bad[Body] == 'A' ? 'B' : 'A';
    const std::string BadPath = Dir.Write("bad.haw", Bad);
    const TRunResult R = RunShell("echo journal > '" + Log + "'; \"$HAW\" open '" + BadPath +
                                  "' -o /dev/stdout >> '" + Log + "'");
    EXPECT_EQ(R.Exit, 5) << R.Err;
    EXPECT_EQ(ReadWholeFile(Log), "journal\n");
}

// A descriptor named on the command line that is not open is a usage error, found before any
// file is opened: otherwise the input file would take its number and be read as the phrase.
TEST(HawDescriptorTargets, ClosedDescriptorsAreUsageErrorsAndNothingIsWritten) {
    TTempFolder Dir;
    const std::string In = Dir.Write("in.txt", "first line\nsecond line\n");
    const std::string NotePath = Dir.Write("n.haw", Note("x"));
    const std::string Out = Dir.File("x.haw");
    struct TRow {
        std::string Command;
        std::string Message;
    };
    const TRow Rows[] = {
        {"\"$HAW\" seal --phrase-fd 3 -o '" + Out + "' '" + In + "' 3<&-",
         "--phrase-fd 3: the descriptor is not open"},
        {"\"$HAW\" open --phrase-fd 3 -o '" + Out + "' '" + NotePath + "' 3<&-",
         "--phrase-fd 3: the descriptor is not open"},
        {"\"$HAW\" seal --scramble -o /dev/fd/3 '" + In + "' 3>&-",
         "/dev/fd/3: descriptor 3 is not open"},
        {"\"$HAW\" seal --phrase-file /dev/fd/3 -o '" + Out + "' '" + In + "' 3<&-",
         "/dev/fd/3: descriptor 3 is not open"},
    };
    for (const TRow& Row : Rows) {
        const TRunResult R = RunShell(Row.Command);
        EXPECT_EQ(R.Exit, 2) << Row.Command << "\n" << R.Err;
        EXPECT_TRUE(Contains(R.Err, Row.Message)) << R.Err;
        EXPECT_EQ(R.Out, "");
        EXPECT_FALSE(std::filesystem::exists(Out)) << Row.Command;
    }
    // Help names no descriptor: what stands around it is not checked.
    for (const char* Command :
         {"\"$HAW\" seal --phrase-fd 3 --help 3<&-", "\"$HAW\" open --phrase-fd 0 --help <&-",
          "\"$HAW\" seal -o /dev/fd/9 --help 9>&-"}) {
        const TRunResult R = RunShell(Command);
        EXPECT_EQ(R.Exit, 0) << Command << "\n" << R.Err;
        EXPECT_TRUE(Contains(R.Out, "Usage")) << Command << "\n" << R.Out;
    }
}

} // namespace
