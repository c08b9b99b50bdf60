// A text of several seal pieces through every kind of input haw seal reads in its own way: a
// named file and a file on standard input (taken piece by piece), a pipe (read whole first), to
// standard output and to a file.
#include "cli_support.h"
#include "support/files.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

namespace {

using haw::test::RunShell;
using haw::test::TTempFolder;

TEST(HawLarge, EveryInputKindGivesTheSameNoteLayoutAndOpensToTheText) {
    std::string Plain;
    for (int I = 0; Plain.size() < 700 * 1024; ++I)
        Plain += std::to_string(I * 7919) + (I % 11 == 0 ? "\r\n" : "\t");
    TTempFolder Dir;
    const std::string In = Dir.Write("in", Plain);
    const std::string Out = Dir.File("out.haw");
    const struct {
        const char* Name;
        std::string Seal;
    } Cases[] = {
        {"named file", "\"$HAW\" seal --scramble '" + In + "'"},
        {"file on standard input", "\"$HAW\" seal --scramble < '" + In + "'"},
        {"pipe", "cat '" + In + "' | \"$HAW\" seal --scramble"},
        {"named file to a file",
         "\"$HAW\" seal --scramble -o '" + Out + "' '" + In + "' && cat '" + Out + "'"},
        {"pipe to a file",
         "cat '" + In + "' | \"$HAW\" seal --scramble -o '" + Out + "' && cat '" + Out + "'"},
    };
    std::size_t NoteSize = 0;
    for (const auto& C : Cases) {
        const auto Sealed = RunShell(C.Seal);
        ASSERT_EQ(Sealed.Exit, 0) << C.Name << ": " << Sealed.Err;
        // Fresh salt and nonce each time, but the same length and line layout.
        if (NoteSize == 0)
            NoteSize = Sealed.Out.size();
        EXPECT_EQ(Sealed.Out.size(), NoteSize) << C.Name;
        const std::string Note = Dir.Write("note", Sealed.Out);
        const auto Opened = RunShell("\"$HAW\" open '" + Note + "'");
        ASSERT_EQ(Opened.Exit, 0) << C.Name << ": " << Opened.Err;
        EXPECT_EQ(haw::test::Sha256Hex(Opened.Out), haw::test::Sha256Hex(Plain)) << C.Name;
    }
}

TEST(HawLarge, AFileThatCannotBeReadStillSaysSoBeforeAnyOutput) {
    TTempFolder Dir;
    const auto R = RunShell("\"$HAW\" seal --scramble '" + Dir.File("missing") + "'");
    EXPECT_EQ(R.Exit, 3);
    EXPECT_TRUE(R.Out.empty());
    EXPECT_NE(R.Err.find("The file could not be read: "), std::string::npos) << R.Err;
    const auto D = RunShell("\"$HAW\" seal --scramble < '" + Dir.Path().string() + "'");
    EXPECT_EQ(D.Exit, 3);
    EXPECT_TRUE(D.Out.empty());
    EXPECT_NE(D.Err.find("The input could not be read: standard input: Is a directory"),
              std::string::npos)
        << D.Err;
}

} // namespace
