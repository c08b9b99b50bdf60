// A process that dies while it writes a file leaves no plaintext behind: the seam ends the child
// process midway through the write, as a kill or Ctrl+C would, and the folder is looked at after.
#include "common/atomic_file.h"
#include "support/files.h"
#include "support/seams.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace haw;
using haw::test::TTempFolder;

struct TCase {
    const char* Name;
    int Signal;   // what ends the writer
    bool Unnamed; // the file system offers unnamed files
    bool OldFile; // a file is being replaced
};

// Runs WriteFileAtomically in a child that is ended by Signal once the data is written but not
// yet in place. Returns the modes of the temporary files the child saw while writing.
std::vector<mode_t> WriteAndDie(const TCase& C, const std::string& Target) {
    int Pipe[2];
    EXPECT_EQ(::pipe(Pipe), 0);
    const pid_t Child = ::fork();
    if (Child == 0) {
        ::close(Pipe[0]);
        InstallTempFileCleanup();
        const std::string Folder = std::filesystem::path(Target).parent_path().string();
        const test::TFileFaultGuard Fault([&](TFileStep Step) {
            if (Step == TFileStep::fsCreateUnnamed && !C.Unnamed)
                return EOPNOTSUPP;
            if (Step == TFileStep::fsFlush) {
                for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
                    struct stat St {};
                    if (Entry.path().extension() == ".tmp" &&
                        ::stat(Entry.path().c_str(), &St) == 0) {
                        const mode_t Mode = St.st_mode & 07777;
                        (void)!::write(Pipe[1], &Mode, sizeof Mode);
                    }
                }
                ::raise(C.Signal);
            }
            return 0;
        });
        try {
            WriteFileAtomically(Target, std::string(100000, 'p'));
        } catch (...) {
        }
        ::_exit(3); // the signal should have ended it
    }
    ::close(Pipe[1]);
    std::vector<mode_t> Modes;
    mode_t Mode = 0;
    while (::read(Pipe[0], &Mode, sizeof Mode) == sizeof Mode)
        Modes.push_back(Mode);
    ::close(Pipe[0]);
    int Status = 0;
    EXPECT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFSIGNALED(Status)) << C.Name;
    if (WIFSIGNALED(Status)) {
        EXPECT_EQ(WTERMSIG(Status), C.Signal) << C.Name;
    }
    return Modes;
}

TEST(InterruptedWrite, LeavesNoTemporaryFileAndTheOldFileAsItWas) {
    const TCase Cases[] = {
        {"unnamed, killed", SIGKILL, true, false},
        {"unnamed, terminated, replacing", SIGTERM, true, true},
        {"named, Ctrl+C", SIGINT, false, false},
        {"named, terminated, replacing", SIGTERM, false, true},
        {"named, hang-up", SIGHUP, false, true},
        // Every other signal that ends a process by default, where only a named file exists.
        {"named, SIGUSR1", SIGUSR1, false, true},
        {"named, SIGUSR2", SIGUSR2, false, false},
        {"named, SIGALRM", SIGALRM, false, true},
        {"named, SIGVTALRM", SIGVTALRM, false, false},
        {"named, SIGXCPU", SIGXCPU, false, true},
        {"named, SIGPROF", SIGPROF, false, false},
        {"named, SIGPIPE", SIGPIPE, false, true},
        {"named, SIGQUIT", SIGQUIT, false, false},
        {"named, real-time", SIGRTMIN + 1, false, true},
    };
    for (const TCase& C : Cases) {
        const TTempFolder Dir;
        const std::string Target = Dir.File("out.txt");
        if (C.OldFile)
            test::WriteWholeFile(Target, "old");
        const std::vector<mode_t> Modes = WriteAndDie(C, Target);
        // A named temporary file is the owner's alone while it holds the data.
        for (const mode_t Mode : Modes)
            EXPECT_EQ(Mode, 0600u) << C.Name;
        EXPECT_EQ(Modes.empty(), C.Unnamed) << C.Name;
        const std::vector<std::string> Expected =
            C.OldFile ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{};
        EXPECT_EQ(Dir.Entries(), Expected) << C.Name;
        if (C.OldFile) {
            EXPECT_EQ(test::ReadWholeFile(Target), "old") << C.Name;
        }
    }
}

TEST(InterruptedWrite, FinishedWritesGiveTheUsualModeEitherWay) {
    const mode_t Mask = ::umask(022);
    for (const bool Unnamed : {true, false}) {
        const TTempFolder Dir;
        const test::TFileFaultGuard Fault([Unnamed](TFileStep Step) {
            return Step == TFileStep::fsCreateUnnamed && !Unnamed ? EOPNOTSUPP : 0;
        });
        const std::string New = Dir.File("new.txt");
        WriteFileAtomically(New, std::string("new"));
        const std::string Old = Dir.Write("old.txt", "old");
        ASSERT_EQ(::chmod(Old.c_str(), 0640), 0);
        WriteFileAtomically(Old, std::string("replaced"));
        struct stat St {};
        ASSERT_EQ(::stat(New.c_str(), &St), 0);
        EXPECT_EQ(St.st_mode & 0777, 0644u) << Unnamed;
        ASSERT_EQ(::stat(Old.c_str(), &St), 0);
        EXPECT_EQ(St.st_mode & 0777, 0640u) << Unnamed;
        EXPECT_EQ(test::ReadWholeFile(Old), "replaced");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"new.txt", "old.txt"})) << Unnamed;
    }
    ::umask(Mask);
}

} // namespace
