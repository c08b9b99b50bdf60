// haw open with the phrase typed in another Unicode normalization form than it was sealed with:
// the note opens from a file and from a pipe, to standard output and to a file, for a text
// larger than the pieces haw holds or rewrites at a time.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/test_bytes.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using haw::test::RunShell;
using haw::test::TTempFolder;

// "Zoë ate crème brûlée", composed and decomposed.
const std::string Nfc = "Zo\u00EB ate cr\u00E8me br\u00FBl\u00E9e";
const std::string Nfd = "Zoe\u0308 ate cre\u0300me bru\u0302le\u0301e";
// "Zoé ...": more than a change of form away.
const std::string Other = "Zoe\u0301 ate cre\u0300me bru\u0302le\u0301e";

TEST(HawPhraseForms, OpensWithTheOtherFormFromEveryInputToEveryOutput) {
    std::mt19937 Gen(24);
    // Over two of the 1 MiB pieces haw rewrites, and an odd length.
    std::string Plain(std::size_t{2} * 1024 * 1024 + 12345, '\0');
    for (char& C : Plain)
        C = static_cast<char>(Gen());
    TTempFolder Dir;
    const std::string In = Dir.Write("in", Plain);
    const std::string SealedWith = Dir.Write("nfc", Nfc + "\n");
    const std::string Typed = Dir.Write("nfd", Nfd + "\n");
    const std::string Wrong = Dir.Write("other", Other + "\n");
    const std::string Out = Dir.File("out");
    const std::string Expected = haw::test::Sha256Hex(Plain);

    for (const char* Cipher : {"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"}) {
        SCOPED_TRACE(Cipher);
        const auto Sealed = RunShell("\"$HAW\" seal -q --cipher " + std::string(Cipher) +
                                     " --phrase-file '" + SealedWith + "' '" + In + "'");
        ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
        const std::string Note = Dir.Write("note", Sealed.Out);
        const std::string Open = "\"$HAW\" open --phrase-file '" + Typed + "'";
        const struct {
            const char* Name;
            std::string Command;
        } Cases[] = {
            {"file to standard output", Open + " '" + Note + "'"},
            {"pipe to standard output", "cat '" + Note + "' | " + Open},
            {"pipe to a file",
             "cat '" + Note + "' | " + Open + " -o '" + Out + "' && cat '" + Out + "'"},
            {"file to a file", Open + " -o '" + Out + "' '" + Note + "' && cat '" + Out + "'"},
        };
        for (const auto& C : Cases) {
            std::remove(Out.c_str());
            const auto R = RunShell(C.Command);
            ASSERT_EQ(R.Exit, 0) << C.Name << ": " << R.Err;
            EXPECT_EQ(R.Err, "") << C.Name;
            EXPECT_EQ(haw::test::Sha256Hex(R.Out), Expected) << C.Name;
        }

        // A phrase that differs in more than its form is still wrong, and nothing is written.
        std::remove(Out.c_str());
        const auto R = RunShell("cat '" + Note + "' | \"$HAW\" open --phrase-file '" + Wrong +
                                "' -o '" + Out + "'");
        EXPECT_EQ(R.Exit, 5) << R.Err;
        EXPECT_EQ(R.Err, "haw: " + haw::NoteStatusMessage(haw::TNoteStatus::nsWrongPhrase) + "\n");
        EXPECT_FALSE(std::filesystem::exists(Out));
        const auto ToStdout =
            RunShell("cat '" + Note + "' | \"$HAW\" open --phrase-file '" + Wrong + "'");
        EXPECT_EQ(ToStdout.Exit, 5);
        EXPECT_EQ(ToStdout.Out, "");
    }
}

} // namespace

namespace {

// A phrase in neither form (one letter composed, another decomposed) is sealed as given, and
// standard error says that only the same bytes open it: typed in either form it is wrong.
TEST(HawPhraseForms, APhraseInNeitherFormIsSealedAsGivenWithAWarning) {
    const std::string Mixed = "Zo\u00EB ate cre\u0300me br\u00FBl\u00E9e";
    TTempFolder Dir;
    const std::string In = Dir.Write("in", "the text\n");
    const std::string Given = Dir.Write("mixed", Mixed + "\n");
    const auto Sealed = RunShell("\"$HAW\" seal -q --phrase-file '" + Given + "' '" + In + "'");
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    EXPECT_TRUE(haw::test::Contains(Sealed.Err, "The phrase is in neither Unicode form"))
        << Sealed.Err;
    const std::string Note = Dir.Write("note", Sealed.Out);
    const auto Same = RunShell("\"$HAW\" open --phrase-file '" + Given + "' '" + Note + "'");
    EXPECT_EQ(Same.Exit, 0) << Same.Err;
    EXPECT_EQ(Same.Out, "the text\n");
    for (const std::string& Form : {Nfc, Nfd}) {
        const auto R = RunShell("\"$HAW\" open --phrase-file '" + Dir.Write("form", Form + "\n") +
                                "' '" + Note + "'");
        EXPECT_EQ(R.Exit, 5) << R.Err;
    }
    // A phrase in one form, or in no form at all (plain ASCII), gets no such line.
    for (const std::string& Phrase : {Nfc, Nfd, std::string("plain words only")}) {
        const auto R = RunShell("\"$HAW\" seal -q --phrase-file '" + Dir.Write("p", Phrase + "\n") +
                                "' '" + In + "'");
        EXPECT_EQ(R.Exit, 0) << R.Err;
        EXPECT_EQ(R.Err, "") << Phrase;
    }
}

} // namespace
