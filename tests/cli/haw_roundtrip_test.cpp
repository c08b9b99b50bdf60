// The same notes as the editor's core, byte for byte, in both directions. Every derivation with
// 600000 iterations costs a noticeable fraction of a second, so each case runs only a few.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/note_vector_file.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using haw::test::RunShell;
using haw::test::RunTool;
using haw::test::TRunSpec;
using haw::test::TTempFolder;

// Every byte value, CR and LF mixes and a NUL: open must give back exactly what was sealed.
std::string AwkwardBytes() {
    std::string S = "line one\r\nline two\nthree\r\r\n";
    for (int I = 0; I < 256; ++I)
        S += static_cast<char>(I);
    return S + "end without break";
}

class HawAndCore : public ::testing::TestWithParam<const char*> {};

TEST_P(HawAndCore, HawSealedNoteOpensInTheCoreAndThroughAPipe) {
    const std::string Cipher = GetParam();
    TTempFolder Dir;
    const std::string Phrase = "correct horse battery staple";
    const std::string PhraseFile = Dir.Write("phrase", Phrase + "\n");
    const std::string NoteFile = Dir.File("note");
    // The command of the task, with the note kept on its way through the pipe.
    const auto R = RunShell("printf 'hello\\n' | \"$HAW\" seal --cipher " + Cipher +
                            " --phrase-file '" + PhraseFile + "' | tee '" + NoteFile +
                            "' | \"$HAW\" open --phrase-file '" + PhraseFile + "'");
    ASSERT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, "hello\n");
    EXPECT_EQ(R.Err, "");

    const std::string Note = haw::test::ReadWholeFile(NoteFile);
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::ReadNote(Note, Envelope, Status, Detail)) << Detail;
    EXPECT_EQ(Envelope.Cipher, Cipher);
    EXPECT_EQ(Envelope.Kdf, "pbkdf2-sha256");
    EXPECT_EQ(Envelope.Iterations, haw::test::WrittenIterations());
    EXPECT_EQ(haw::ClassifyText(Note), haw::TTextKind::tkEncrypted);
    haw::Bytes Plain;
    ASSERT_TRUE(haw::OpenNote(Note, Phrase, Plain, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), "hello\n");
}

TEST_P(HawAndCore, CoreSealedNoteOpensWithHaw) {
    const std::string Cipher = GetParam();
    TTempFolder Dir;
    const std::string Phrase = "p\xC3\xA4ss w\xC3\xB6rd \xE2\x98\x83"; // UTF-8, blanks inside
    const std::string Plain = AwkwardBytes();
    // The lowest count the reader accepts keeps this case fast; opening takes it from the note.
    const std::string Note = haw::SealNote(haw::ToBytes(Plain), Phrase, 100000, Cipher);
    const std::string NoteFile = Dir.Write("note.haw", Note);
    const auto R =
        RunTool({"open", "--phrase-file", Dir.Write("phrase", Phrase + "\r\n"), NoteFile});
    ASSERT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, Plain);
    EXPECT_EQ(R.Err, "");
}

TEST_P(HawAndCore, ScrambledNotesGoBothWaysWithoutAPhrase) {
    const std::string Cipher = GetParam();
    TTempFolder Dir;
    const std::string Plain = AwkwardBytes();
    const std::string NoteFile = Dir.File("note");
    const auto Sealed = RunTool({"seal", "--scramble", "--cipher", Cipher, "-o", NoteFile}, Plain);
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    EXPECT_EQ(Sealed.Out, "");
    const std::string Note = haw::test::ReadWholeFile(NoteFile);
    EXPECT_EQ(haw::ClassifyText(Note), haw::TTextKind::tkScrambled);
    haw::Bytes Opened;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Note, "", Opened, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Opened), Plain);

    const auto Back = RunTool({"open"}, haw::SealNote(haw::ToBytes(Plain), "", 0, Cipher));
    ASSERT_EQ(Back.Exit, 0) << Back.Err;
    EXPECT_EQ(Back.Out, Plain);

    const auto Pipe = RunShell("printf 'hello\\n' | \"$HAW\" seal --scramble --cipher " + Cipher +
                               " | \"$HAW\" open");
    EXPECT_EQ(Pipe.Exit, 0) << Pipe.Err;
    EXPECT_EQ(Pipe.Out, "hello\n");
}

INSTANTIATE_TEST_SUITE_P(Ciphers, HawAndCore,
                         ::testing::Values("aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"),
                         [](const auto& Info) {
                             std::string Name = Info.param;
                             for (char& C : Name)
                                 if (C == '-')
                                     C = '_';
                             return Name;
                         });

TEST(HawSeal, EmptyInputMakesANoteThatOpensToNothing) {
    const auto Sealed = RunTool({"seal", "--scramble"}, "");
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    const auto Opened = RunTool({"open"}, Sealed.Out);
    EXPECT_EQ(Opened.Exit, 0) << Opened.Err;
    EXPECT_EQ(Opened.Out, "");
}

TEST(HawSeal, CipherIdentifierInAnyCaseIsWrittenInLowerCase) {
    const auto Sealed = RunTool({"seal", "--scramble", "--cipher", "ChaCha20-POLY1305"}, "x");
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    EXPECT_NE(Sealed.Out.find("\r\nHAW/2/chacha20-poly1305/none/0/0\r\n"), std::string::npos);
}

} // namespace
