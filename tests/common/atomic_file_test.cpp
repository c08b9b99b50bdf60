#include "common/atomic_file.h"
#include "support/files.h"
#include "support/seams.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using haw::EHawFileError;
using haw::TFileStep;

using haw::test::TFileFaultGuard;

class FileTest : public testing::Test {
protected:
    [[nodiscard]] std::string PathOf(const std::string& Name) const { return FDir + "/" + Name; }

    static void Put(const std::string& Path, const std::string& Text) {
        haw::test::WriteWholeFile(Path, Text);
    }
    static std::string Get(const std::string& Path) { return haw::test::ReadWholeFile(Path); }
    [[nodiscard]] std::set<std::string> Entries() const {
        const std::vector<std::string> Names = FFolder.Entries();
        return {Names.begin(), Names.end()};
    }
    static mode_t ModeOf(const std::string& Path) {
        struct stat St {};
        EXPECT_EQ(::stat(Path.c_str(), &St), 0);
        return St.st_mode & 07777;
    }
    static mode_t CurrentUmask() {
        const mode_t M = ::umask(0);
        ::umask(M);
        return M;
    }

    const haw::test::TTempFolder FFolder;
    const std::string FDir = FFolder.Path().string();
};

TEST_F(FileTest, WritesNewFileWithOrdinaryCreateMode) {
    const std::string P = PathOf("new.haw");
    haw::WriteFileAtomically(P, std::string_view("\xEF\xBB\xBF"
                                                 "a"));
    EXPECT_EQ(Get(P), "\xEF\xBB\xBF"
                      "a");
    EXPECT_EQ(ModeOf(P), 0666 & ~CurrentUmask());
    EXPECT_EQ(Entries(), std::set<std::string>{"new.haw"});
}

TEST_F(FileTest, ReplacesFileKeepingItsMode) {
    for (const mode_t Mode : {0600, 0640, 0604}) {
        const std::string P = PathOf("keep.txt");
        Put(P, "old contents that are longer than the new ones");
        ASSERT_EQ(::chmod(P.c_str(), Mode), 0);
        haw::WriteFileAtomically(P, std::string_view("new"));
        EXPECT_EQ(Get(P), "new");
        EXPECT_EQ(ModeOf(P), Mode) << std::oct << Mode;
    }
    EXPECT_EQ(Entries(), std::set<std::string>{"keep.txt"});
}

TEST_F(FileTest, WritesEmptyAndLargeData) {
    const std::string P = PathOf("data.bin");
    Put(P, "something");
    haw::WriteFileAtomically(P, std::string_view());
    EXPECT_EQ(fs::file_size(P), 0u);

    haw::Bytes Big(3 * 1024 * 1024 + 7);
    for (std::size_t I = 0; I < Big.size(); ++I)
        Big[I] = static_cast<std::uint8_t>(I * 131 + (I >> 9));
    haw::WriteFileAtomically(P, Big);
    EXPECT_EQ(haw::ReadFileBytes(P, Big.size() + 1), Big);
}

TEST_F(FileTest, WritesThroughSymbolicLink) {
    const std::string Real = PathOf("real.ini");
    const std::string Link = PathOf("link.ini");
    Put(Real, "old");
    fs::create_symlink(Real, Link);
    haw::WriteFileAtomically(Link, std::string_view("new"));
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_EQ(Get(Real), "new");
}

TEST_F(FileTest, RunsStepsInOrder) {
    std::vector<TFileStep> Seen;
    const TFileFaultGuard Guard([&](TFileStep S) {
        Seen.push_back(S);
        return 0;
    });
    haw::WriteFileAtomically(PathOf("x"), std::string_view("x"));
    const std::vector<TFileStep> Expected = {TFileStep::fsCreate, TFileStep::fsCreateUnnamed,
                                             TFileStep::fsWrite, TFileStep::fsFlush,
                                             TFileStep::fsRename};
    EXPECT_EQ(Seen, Expected);
}

