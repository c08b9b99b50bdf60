// Hostile inputs: files that are not ordinary files, and notes with the most costly
// parameters the reader accepts and the first it refuses.
#include "cli_support.h"
#include "common/bytes.h"
#include "notes/envelope.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

using haw::test::RunShell;
using haw::test::RunTool;
using haw::test::TTempFolder;

TEST(HawFaults, FoldersAreRefusedWithAClearMessage) {
    for (const char* Command : {"open", "inspect"}) {
        SCOPED_TRACE(Command);
        TTempFolder Dir;
        const std::string Path = Dir.File("folder");
        ASSERT_EQ(::mkdir(Path.c_str(), 0700), 0);
        const auto R = RunTool({Command, Path}, "unused standard input");
        EXPECT_EQ(R.Exit, 3);
        EXPECT_EQ(R.Out, "");
        EXPECT_NE(R.Err.find("The file could not be read: " + Path + ": Is a directory"),
                  std::string::npos)
            << R.Err;
    }
}

// A named FIFO is read as a stream, as <(...) hands one over; a writer that goes away without
// writing ends the input, so the tool works on an empty input instead of waiting.
TEST(HawFaults, FifoWhoseWriterLeavesEndsTheInput) {
    struct TRow {
        const char* Command;
        int Exit;
        std::string_view Out, Err;
    };
    const TRow Rows[] = {
        {"open", 4, "", "haw: The header and footer lines are not present."},
        {"inspect", 4, "Size: 0 bytes\n", ""},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Command);
        TTempFolder Dir;
        const std::string Path = Dir.File("fifo");
        ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
        const auto R = RunShell(": > '" + Path + "' & \"$HAW\" " + Row.Command + " '" + Path +
                                "'; s=$?; wait; exit $s");
        EXPECT_EQ(R.Signal, 0) << "killed: it hung";
        EXPECT_EQ(R.Exit, Row.Exit) << R.Err;
        EXPECT_TRUE(R.Out.starts_with(Row.Out)) << R.Out;
        EXPECT_TRUE(R.Err.starts_with(Row.Err)) << R.Err;
    }
}

TEST(NoteFaults, HighestIterationCountOpensAndOneMoreIsRefusedBeforeDeriving) {
    const haw::Bytes Plain = {'k', 'e', 'p', 't'};
    const std::string Note =
        haw::SealNote(Plain, "correct horse", haw::MaxIterations, "aes-256-gcm");
    haw::Bytes Back;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Note, "correct horse", Back, Status, Detail)) << Detail;
    EXPECT_EQ(Back, Plain);

    // The same note claiming one iteration more: refused by the header check, so no key is
    // derived (a wrong-phrase result would mean it derived and failed the tag).
    const std::string Count = "/" + std::to_string(haw::MaxIterations) + "/";
    std::string Above = Note;
    const auto At = Above.find(Count);
    ASSERT_NE(At, std::string::npos);
    Above.replace(At, Count.size(), "/" + std::to_string(haw::MaxIterations + 1) + "/");
    haw::Bytes None;
    EXPECT_FALSE(haw::OpenNote(Above, "correct horse", None, Status, Detail));
    EXPECT_EQ(Status, haw::TNoteStatus::nsBadHeader) << Detail;
    EXPECT_TRUE(None.empty());
}

} // namespace
