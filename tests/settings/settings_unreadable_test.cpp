// Save over a settings file it cannot read: the keys in it (another version's, another user's
// edits) would be lost with a file written from scratch, so the save is refused and the file
// stays as it was.
#include "common/fd.h"
#include "settings/settings.h"
#include "support/files.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace haw {
namespace {

const std::string Kept = "[Editor]\nFontSize=14\n\n[Later Version]\nNewKey=1\n";

// The errno of the file error behind a refused save, -1 when there is none.
int SaveError(const std::string& Path) {
    try {
        THawSettings(Path).Save(THawSettings::Defaults());
        return 0;
    } catch (const EHawSettings& E) {
        try {
            std::rethrow_if_nested(E);
        } catch (const EHawFileError& Cause) {
            return Cause.Errno();
        } catch (...) {
        }
        return -1;
    }
}

struct TStat {
    mode_t Mode = 0;
    off_t Size = -1;
};

TStat StatOf(const std::string& Path) {
    struct stat St {};
    if (::lstat(Path.c_str(), &St) != 0)
        return {};
    return {St.st_mode, St.st_size};
}

TEST(SettingsUnreadable, SaveIsRefusedAndTheFileKept) {
    struct TCase {
        const char* Name;
        std::function<void(const std::string& Path)> Make;
        int Error;
    };
    const TCase Cases[] = {
        {"larger than a settings file can be",
         [](const std::string& Path) {
             test::WriteWholeFile(Path, Kept);
             ASSERT_EQ(::truncate(Path.c_str(), 32 << 20), 0);
         },
         EFBIG},
        {"not a regular file",
         [](const std::string& Path) { ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0); }, EINVAL},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const test::TTempFolder Folder;
        const std::string Path = Folder.File("HushAndWrite.ini");
        C.Make(Path);
        const TStat Before = StatOf(Path);
        EXPECT_EQ(SaveError(Path), C.Error);
        const TStat After = StatOf(Path);
        EXPECT_EQ(After.Mode, Before.Mode);
        EXPECT_EQ(After.Size, Before.Size);
        if (S_ISREG(After.Mode)) {
            EXPECT_EQ(test::ReadWholeFile(Path).substr(0, Kept.size()), Kept);
        }
        EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"HushAndWrite.ini"});
    }
}

// A file its user may write but not read. Root reads anything, so under root the save runs as
// another user in a child process.
TEST(SettingsUnreadable, AFileTheUserMayNotReadIsKept) {
    const test::TTempFolder Folder;
    const std::string Path = Folder.Write("HushAndWrite.ini", Kept);
    const uid_t User = 4242;
    const gid_t Group = 4242;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path().c_str(), User, Group), 0);
        ASSERT_EQ(::chown(Path.c_str(), User, Group), 0);
    }
    ASSERT_EQ(::chmod(Path.c_str(), 0200), 0);
    int Error = 0;
    if (::geteuid() == 0) {
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Group) != 0 || ::setuid(User) != 0)
                ::_exit(200);
            ::_exit(std::min(SaveError(Path), 199) & 0xff);
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFEXITED(Status));
        ASSERT_NE(WEXITSTATUS(Status), 200) << "could not become another user";
        Error = WEXITSTATUS(Status);
    } else {
        Error = SaveError(Path);
    }
    EXPECT_EQ(Error, EACCES);
    ASSERT_EQ(::chmod(Path.c_str(), 0600), 0);
    EXPECT_EQ(test::ReadWholeFile(Path), Kept);
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"HushAndWrite.ini"});
}

} // namespace
} // namespace haw