// A SIGKILL or power cut while the replacement has its name of a moment must not leave the
// text readable by others under that name.
TEST_F(FileTest, NameOfAMomentIsOwnerOnlyUntilItIsTheTarget) {
    const std::string P = PathOf("shared.txt");
    Put(P, "old");
    ASSERT_EQ(::chmod(P.c_str(), 0644), 0);
    std::vector<mode_t> Seen;
    {
        const TFileFaultGuard Guard([&](TFileStep S) {
            if (S == TFileStep::fsCreateUnnamed)
                return EOPNOTSUPP;
            if (S == TFileStep::fsRename)
                for (const std::string& Name : Entries())
                    if (Name.ends_with(".tmp"))
                        Seen.push_back(ModeOf(PathOf(Name)));
            return 0;
        });
        haw::WriteFileAtomically(P, std::string_view("new"));
    }
    EXPECT_EQ(Seen, std::vector<mode_t>{0600});
    EXPECT_EQ(ModeOf(P), 0644u);
    EXPECT_EQ(Get(P), "new");
    EXPECT_EQ(Entries(), std::set<std::string>{"shared.txt"});
}

struct FaultRow {
    TFileStep Step;
    int Errno;
    const char* Wording;
};

const FaultRow FaultRows[] = {
    {TFileStep::fsCreate, ENOSPC, "cannot create a temporary file in its folder {dir}: "},
    // A folder the user may not write is named as the reason.
    {TFileStep::fsCreateUnnamed, EACCES, "the folder {dir} is not writable: "},
    {TFileStep::fsWrite, ENOSPC, "cannot write: "},
    {TFileStep::fsFlush, EIO, "cannot flush to disk: "},
    {TFileStep::fsRename, EXDEV, "cannot replace the file: "},
};

TEST_F(FileTest, FailedStepLeavesPreviousFileAndNoTemporary) {
    for (const FaultRow& Row : FaultRows) {
        const std::string P = PathOf("target.txt");
        Put(P, "previous contents\n");
        ASSERT_EQ(::chmod(P.c_str(), 0640), 0);
        const TFileFaultGuard Guard([&](TFileStep S) { return S == Row.Step ? Row.Errno : 0; });
        try {
            haw::WriteFileAtomically(P, std::string_view("replacement"));
            ADD_FAILURE() << "no failure at step " << static_cast<int>(Row.Step);
        } catch (const EHawFileError& E) {
            std::string Wording = Row.Wording;
            if (const auto At = Wording.find("{dir}"); At != std::string::npos)
                Wording.replace(At, 5, FDir);
            EXPECT_EQ(E.what(), P + ": " + Wording + std::strerror(Row.Errno));
            EXPECT_EQ(E.Errno(), Row.Errno);
        }
        EXPECT_EQ(Get(P), "previous contents\n");
        EXPECT_EQ(ModeOf(P), 0640u);
        EXPECT_EQ(Entries(), std::set<std::string>{"target.txt"});
    }
}

TEST_F(FileTest, FailedStepCreatesNothing) {
    for (const FaultRow& Row : FaultRows) {
        const TFileFaultGuard Guard([&](TFileStep S) { return S == Row.Step ? Row.Errno : 0; });
        EXPECT_THROW(haw::WriteFileAtomically(PathOf("fresh"), std::string_view("x")),
                     EHawFileError);
        EXPECT_TRUE(Entries().empty());
    }
}

