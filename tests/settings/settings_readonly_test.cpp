// Save and a settings file the user may not write. Permissions do not stop root, who runs CI, so
// the write check is answered by a stand-in that reads the owner's bits of the mode, as the
// system answers the file's owner.
#include "common/fd.h"
#include "settings/settings.h"
#include "support/files.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using haw::THawSettings;

class TWriteAccessGuard {
public:
    explicit TWriteAccessGuard(haw::TWriteAccess Access) {
        haw::SetWriteAccessForTesting(std::move(Access));
    }
    ~TWriteAccessGuard() { haw::SetWriteAccessForTesting({}); }
    TWriteAccessGuard(const TWriteAccessGuard&) = delete;
    TWriteAccessGuard& operator=(const TWriteAccessGuard&) = delete;
};

// access(W_OK) as the file's owner meets it.
int OwnerWriteAccess(const std::string& Path) {
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0)
        return errno;
    return (Info.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

// The errno of the file error attached to a refused save; 0 when none is attached.
int CauseOf(const haw::EHawSettings& E) {
    try {
        std::rethrow_if_nested(E);
    } catch (const haw::EHawFileError& Cause) {
        return Cause.Errno();
    } catch (...) {
        return -1;
    }
    return 0;
}

class SettingsReadOnly : public testing::Test {
protected:
    const haw::test::TTempFolder FFolder;
    const std::string FPath = FFolder.File("HushAndWrite.ini");
    const std::string FPrevious = "[Editor]\nFontSize=14\n\n[Someone Else]\nKeep=1\n";
};

TEST_F(SettingsReadOnly, ReadOnlyFileIsRefusedAndKept) {
    haw::test::WriteWholeFile(FPath, FPrevious);
    fs::permissions(FPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::vector<std::string> Asked;
    const TWriteAccessGuard Access([&](const std::string& Path) {
        Asked.push_back(Path);
        return OwnerWriteAccess(Path);
    });
    try {
        THawSettings(FPath).Save(THawSettings::Defaults());
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const haw::EHawSettings& E) {
        EXPECT_STREQ(E.what(), ("Unable to write to " + FPath).c_str());
        EXPECT_EQ(CauseOf(E), EACCES);
    }
    EXPECT_EQ(Asked, std::vector<std::string>{FPath});
    EXPECT_EQ(haw::test::ReadWholeFile(FPath), FPrevious);
    EXPECT_EQ(fs::status(FPath).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(FFolder.Entries(), std::vector<std::string>{"HushAndWrite.ini"});
}

// What the same user may write is still saved: a writable file, and a file not made yet.
TEST_F(SettingsReadOnly, WritableOrMissingFileIsSaved) {
    const TWriteAccessGuard Access(OwnerWriteAccess);
    for (const bool Exists : {true, false}) {
        SCOPED_TRACE(Exists ? "writable file" : "missing file");
        fs::remove(FPath);
        if (Exists)
            haw::test::WriteWholeFile(FPath, FPrevious);
        haw::THawSettingsData Data = THawSettings::Defaults();
        Data.FontSize = 20;
        EXPECT_NO_THROW(THawSettings(FPath).Save(Data));
        EXPECT_EQ(THawSettings(FPath).Load().FontSize, 20);
    }
}

// Whatever the check answers besides "no file yet" refuses the save with that reason.
TEST_F(SettingsReadOnly, EveryRefusalOfTheCheckIsReported) {
    for (const int Errno : {EACCES, EPERM, EROFS, ETXTBSY}) {
        SCOPED_TRACE(Errno);
        haw::test::WriteWholeFile(FPath, FPrevious);
        const TWriteAccessGuard Access([Errno](const std::string&) { return Errno; });
        try {
            THawSettings(FPath).Save(THawSettings::Defaults());
            ADD_FAILURE() << "saved although the check refused";
        } catch (const haw::EHawSettings& E) {
            EXPECT_EQ(CauseOf(E), Errno);
        }
        EXPECT_EQ(haw::test::ReadWholeFile(FPath), FPrevious);
    }
}

} // namespace
