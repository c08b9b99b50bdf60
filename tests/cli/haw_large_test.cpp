// A text of several seal pieces through every kind of input haw seal reads in its own way: a
// named file and a file on standard input (taken piece by piece), a pipe (read whole first), to
// standard output and to a file; and notes with lines longer than the pieces haw open reads.
#include "cli_support.h"
#include "support/files.h"
#include "support/test_bytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Lines far longer than the pieces haw reads: a note whose body a mail program joined into one
// line, and notes behind and before a long line of junk, each from a file (judged whole, then
// read again) and from a pipe, to standard output (held until the tag is checked, in growing
// pieces) and to a file.
TEST(HawLarge, LongLinesOpenFromEveryInputKind) {
    std::string Plain;
    for (std::uint32_t I = 0; Plain.size() < 3 * 1024 * 1024; ++I)
        Plain += std::to_string(I * 2654435761u) + (I % 5 == 0 ? "\n" : " ");
    TTempFolder Dir;
    const auto Sealed = RunShell("\"$HAW\" seal --scramble '" + Dir.Write("in", Plain) + "'");
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    const std::string& Note = Sealed.Out;
    // START banner, header, key line, body lines, END banner, each ending in CR LF.
    std::vector<std::string> Lines;
    for (std::size_t Pos = 0; Pos < Note.size();) {
        const std::size_t Break = Note.find("\r\n", Pos);
        Lines.push_back(Note.substr(Pos, Break - Pos));
        Pos = Break + 2;
    }
    ASSERT_GT(Lines.size(), 6u);
    std::string OneLine = Lines[0] + "\r\n" + Lines[1] + "\r\n" + Lines[2] + "\r\n";
    for (std::size_t I = 3; I + 1 < Lines.size(); ++I)
        OneLine += Lines[I];
    OneLine += "\r\n" + Lines.back() + "\r\n";
    const std::string Junk(3 * 1024 * 1024, 'x');

    const struct {
        const char* Name;
        std::string Text;
    } Notes[] = {
        {"one-line body", OneLine},
        {"junk line before", Junk + "\r\n" + Note},
        {"junk line after", Note + Junk},
    };
    const std::string Out = Dir.File("out");
    for (const auto& N : Notes) {
        const std::string Path = Dir.Write("note", N.Text);
        for (const std::string& Command :
             {"\"$HAW\" open '" + Path + "'", "cat '" + Path + "' | \"$HAW\" open",
              "\"$HAW\" open -o '" + Out + "' '" + Path + "' && cat '" + Out + "'",
              "cat '" + Path + "' | \"$HAW\" open -o '" + Out + "' && cat '" + Out + "'"}) {
            const auto Opened = RunShell(Command);
            ASSERT_EQ(Opened.Exit, 0) << N.Name << ": " << Command << ": " << Opened.Err;
            EXPECT_EQ(haw::test::Sha256Hex(Opened.Out), haw::test::Sha256Hex(Plain))
                << N.Name << ": " << Command;
        }
    }
    // A long line where the header belongs is judged as the whole-text reader judges it.
    const std::string Path = Dir.Write("bad", Lines[0] + "\r\n" + Junk + "\r\n" + Note);
    for (const std::string& Command :
         {"\"$HAW\" open '" + Path + "'", "cat '" + Path + "' | \"$HAW\" open"}) {
        const auto Refused = RunShell(Command);
        EXPECT_EQ(Refused.Exit, 4) << Command;
        EXPECT_TRUE(Refused.Out.empty()) << Command;
        EXPECT_NE(Refused.Err.find("Detail: expected at least 5 fields, found 1"),
                  std::string::npos)
            << Command << ": " << Refused.Err;
    }
}

} // namespace
