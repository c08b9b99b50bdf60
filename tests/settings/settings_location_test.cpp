/*
 * Checks where the settings file and the crash log are placed, and how their folders are made. The
 * table rows run the choice against a made-up file system and environment, so no row depends on
 * the machine. The order they pin down is: beside the executable if the file is there or the
 * folder is writable, then the XDG folder, then .config in the home folder, and beside the
 * executable again as a last resort. The remaining tests use the real probe, temporary folders and
 * the process environment, which is put back afterwards.
 */
#include "common/atomic_file.h"
#include "settings/settings.h"
#include "support/files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using haw::ChooseUserFilePath;
using haw::TUserFileEnvironment;
using haw::TUserFileProbe;

// A file system made of two lists; a question about anything else is answered "no".
TUserFileProbe FakeProbe(std::set<std::string> Files, std::set<std::string> WritableFolders) {
    TUserFileProbe Probe;
    // The sets are captured by copy because the parameters are gone once the probe has been
    // returned.
    Probe.FileExists = [Files](const std::string& Path) { return Files.contains(Path); };
    Probe.FolderWritable = [WritableFolders](const std::string& Folder) {
        return WritableFolders.contains(Folder);
    };
    return Probe;
}

// One row of the placement table: Files and Writable describe the whole file system the choice can
// see, and Name becomes part of the test's name.
struct TLocationCase {
    const char* Name;
    const char* Executable;
    const char* Extension;
    TUserFileEnvironment Env;
    std::set<std::string> Files;
    std::set<std::string> Writable;
    // Empty when there is no place for the file at all, as with no executable path, no XDG folder
    // and no home.
    const char* Expected;
};

// The XDG folder comes first, then the home. It is .cfg and not .config, so a result shows which
// of the two was used. The rows copy this value during start-up, so it must stay defined above
// them.
const TUserFileEnvironment UserEnv{"/home/u/.cfg", "/home/u"};