TEST_F(FileTest, RefusesToReplaceWhatIsNotARegularFile) {
    const std::string Dir = PathOf("folder");
    fs::create_directory(Dir);
    try {
        haw::WriteFileAtomically(Dir, std::string_view("x"));
        ADD_FAILURE() << "wrote over a folder";
    } catch (const EHawFileError& E) {
        EXPECT_EQ(E.Errno(), EISDIR);
        EXPECT_EQ(E.what(), Dir + ": " + std::strerror(EISDIR));
    }
    const std::string Fifo = PathOf("pipe");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    try {
        haw::WriteFileAtomically(Fifo, std::string_view("x"));
        ADD_FAILURE() << "wrote over a FIFO";
    } catch (const EHawFileError& E) {
        EXPECT_EQ(E.what(), Fifo + ": not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(Fifo));
    EXPECT_EQ(Entries(), (std::set<std::string>{"folder", "pipe"}));
}

TEST_F(FileTest, MissingFolderFailsAtCreate) {
    const std::string P = PathOf("no/such/folder.txt");
    try {
        haw::WriteFileAtomically(P, std::string_view("x"));
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const EHawFileError& E) {
        EXPECT_EQ(E.Errno(), ENOENT);
        // The folder that is missing is named, not only the file.
        EXPECT_EQ(E.what(), P + ": the folder " + PathOf("no/such") + " does not exist");
    }
}

TEST_F(FileTest, ReadsWholeFile) {
    const std::string P = PathOf("in.txt");
    const std::string Text("line\r\nwith \0 nul\n", 17);
    Put(P, Text);
    EXPECT_EQ(haw::ToString(haw::ReadFileBytes(P, 2ull << 30)), Text);
    Put(P, "");
    EXPECT_TRUE(haw::ReadFileBytes(P, 1).empty());
}

TEST_F(FileTest, ReadRefusesFileOfMaxBytesOrMore) {
    const std::string P = PathOf("sized");
    Put(P, std::string(100, 'z'));
    EXPECT_EQ(haw::ReadFileBytes(P, 101).size(), 100u);
    for (const std::uint64_t Max : {100ull, 99ull, 0ull}) {
        try {
            (void)haw::ReadFileBytes(P, Max);
            ADD_FAILURE() << "read a file over the limit " << Max;
        } catch (const EHawFileError& E) {
            EXPECT_EQ(E.Errno(), EFBIG);
            EXPECT_EQ(E.what(),
                      P + ": the file is too large (" + std::to_string(Max) + " bytes or more)");
        }
    }
}

TEST_F(FileTest, ReadRefusesMissingFolderFifoAndDevice) {
    const std::string Fifo = PathOf("pipe");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    fs::create_directory(PathOf("folder"));
    struct Row {
        std::string Path;
        int Errno;
        std::string Reason;
    };
    const Row Rows[] = {
        {PathOf("absent.txt"), ENOENT, std::strerror(ENOENT)},
        {PathOf("folder"), EISDIR, std::strerror(EISDIR)},
        {Fifo, EINVAL, "not a regular file"}, // must not wait for a writer
        {"/dev/null", EINVAL, "not a regular file"},
    };
    for (const Row& R : Rows) {
        try {
            (void)haw::ReadFileBytes(R.Path, 1 << 20);
            ADD_FAILURE() << "read " << R.Path;
        } catch (const EHawFileError& E) {
            EXPECT_EQ(E.Errno(), R.Errno) << R.Path;
            EXPECT_EQ(E.what(), R.Path + ": " + R.Reason);
        }
    }
}

TEST(FilePaths, ReplaceExtension) {
    const std::pair<const char*, const char*> Rows[] = {
        {"/opt/haw/HushAndWrite", "/opt/haw/HushAndWrite.ini"},
        {"/opt/haw/HushAndWrite.exe", "/opt/haw/HushAndWrite.ini"},
        {"/opt/haw.d/HushAndWrite", "/opt/haw.d/HushAndWrite.ini"},
        {"/opt/x.tar.gz", "/opt/x.tar.ini"},
        {"/home/a/.hidden", "/home/a/.hidden.ini"},
        {"/home/a/name.", "/home/a/name.ini"},
        {"bare", "bare.ini"},
        {"bare.exe", "bare.ini"},
    };
    for (const auto& [In, Out] : Rows)
        EXPECT_EQ(haw::ReplaceExtension(In, ".ini"), Out) << In;
    EXPECT_EQ(haw::ReplaceExtension("/opt/HushAndWrite.exe", ".crash.log"),
              "/opt/HushAndWrite.crash.log");
}

TEST(FilePaths, ExecutablePathNamesThisProgram) {
    const std::string P = haw::ExecutablePath();
    ASSERT_FALSE(P.empty());
    EXPECT_EQ(P.front(), '/');
    EXPECT_EQ(fs::path(P).filename(), "common_tests");
    EXPECT_TRUE(fs::equivalent(P, "/proc/self/exe"));
}

} // namespace
