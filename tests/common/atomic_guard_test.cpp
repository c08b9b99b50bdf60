// The guards of a file write that leave no trace when they work: the data is on the disk before
// the file has its name, the unnamed file is the owner's alone, a target replaced meanwhile is
// not overwritten, and a file swapped between the look and the open is not read. The fsync calls
// are seen through the linker (--wrap=fsync), so a removed call is noticed, not only a failing
// one.
#include "common/atomic_file.h"
#include "support/files.h"
#include "support/seams.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct TSync {
    ino_t Ino;       // the file synced
    ino_t TargetIno; // what the target's name led to at that moment (0: nothing)
};

std::mutex GSyncsLock;
std::vector<TSync>* GSyncs = nullptr;
std::string GSyncTarget;

} // namespace

extern "C" int __real_fsync(int Fd);
extern "C" int __wrap_fsync(int Fd) {
    {
        const std::lock_guard<std::mutex> Lock(GSyncsLock);
        if (GSyncs) {
            struct stat St {};
            struct stat Target {};
            if (::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode))
                GSyncs->push_back(
                    {St.st_ino, ::stat(GSyncTarget.c_str(), &Target) == 0 ? Target.st_ino : 0});
        }
    }
    return __real_fsync(Fd);
}

namespace {

using namespace haw;
using haw::test::TFileFaultGuard;
using haw::test::TTempFolder;

class TSyncRecorder {
public:
    explicit TSyncRecorder(const std::string& Target) {
        const std::lock_guard<std::mutex> Lock(GSyncsLock);
        GSyncTarget = Target;
        GSyncs = &FSyncs;
    }
    TSyncRecorder(const TSyncRecorder&) = delete;
    TSyncRecorder& operator=(const TSyncRecorder&) = delete;
    ~TSyncRecorder() {
        const std::lock_guard<std::mutex> Lock(GSyncsLock);
        GSyncs = nullptr;
    }
    [[nodiscard]] std::vector<TSync> Syncs() const {
        const std::lock_guard<std::mutex> Lock(GSyncsLock);
        return FSyncs;
    }

private:
    std::vector<TSync> FSyncs;
};

TEST(AtomicFileGuards, DataIsOnTheDiskBeforeTheFileHasItsName) {
    for (const bool Unnamed : {true, false}) {
        for (const bool Replacing : {false, true}) {
            const TTempFolder Dir;
            const std::string Target = Dir.File("out.txt");
            if (Replacing)
                test::WriteWholeFile(Target, "old");
            const TFileFaultGuard Fault([Unnamed](TFileStep Step) {
                return Step == TFileStep::fsCreateUnnamed && !Unnamed ? EOPNOTSUPP : 0;
            });
            const TSyncRecorder Recorder(Target);
            WriteFileAtomically(Target, std::string_view("new data"));
            struct stat Final {};
            ASSERT_EQ(::stat(Target.c_str(), &Final), 0);
            bool SyncedBeforeNamed = false;
            for (const TSync& S : Recorder.Syncs())
                SyncedBeforeNamed =
                    SyncedBeforeNamed || (S.Ino == Final.st_ino && S.TargetIno != Final.st_ino);
            EXPECT_TRUE(SyncedBeforeNamed) << "unnamed " << Unnamed << ", replacing " << Replacing;
        }
    }
}

// The modes of the files this process holds open in Folder that have no name there yet (an
// O_TMPFILE file shows as "Folder/#<inode> (deleted)").
std::vector<mode_t> UnnamedFilesIn(const std::string& Folder) {
    std::vector<mode_t> Modes;
    std::error_code Ec;
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd", Ec)) {
        const std::string Link = std::filesystem::read_symlink(Entry.path(), Ec).string();
        struct stat St {};
        if (Link.starts_with(Folder + "/#") && ::stat(Entry.path().c_str(), &St) == 0)
            Modes.push_back(St.st_mode & 07777);
    }
    return Modes;
}

TEST(AtomicFileGuards, UnnamedFileIsTheOwnersAloneWhileItHoldsTheData) {
    const mode_t Mask = ::umask(022);
    const TTempFolder Dir;
    const std::string Folder = std::filesystem::canonical(Dir.Path()).string();
    std::vector<mode_t> Seen;
    const TFileFaultGuard Fault([&](TFileStep Step) {
        if (Step == TFileStep::fsFlush)
            Seen = UnnamedFilesIn(Folder);
        return 0;
    });
    WriteFileAtomically(Dir.File("new.txt"), std::string_view("secret"));
    ::umask(Mask);
    ASSERT_EQ(Seen.size(), 1u) << "no unnamed file was open while writing";
    EXPECT_EQ(Seen[0], 0600u);
}

TEST(AtomicFileGuards, TargetReplacedOrMadeMeanwhileIsNotOverwritten) {
    for (const bool Unnamed : {true, false}) {
        const TTempFolder Dir;
        const TFileFaultGuard Fault([Unnamed](TFileStep Step) {
            return Step == TFileStep::fsCreateUnnamed && !Unnamed ? EOPNOTSUPP : 0;
        });
        const std::string Target = Dir.Write("out.txt", "old");
        const std::string Moved = Dir.File("moved.txt");
        {
            TAtomicFile File(Target);
            File.Write("new");
            ASSERT_EQ(::rename(Target.c_str(), Moved.c_str()), 0);
            test::WriteWholeFile(Target, "the newcomer");
            try {
                File.Commit();
                ADD_FAILURE() << "wrote over a file put there meanwhile";
            } catch (const EHawFileError& E) {
                EXPECT_EQ(std::string(E.what()),
                          Target +
                              ": cannot replace the file: it was replaced by another meanwhile");
            }
        }
        EXPECT_EQ(test::ReadWholeFile(Moved), "old");
        EXPECT_EQ(test::ReadWholeFile(Target), "the newcomer");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"moved.txt", "out.txt"})) << Unnamed;
    }
    // A new file whose name someone took meanwhile.
    for (const bool Unnamed : {true, false}) {
        const TTempFolder Dir;
        const TFileFaultGuard Fault([Unnamed](TFileStep Step) {
            return Step == TFileStep::fsCreateUnnamed && !Unnamed ? EOPNOTSUPP : 0;
        });
        const std::string Target = Dir.File("fresh.txt");
        {
            TAtomicFile File(Target);
            File.Write("new");
            test::WriteWholeFile(Target, "the newcomer");
            try {
                File.Commit();
                ADD_FAILURE() << "wrote over a file made meanwhile";
            } catch (const EHawFileError& E) {
                EXPECT_EQ(std::string(E.what()),
                          Target + ": cannot replace the file: another was made there meanwhile");
            }
        }
        EXPECT_EQ(test::ReadWholeFile(Target), "the newcomer");
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"fresh.txt"}) << Unnamed;
    }
}

// Between the look and the open the name may come to mean something else: a FIFO with no
// writer would read as an empty file.
TEST(AtomicFileGuards, FileSwappedBetweenTheLookAndTheOpenIsNotRead) {
    const TTempFolder Dir;
    const std::string Path = Dir.Write("in.txt", "the text");
    const TFileFaultGuard Fault([&](TFileStep Step) {
        if (Step == TFileStep::fsOpenRead) {
            std::filesystem::remove(Path);
            EXPECT_EQ(::mkfifo(Path.c_str(), 0600), 0);
        }
        return 0;
    });
    try {
        (void)ReadFileBytes(Path, 1 << 20);
        ADD_FAILURE() << "read a FIFO as a file";
    } catch (const EHawFileError& E) {
        EXPECT_EQ(std::string(E.what()), Path + ": not a regular file");
    }
}

} // namespace