// Neighbouring rows mostly differ in one input. With XDG set to "cfg" the path is relative and the
// home is used instead; with "/x/cfg//" the result has single slashes. A renamed executable keeps
// its own name beside itself, but in the config folder the name is HushAndWrite.
const std::vector<TLocationCase> LocationCases = {
    {"PortableWritableFolder",
     "/opt/haw/HushAndWrite",
     ".ini",
     UserEnv,
     {},
     {"/opt/haw"},
     "/opt/haw/HushAndWrite.ini"},
    {"PortableFileAlreadyThere",
     "/media/stick/HushAndWrite",
     ".ini",
     UserEnv,
     {"/media/stick/HushAndWrite.ini"},
     {},
     "/media/stick/HushAndWrite.ini"},
    {"InstalledUsesXdgConfigHome",
     "/usr/bin/HushAndWrite",
     ".ini",
     UserEnv,
     {},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.ini"},
    {"InstalledWithoutXdgUsesDotConfig",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"", "/home/u"},
     {},
     {},
     "/home/u/.config/HushAndWrite/HushAndWrite.ini"},
    {"RelativeXdgIsIgnored",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"cfg", "/home/u"},
     {},
     {},
     "/home/u/.config/HushAndWrite/HushAndWrite.ini"},
    {"TrailingSlashesGiveNoDoubleSlash",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"/x/cfg//", ""},
     {},
     {},
     "/x/cfg/HushAndWrite/HushAndWrite.ini"},
    {"HomeIsRoot",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"", "/"},
     {},
     {},
     "/.config/HushAndWrite/HushAndWrite.ini"},
    {"RelativeHomeIsIgnored",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"", "home/u"},
     {},
     {},
     "/usr/bin/HushAndWrite.ini"},
    {"NoConfigFolderFallsBackBeside",
     "/usr/bin/HushAndWrite",
     ".ini",
     {"", ""},
     {},
     {},
     "/usr/bin/HushAndWrite.ini"},
    {"UnknownExecutableUsesConfig",
     "",
     ".ini",
     UserEnv,
     {},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.ini"},
    {"NowhereAtAll", "", ".ini", {"", ""}, {}, {}, ""},
    {"ExecutableExtensionIsReplaced",
     "/opt/haw/HushAndWrite.bin",
     ".ini",
     UserEnv,
     {},
     {"/opt/haw"},
     "/opt/haw/HushAndWrite.ini"},
    {"ExecutableInRootFolder", "/HushAndWrite", ".ini", UserEnv, {}, {"/"}, "/HushAndWrite.ini"},
    {"RenamedExecutableKeepsItsNameBeside",
     "/opt/x/haw-editor",
     ".ini",
     UserEnv,
     {},
     {"/opt/x"},
     "/opt/x/haw-editor.ini"},
    {"RenamedExecutableSharesTheConfigFile",
     "/usr/local/bin/haw-editor",
     ".ini",
     UserEnv,
     {},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.ini"},
    {"OtherFilesBesideDoNotCount",
     "/usr/bin/HushAndWrite",
     ".ini",
     UserEnv,
     {"/usr/bin/HushAndWrite", "/usr/bin/HushAndWrite.crash.log"},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.ini"},
    {"CrashLogPortable",
     "/opt/haw/HushAndWrite",
     ".crash.log",
     UserEnv,
     {},
     {"/opt/haw"},
     "/opt/haw/HushAndWrite.crash.log"},
    {"CrashLogInstalled",
     "/usr/bin/HushAndWrite",
     ".crash.log",
     UserEnv,
     {},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.crash.log"},
    // A read-only portable folder with a preset settings file: the log goes where it can be
    // written.
    {"CrashLogDecidedByItsOwnFile",
     "/media/stick/HushAndWrite",
     ".crash.log",
     UserEnv,
     {"/media/stick/HushAndWrite.ini"},
     {},
     "/home/u/.cfg/HushAndWrite/HushAndWrite.crash.log"},
    {"CrashLogAlreadyBeside",
     "/media/stick/HushAndWrite",
     ".crash.log",
     UserEnv,
     {"/media/stick/HushAndWrite.crash.log"},
     {},
     "/media/stick/HushAndWrite.crash.log"},
};

class UserFileLocation : public testing::TestWithParam<TLocationCase> {};

TEST_P(UserFileLocation, ChoosesThePlace) {
    const TLocationCase& C = GetParam();
    EXPECT_EQ(ChooseUserFilePath(C.Executable, C.Extension, C.Env, FakeProbe(C.Files, C.Writable)),
              C.Expected);
}

// GoogleTest accepts letters, digits and underscores in these names and needs them to be unique,
// so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, UserFileLocation, testing::ValuesIn(LocationCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The folder must match as a whole, apart from a slash at the end: "/usr/bin/" counts, while
// "/usr/bin/sub" and "/usr/binx" do not, so a test for a common beginning would be wrong.
TEST(SystemProgramFolder, RecognisesTheSystemsFoldersOnly) {
    struct TRow {
        const char* Folder;
        bool Expected;
    };
    for (const TRow& R : std::vector<TRow>{{"/usr/bin", true},
                                           {"/usr/bin/", true},
                                           {"/bin", true},
                                           {"/usr/local/bin", true},
                                           {"/usr/sbin", true},
                                           {"/usr/games", true},
                                           {"/usr", false},
                                           {"/", false},
                                           {"/usr/bin/sub", false},
                                           {"/usr/binx", false},
                                           {"/opt/haw/bin", false},
                                           {"/home/u/bin", false},
                                           {"", false}})
        EXPECT_EQ(haw::IsSystemProgramFolder(R.Folder), R.Expected) << R.Folder;
}

class UserFileSystem : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so the folder must stay above the
    // path taken from it. It is made anew for each test.
    const haw::test::TTempFolder FFolder;
    const std::string FDir = FFolder.Path().string();
};

// The real probe must refuse /usr/bin even where the process could write it (root, as in CI),
// and accept an ordinary folder of ours.
TEST_F(UserFileSystem, RealProbeRefusesSystemFoldersAndAcceptsOurs) {
    const TUserFileProbe Probe = haw::SystemUserFileProbe();
    EXPECT_FALSE(Probe.FolderWritable("/usr/bin"));
    EXPECT_TRUE(Probe.FolderWritable(FDir));
    // A missing folder is not writable, even though its parent is and it could be created.
    EXPECT_FALSE(Probe.FolderWritable(FDir + "/missing"));

    const std::string File = FDir + "/HushAndWrite.ini";
    EXPECT_FALSE(Probe.FileExists(File));
    haw::WriteFileAtomically(File, std::string_view("[Editor]\n"));
    EXPECT_TRUE(Probe.FileExists(File));
}

// A first save has to make two levels of folders, and both must be closed to other users.
TEST_F(UserFileSystem, SaveCreatesTheMissingConfigFolderPrivately) {
    const std::string Config = FDir + "/config/HushAndWrite";
    const std::string Path = Config + "/HushAndWrite.ini";
    haw::THawSettingsData D;
    D.WordWrap = false;
    D.Cipher = "chacha20-poly1305";
    const haw::THawSettings S(Path);
    EXPECT_EQ(S.Load(), haw::THawSettings::Defaults());
    // The parent is checked, so a folder made by Load at either level would be noticed.
    EXPECT_FALSE(fs::exists(FDir + "/config")) << "Load created a folder";

    S.Save(D);
    EXPECT_EQ(S.Load(), D);
    for (const std::string& Folder : {FDir + "/config", Config}) {
        struct stat Info {};
        // Stops here on failure, as the mode below would otherwise be read from a zeroed
        // structure.
        ASSERT_EQ(::stat(Folder.c_str(), &Info), 0) << Folder;
        // The mask drops the file type but keeps the set-id and sticky bits, so 0700 means that
        // none of them is set either.
        EXPECT_EQ(Info.st_mode & 07777, 0700u) << Folder;
    }
}

TEST_F(UserFileSystem, ExistingFoldersKeepTheirMode) {
    const std::string Folder = FDir + "/shared";
    fs::create_directory(Folder);
    // Set explicitly because the mode of a new folder depends on the umask. 0755 differs from the
    // 0700 of folders that Save makes, so a changed mode would show.
    fs::permissions(Folder, fs::perms(0755));
    haw::THawSettings(Folder + "/HushAndWrite.ini").Save(haw::THawSettings::Defaults());
    EXPECT_EQ(fs::status(Folder).permissions(), fs::perms(0755));
}

// The argument is the path of a file: the folders a and a/b are made, the last part is not.
TEST_F(UserFileSystem, CreateParentFoldersLeavesTheFileToTheWriter) {
    const std::string Path = FDir + "/a/b/HushAndWrite.crash.log";
    haw::CreateParentFolders(Path);
    EXPECT_TRUE(fs::is_directory(FDir + "/a/b"));
    EXPECT_FALSE(fs::exists(Path));
}

// Sets or unsets one variable for the test's lifetime.
class TEnvVar {
public:
    TEnvVar(const char* Name, const char* Value) : FName(Name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate what
        // getenv returned.
        if (const char* Old = std::getenv(Name))
            FOld = Old;
        // A null Value removes the variable, which differs from setting it to an empty text.
        if (Value != nullptr)
            ::setenv(Name, Value, 1);
        else
            ::unsetenv(Name);
    }
    // Objects for different variables can be nested freely. For the same variable the inner one
    // must end first, as block scope ensures.
    ~TEnvVar() {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }
    // A copy would restore the variable a second time, at a moment of its own.
    TEnvVar(const TEnvVar&) = delete;
    TEnvVar& operator=(const TEnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* FName;
    // Has no value when the variable was not set, so that it is unset again and not left empty.
    std::optional<std::string> FOld;
};

TEST(UserFileEnvironment, ReadsTheVariables) {
    const TEnvVar Xdg("XDG_CONFIG_HOME", "/x/cfg");
    const TEnvVar Home("HOME", "/x/home");
    const TUserFileEnvironment Env = haw::CurrentUserFileEnvironment();
    EXPECT_EQ(Env.XdgConfigHome, "/x/cfg");
    EXPECT_EQ(Env.Home, "/x/home");
}

TEST(UserFileEnvironment, MissingHomeComesFromThePasswordDatabase) {
    const TEnvVar Xdg("XDG_CONFIG_HOME", nullptr);
    // The cast gives the list one element type; a bare nullptr beside the literals would not
    // compile. Unset, empty and relative must all be treated as a missing home.
    for (const char* Value : {static_cast<const char*>(nullptr), "", "relative"}) {
        // Ends with each round, so HOME is restored before the next value is set.
        const TEnvVar Home("HOME", Value);
        const TUserFileEnvironment Env = haw::CurrentUserFileEnvironment();
        EXPECT_TRUE(Env.XdgConfigHome.empty());
        // Must stop the test when empty, because front() on an empty string is undefined.
        ASSERT_FALSE(Env.Home.empty()) << (Value ? Value : "(unset)");
        EXPECT_EQ(Env.Home.front(), '/');
    }
}

// The test binary sits in a writable build folder: both files stay beside it.
TEST(UserFileDefaults, BuildFolderCountsAsPortable) {
    const fs::path Exe = haw::ExecutablePath();
    // Works on a copy of Exe, which the crash log's path below still needs unchanged.
    EXPECT_EQ(fs::path(haw::THawSettings::DefaultPath()), fs::path(Exe).replace_extension(".ini"));
    EXPECT_EQ(fs::path(haw::DefaultCrashLogPath()),
              Exe.parent_path() / (Exe.stem().string() + ".crash.log"));
}

} // namespace
