// What users of haw rely on: phrase sources, exit statuses, messages, inspect, notes in e-mail,
// atomic output and the size limit. Notes with a phrase use 100000 iterations to stay quick.
#include "cli/commands.h"
#include "cli/io.h"
#include "cli_support.h"
#include "common/atomic_file.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using haw::test::RunShell;
using haw::test::RunTool;
using haw::test::TRunResult;
using haw::test::TRunSpec;
using haw::test::TTempFolder;

// The constants are matched in full, double space included. This one is expected from open on
// standard error and from inspect in its report, as the Status line of the text and as the message
// key of the JSON.
const std::string MsgNotArmoured =
    "The header and footer lines are not present.  This text does not appear to be encrypted.";
const std::string MsgBadHeader = "The header line is not valid.  Unable to decrypt this text.";
// One sentence covers both causes, because a failed authentication check cannot tell a wrong key
// from changed data. The tests expect it with exit status 5.
const std::string MsgWrongPhrase = "The phrase is wrong, or the note has been altered.";

// Seals through the library rather than by running the tool, so tests of open do not depend on the
// seal command. The inspect tests expect the count 100000 in their output, so a change here has to
// be made there too.
std::string PhraseNote(std::string_view Plain, std::string_view Phrase,
                       std::string_view Cipher = "aes-256-gcm") {
    return haw::SealNote(haw::ToBytes(Plain), Phrase, 100000, Cipher);
}

// An empty phrase with zero iterations is what makes a scrambled note: inspect then reports no key
// derivation and an iteration count of 0.
std::string ScrambledNote(std::string_view Plain, std::string_view Cipher = "aes-256-gcm") {
    return haw::SealNote(haw::ToBytes(Plain), "", 0, Cipher);
}

using haw::test::Contains;
// --- Phrase sources ---

TEST(HawPhrase, FirstLineOfAFileWithoutItsLineBreak) {
    TTempFolder Dir;
    const std::string Note = Dir.Write("note", PhraseNote("from a file", "pw"));
    // CR LF, LF, CR and no break at all end the phrase the same way; later lines are ignored.
    for (const char* Content : {"pw\r\nsecond line\r\n", "pw\nx", "pw\rx", "pw"}) {
        // The note was sealed with the bare phrase "pw", so a break left on the phrase, or text
        // from the second line, would give another key and exit status 5.
        const auto R = RunTool({"open", "--phrase-file", Dir.Write("phrase", Content), Note});
        EXPECT_EQ(R.Exit, 0) << R.Err;
        EXPECT_EQ(R.Out, "from a file");
    }
}

TEST(HawPhrase, FromADescriptorReadsOnlyTheFirstLine) {
    TTempFolder Dir;
    TRunSpec Def;
    // The note takes standard input and the phrase takes descriptor 3, so neither can be mistaken
    // for the other. Here the result goes to a file instead of standard output.
    Def.Args = {"open", "--phrase-fd", "3", "-o", Dir.File("out")};
    Def.Stdin = PhraseNote("from a descriptor", "pw");
    // Opening with "pw" shows that the phrase ends at the line feed, although more bytes are
    // already waiting in the same pipe.
    Def.PipeFds = {{3, "pw\nwhatever follows stays in the pipe"}};
    const auto R = RunTool(Def);
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(haw::test::ReadWholeFile(Dir.File("out")), "from a descriptor");

    // Descriptor 0 carries the phrase while the note comes from a file.
    Def.Args = {"open", "--phrase-fd", "0", Dir.Write("note", PhraseNote("fd 0", "pw0"))};
    Def.Stdin = "pw0\n";
    // Def is reused from the first run, so the pipe on descriptor 3 has to be dropped, or the
    // second run would be given a phrase source it does not name.
    Def.PipeFds.clear();
    const auto Zero = RunTool(Def);
    EXPECT_EQ(Zero.Exit, 0) << Zero.Err;
    EXPECT_EQ(Zero.Out, "fd 0");
}

TEST(HawPhrase, ProcessSubstitutionPipeWorksAsPhraseFileAndInput) {
    TTempFolder Dir;
    const std::string Note = Dir.Write("note", PhraseNote("via <(...)", "pw"));
    // /dev/fd/N of a pipe, as bash's <(...) hands it over; sh has no <(...), so redirect by hand.
    const auto R = RunShell("printf 'pw\\n' | \"$HAW\" open --phrase-file /dev/fd/0 /dev/fd/3 "
                            "3<'" +
                            Note + "'");
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, "via <(...)");
    // The roles are swapped here: the note arrives through the pipe on standard input, named as
    // /dev/stdin, and a here-document on descriptor 3 supplies the phrase.
    const auto Piped = RunShell("cat '" + Note +
                                "' | \"$HAW\" open --phrase-file /dev/fd/3 "
                                "/dev/stdin 3<<EOF\npw\nEOF\n");
    EXPECT_EQ(Piped.Exit, 0) << Piped.Err;
    EXPECT_EQ(Piped.Out, "via <(...)");
}

TEST(HawPhrase, SealRefusesPhrasesTheEditorCouldNotTake) {
    TTempFolder Dir;
    // The rows are an empty line, a phrase one character over the limit of 1024, and a lone byte
    // E9, which is an e with an acute accent in Latin-1 but only the start of a longer sequence in
    // UTF-8.
    struct Row {
        std::string Phrase;
        const char* Message;
    } Rows[] = {
        {"", "A phrase is required, or use --scramble to seal without a phrase."},
        {std::string(1025, 'a'), "The phrase is longer than 1024 characters"},
        {"caf\xE9", "The phrase is not valid UTF-8 text."},
    };
    for (const Row& R : Rows) {
        // The line feed added here means that the empty phrase is a file with one empty line, not
        // an empty file. The "x" is the text to seal and must not show up in any form on standard
        // output.
        const auto Run = RunTool({"seal", "--phrase-file", Dir.Write("p", R.Phrase + "\n")}, "x");
        EXPECT_EQ(Run.Exit, 1) << R.Message;
        EXPECT_TRUE(Contains(Run.Err, R.Message)) << Run.Err;
        EXPECT_EQ(Run.Out, "");
    }
    // A line too long to read as a phrase is the same fault, with the same status, whether it
    // comes from a file, a descriptor, for sealing or for opening.
    const std::string Line(4097, 'a');
    const std::string NotePath = Dir.Write("n.haw", PhraseNote("x", "pw"));
    // A UTF-8 character takes at most four bytes, so 1024 of them fit in 4096 bytes, and a line of
    // 4097 is too long whatever it holds. The file holds the line without a break and the pipe
    // holds it with one, so both endings are covered.
    for (const auto& Args : std::vector<std::vector<std::string>>{
             {"seal", "--phrase-file", Dir.Write("p", Line)},
             {"seal", "--phrase-fd", "3"},
             {"open", "--phrase-file", Dir.Write("p", Line), NotePath},
             {"open", "--phrase-fd", "3", NotePath}}) {
        haw::test::TRunSpec Def;
        Def.Args = Args;
        Def.Stdin = "x";
        // Each run gets the pipe, also those that name a phrase file. The "x" on standard input is
        // the text for the two seal rows, while the open rows name their note as a file.
        Def.PipeFds = {{3, Line + "\n"}};
        const auto Long = haw::test::RunTool(Def);
        EXPECT_EQ(Long.Exit, 1) << Args[0] << ' ' << Args[1];
        EXPECT_TRUE(Contains(Long.Err, "The phrase is longer than 1024 characters")) << Long.Err;
        EXPECT_EQ(Long.Out, "");
    }
}

TEST(HawPhrase, PhraseOfExactly1024CharactersIsAccepted) {
    // 1024 two-byte characters: the limit counts characters as the editor does, not bytes.
    std::string Phrase;
    // Each round adds one e with an acute accent, two bytes in UTF-8, which makes 2048 bytes in
    // all. A limit that counted bytes would refuse this phrase.
    for (int I = 0; I < 1024; ++I)
        Phrase += "\xC3\xA9";
    TTempFolder Dir;
    const auto R = RunTool({"seal", "--phrase-file", Dir.Write("p", Phrase)}, "x");
    EXPECT_EQ(R.Exit, 0) << R.Err;
    // The exit status alone would not show that anything useful was written, so the output is also
    // classified as an encrypted note.
    EXPECT_EQ(haw::ClassifyText(R.Out), haw::TTextKind::tkEncrypted);
}

// --- Exit statuses and messages ---

struct TExitRow {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* Name;
    std::vector<std::string> Args;
    std::string Stdin;
    // In this table 2 stands for a command that cannot be carried out as given, 3 for a file that
    // cannot be read or written, and 4 for input that is not a readable note. Status 1 for a
    // refused phrase and 5 for a failed check are tested outside the table.
    int Exit;
    std::string Message; // part of standard error
};

// The table's cases run in a suite named Table/HawExit. The plain tests below that also use the
// name HawExit therefore form a suite of their own, which matters because GoogleTest allows only
// one fixture class in a suite.
class HawExit : public ::testing::TestWithParam<TExitRow> {};

TEST_P(HawExit, StatusAndMessageAndNothingOnStandardOutput) {
    const TExitRow& Row = GetParam();
    const auto R = RunTool(Row.Args, Row.Stdin);
    EXPECT_EQ(R.Exit, Row.Exit) << R.Err;
    EXPECT_TRUE(Contains(R.Err, Row.Message)) << "standard error: " << R.Err;
    // A failed command must leave standard output empty, so that a script which redirects or pipes
    // it does not take part of a result for the whole.
    EXPECT_EQ(R.Out, "");
    EXPECT_TRUE(R.Err.starts_with("haw: ")) << R.Err;
}

// Some rows depend on how the tool is started: descriptor 9 must be closed in it, and it must have
// no terminal to ask on. The bad_header and newer_version rows use frame lines with different
// numbers of stars and spaces; both must be recognised as notes, or the result would be the
// message for plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, HawExit,
    ::testing::Values(
        TExitRow{"no_command", {}, "", 2, "no command given"},
        TExitRow{"unknown_command", {"frob"}, "", 2, "Try 'haw --help'."},
        TExitRow{"unknown_option", {"seal", "--frob"}, "", 2, "Try 'haw seal --help'."},
        TExitRow{"phrase_on_scramble",
                 {"seal", "--scramble", "--phrase-fd", "3"},
                 "",
                 2,
                 "takes no phrase source"},
        TExitRow{"unknown_cipher",
                 {"seal", "--scramble", "--cipher", "rot13"},
                 "x",
                 2,
                 "The text could not be encrypted: Unknown cipher: rot13"},
        TExitRow{"phrase_fd_closed",
                 {"seal", "--phrase-fd", "9"},
                 "x",
                 2,
                 "--phrase-fd 9: the descriptor is not open"},
        TExitRow{"no_terminal_for_phrase",
                 {"seal"},
                 "x",
                 2,
                 "there is no terminal to ask for the phrase"},
        TExitRow{"missing_input",
                 {"open", "/nonexistent/note.haw"},
                 "",
                 3,
                 "The file could not be read: /nonexistent/note.haw: No such file or directory"},
        TExitRow{"input_is_folder",
                 {"seal", "--scramble", "/"},
                 "",
                 3,
                 "The file could not be read: /: Is a directory"},
        TExitRow{"missing_phrase_file",
                 {"seal", "--phrase-file", "/nonexistent/p"},
                 "x",
                 3,
                 "The phrase could not be read: /nonexistent/p: No such file or directory"},
        TExitRow{"output_folder_missing",
                 {"seal", "--scramble", "-o", "/nonexistent/dir/out.haw"},
                 "x",
                 3,
                 "The file could not be saved: /nonexistent/dir/out.haw"},
        TExitRow{
            "plain_text", {"open"}, "Dear diary,\ntoday nothing happened.\n", 4, MsgNotArmoured},
        TExitRow{"empty_input", {"open"}, "", 4, MsgNotArmoured},
        TExitRow{"bad_header",
                 {"open"},
                 "********************** START  HUSH-AND-WRITE ****\nHAW/2/x\n\n\n"
                 "**********************  END   HUSH-AND-WRITE ****\n",
                 4,
                 MsgBadHeader},
        TExitRow{"newer_version",
                 {"open"},
                 "***** START HUSH-AND-WRITE *****\nHAW/3/aes-256-gcm/a/b/c\nsalt= nonce=\nQQ==\n"
                 "***** END HUSH-AND-WRITE *****\n",
                 4,
                 "This note was written by a newer version of Hush-And-Write.  Upgrade to read "
                 "it."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HawExit, WrongPhraseAndAlteredNoteAreFive) {
    TTempFolder Dir;
    const std::string Note = PhraseNote("secret", "right");
    const auto Wrong = RunTool({"open", "--phrase-file", Dir.Write("p", "wrong\n")}, Note);
    EXPECT_EQ(Wrong.Exit, 5);
    EXPECT_EQ(Wrong.Err, "haw: " + MsgWrongPhrase + "\n");
    EXPECT_EQ(Wrong.Out, "");

    // One body character changed in a scrambled note: no phrase involved at all.
    std::string Altered = ScrambledNote("some longer text to have a body line of some size");
    // The line with the salt and nonce is the last one before the body, so the position just after
    // its CR LF is the first body character.
    const auto Body = Altered.find("\r\n", Altered.find("nonce=")) + 2;
    // Swapping in A, or B where an A already stands, always changes the character and keeps the
    // body valid base64. The note still decodes and fails only at the authentication check, which
    // gives 5; a character outside the alphabet would give 4 instead.
    Altered[Body + 5] = Altered[Body + 5] == 'A' ? 'B' : 'A';
    const auto R = RunTool({"open"}, Altered);
    EXPECT_EQ(R.Exit, 5);
    EXPECT_EQ(R.Err, "haw: " + MsgWrongPhrase + "\n");
}

TEST(HawExit, ScrambledNoteNeedsNoPhraseSourceAndIgnoresOne) {
    TTempFolder Dir;
    const std::string Note = ScrambledNote("no phrase");
    // No terminal and no phrase source: it must not even try to ask.
    const auto Plain = RunTool({"open"}, Note);
    EXPECT_EQ(Plain.Exit, 0) << Plain.Err;
    EXPECT_EQ(Plain.Out, "no phrase");
    // The path does not exist, so any attempt to read it would end with status 3. Success shows
    // that the source was never opened.
    const auto Given = RunTool({"open", "--phrase-file", "/nonexistent/p"}, Note);
    EXPECT_EQ(Given.Exit, 0) << Given.Err;
    EXPECT_EQ(Given.Out, "no phrase");
}

TEST(HawExit, UnreadableNoteIsReportedBeforeAnyPhraseIsRead) {
    // The phrase file does not exist: a damaged note must be reported as such (4), not as an
    // input/output error (3) about the phrase.
    std::string Note = PhraseNote("x", "pw");
    // Puts a line that is not base64 in front of the first body line and leaves the header lines
    // as they were, so the fault lies in the body alone.
    Note.insert(Note.find("\r\n", Note.find("nonce=")) + 2, "!!!!\r\n");
    const auto R = RunTool({"open", "--phrase-file", "/nonexistent/p"}, Note);
    EXPECT_EQ(R.Exit, 4);
    EXPECT_EQ(R.Err, "haw: The note is damaged and could not be read.\n"
                     "haw: Detail: body is not valid base64\n");
}

// A note whose phrase is not typed is read once; a fault found only at its end is still named
// before a phrase source or an output that fails, as when the note was judged first.
TEST(HawExit, ANoteReadOnceIsJudgedBeforeItsPhraseAndOutput) {
    TTempFolder Dir;
    const std::string Phrase = Dir.Write("p", "pw\n");
    // Takes the note by value, so the caller's copy stays good. The search starts three characters
    // from the end to pass over the final CR LF: in "QQ==", CR LF, "END", CR LF, 11 characters, it
    // starts at 8, skips the break at 9, finds the one at 4 and changes the character at 3.
    const auto Spoiled = [](std::string Note) {
        Note[Note.rfind("\r\n", Note.size() - 3) - 1] = '!'; // the last body line
        return Note;
    };
    const std::string Good = PhraseNote("some text", "pw");
    const std::string Damaged = Spoiled(Good);
    const std::string DamagedScrambled = Spoiled(ScrambledNote("some text"));
    // The folder "missing" is never created, so saving there has to fail.
    const std::string NoFolder = Dir.File("missing/out");
    const std::string MsgDamaged = "haw: The note is damaged and could not be read.\n"
                                   "haw: Detail: body is not valid base64\n";
    // The last two rows show that a missing phrase file and a missing folder each give 3 when the
    // note is good. Only with that known does the 4 in the first three rows prove that the fault
    // in the note is reported ahead of them.
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::string Note;
        int Exit;
        std::string Err; // the start of standard error
    } Rows[] = {
        {"damaged, no phrase file",
         {"open", "--phrase-file", "/nonexistent/p"},
         Damaged,
         4,
         MsgDamaged},
        {"damaged, no folder for the output",
         {"open", "--phrase-file", Phrase, "-o", NoFolder},
         Damaged,
         4,
         MsgDamaged},
        {"damaged scrambled, no folder for the output",
         {"open", "-o", NoFolder},
         DamagedScrambled,
         4,
         MsgDamaged},
        {"good, no phrase file",
         {"open", "--phrase-file", "/nonexistent/p"},
         Good,
         3,
         "haw: The phrase could not be read: /nonexistent/p: No such file or directory"},
        {"good, no folder for the output",
         {"open", "--phrase-file", Phrase, "-o", NoFolder},
         Good,
         3,
         "haw: The file could not be saved: " + NoFolder},
    };
    for (const auto& Row : Rows) {
        const auto R = RunTool(Row.Args, Row.Note);
        EXPECT_EQ(R.Exit, Row.Exit) << Row.Name << ": " << R.Err;
        // Only the start is compared, because the rows with a good note leave out what follows the
        // path of the output.
        EXPECT_TRUE(R.Err.starts_with(Row.Err)) << Row.Name << ": " << R.Err;
        EXPECT_EQ(R.Out, "") << Row.Name;
    }
}

// --- Notes inside e-mail, files saved by the editor ---

TEST(HawOpen, FindsTheNoteInAQuotedEmail) {
    const std::string Note = ScrambledNote("Meet at six.\nBring the map.\n");
    std::string Quoted;
    std::string DoubleQuoted;
    std::size_t Pos = 0;
    std::string_view Line;
    // NextLine moves Pos forward and sets Line to the next line without its break, so each copy
    // gets line endings of its own: LF for the single quote and CR LF for the double one.
    while (haw::NextLine(Note, Pos, Line)) {
        Quoted += "> " + std::string(Line) + "\n";
        DoubleQuoted += ">> " + std::string(Line) + "\r\n";
    }
    // The first mail holds the note unquoted, with its own CR LF breaks amid LF text. The others
    // hold it one and two quotes deep, with more quoted text around it that must not be taken for
    // part of the note.
    const std::string Mails[] = {
        "Hi Bob,\n\nhere is the note:\n\n" + Note + "\nCheers,\nAlice\n",
        "On Tue, Alice wrote:\n> Hi Bob,\n>\n" + Quoted + ">\n> Cheers, Alice\n\nGot it.\n",
        "Bob wrote:\r\n> Alice wrote:\r\n" + DoubleQuoted + "\r\n-- \r\nCarol\r\n",
    };
    for (const std::string& Mail : Mails) {
        const auto R = RunTool({"open"}, Mail);
        EXPECT_EQ(R.Exit, 0) << R.Err << "\n" << Mail;
        EXPECT_EQ(R.Out, "Meet at six.\nBring the map.\n");
        // Text around the note is normal in mail, so it must not cause a warning.
        EXPECT_EQ(R.Err, "");
    }
}

TEST(HawOpen, NoteSavedByTheEditorWithAByteOrderMarkOpens) {
    // The three bytes in front are the byte order mark in UTF-8. They stand directly before the
    // first star of the header line, which must still be recognised.
    const auto R = RunTool({"open"}, "\xEF\xBB\xBF" + ScrambledNote("saved by the editor"));
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, "saved by the editor");
}

// --- inspect and ciphers ---

TEST(HawInspect, DescribesNotesAsTheTextPropertiesDo) {
    struct Row {
        const char* Name;
        std::string Text;
        int Exit;
        std::string Expected;
    };
    const std::string Gcm = PhraseNote("abc", "pw");
    const std::string Cbc = ScrambledNote("abc", "aes-256-cbc-hmac");
    // Cuts the note after the salt and nonce line, adds a body line of characters outside base64,
    // and appends the rest. The expected size is that of this whole text, six bytes more than the
    // sound note.
    const std::string Damaged = Cbc.substr(0, Cbc.find("\r\n", Cbc.find("nonce=")) + 2) +
                                "@@@@\r\n" + Cbc.substr(Cbc.find("\r\n", Cbc.find("nonce=")) + 2);
    // The scrambled note shows its decrypted size of 3 bytes because it can be opened without a
    // phrase, while the phrase note can only say unknown. The second note uses another cipher than
    // the first, so the Format line is checked for two of them.
    const Row Rows[] = {
        {"phrase note", Gcm, 0,
         "Size: " + std::to_string(Gcm.size()) +
             " bytes\nDecrypted size: unknown (needs the phrase)\nEncrypted: Yes\n"
             "Format: HAW/2, AES-256-GCM (recommended), authenticated\n"
             "Key derivation: PBKDF2-HMAC-SHA256, 100000 iterations, 256-bit key\n"},
        {"scrambled note", Cbc, 0,
         "Size: " + std::to_string(Cbc.size()) +
             " bytes\nDecrypted size: 3 bytes\nEncrypted: Yes\n"
             "Format: HAW/2, AES-256-CBC + HMAC-SHA256, scrambled\n"
             "Key derivation: none (no passphrase; anyone with the program can read it)\n"},
        {"plain text", "a", 4,
         "Size: 1 bytes\nDecrypted size: n/a\nEncrypted: No\nFormat: plain text\n"
         "Key derivation: n/a\nStatus: " +
             MsgNotArmoured + "\n"},
        {"damaged", Damaged, 4,
         "Size: " + std::to_string(Damaged.size()) +
             " bytes\nDecrypted size: unknown\nEncrypted: Yes, but the note cannot be read\n"
             "Format: a note that cannot be read\n"
             "Key derivation: n/a\nStatus: The note is damaged and could not be read.\n"
             "Detail: body is not valid base64\n"},
    };
    for (const Row& R : Rows) {
        const auto Run = RunTool({"inspect"}, R.Text);
        EXPECT_EQ(Run.Exit, R.Exit) << R.Name << ": " << Run.Err;
        // Unlike open, inspect puts the fault in its report on standard output, so standard error
        // stays empty even when the status is 4.
        EXPECT_EQ(Run.Err, "") << R.Name;
        EXPECT_EQ(Run.Out, R.Expected) << R.Name;
    }
}

TEST(HawInspect, SaysWhereANoteInsideMailWasFound) {
    const std::string Note = ScrambledNote("abc");
    std::string Mail = "Alice wrote:\n";
    std::size_t Pos = 0;
    std::string_view Line;
    while (haw::NextLine(Note, Pos, Line))
        Mail += "> " + std::string(Line) + "\n";
    const auto Run = RunTool({"inspect"}, Mail);
    EXPECT_EQ(Run.Exit, 0) << Run.Err;
    // The size is that of the whole input, quote marks and surrounding text included, not of the
    // note inside it.
    EXPECT_TRUE(Contains(Run.Out, "Size: " + std::to_string(Mail.size()) + " bytes\n"));
    EXPECT_TRUE(Contains(Run.Out, "Encrypted: Yes\n"));
    EXPECT_TRUE(Contains(Run.Out, "Note found: lines 2 to 6, quoted 1 deep\n")) << Run.Out;
}

// The same facts as the text, as one JSON object a script can read; a hostile note's bytes come
// out escaped, never raw.
TEST(HawInspect, JsonCarriesTheSameFactsEscaped) {
    const std::string Gcm = PhraseNote("abc", "pw");
    std::string Mail = "Alice wrote:\n";
    std::size_t Pos = 0;
    std::string_view Line;
    const std::string Scrambled = ScrambledNote("abc", "chacha20-poly1305");
    // The quote marks are separated by a space here, while the mail test for open writes them
    // together; both forms must count as two deep.
    while (haw::NextLine(Scrambled, Pos, Line))
        Mail += "> > " + std::string(Line) + "\n";
    std::string Hostile = Gcm;
    // The 11 is the length of "aes-256-gcm". In its place go an escape sequence that sets a
    // terminal's title, a byte FF, which is never valid in UTF-8, and the control character 7F.
    Hostile.replace(Hostile.find("aes-256-gcm"), 11, "x\x1b]0;PWNED\x07\xff\x7f");
    struct Row {
        const char* Name;
        std::string Text;
        int Exit;
        nlohmann::json Expected; // the keys to compare
    };
    // Keys a row does not name are not compared, so new ones can be added to the output without
    // changing the table. In the hostile row the byte FF is expected back as the replacement
    // character U+FFFD, and the other control characters are expected unchanged once the JSON has
    // been parsed.
    const Row Rows[] = {
        {"phrase note",
         Gcm,
         0,
         {{"size", Gcm.size()},
          {"encrypted", true},
          {"kind", "phrase"},
          {"status", "ok"},
          {"format_version", 2},
          {"cipher", "aes-256-gcm"},
          {"kdf", "pbkdf2-sha256"},
          {"iterations", 100000},
          {"key_bits", 256},
          {"decrypted_size", nullptr}}},
        {"scrambled note quoted twice in mail",
         Mail,
         0,
         {{"size", Mail.size()},
          {"kind", "scrambled"},
          {"cipher", "chacha20-poly1305"},
          {"cipher_name", "ChaCha20-Poly1305"},
          {"kdf", "none"},
          {"iterations", 0},
          {"first_line", 2},
          {"last_line", 6},
          {"quote_depth", 2},
          {"surrounded", true}}},
        {"plain text",
         "a",
         4,
         {{"size", 1},
          {"encrypted", false},
          {"kind", "plain-text"},
          {"status", "not-armoured"},
          {"message", MsgNotArmoured}}},
        {"hostile header",
         Hostile,
         4,
         {{"kind", "unreadable-note"},
          {"encrypted", true},
          {"status", "newer-version"},
          {"detail", "unknown cipher: x\x1b]0;PWNED\x07\ufffd\x7f"}}},
    };
    for (const Row& R : Rows) {
        const auto Run = RunTool({"inspect", "--json"}, R.Text);
        EXPECT_EQ(Run.Exit, R.Exit) << R.Name << ": " << Run.Err;
        ASSERT_TRUE(Run.Out.ends_with("}\n")) << R.Name << ": " << Run.Out;
        // The first line feed must be the last byte, so the object is on one line and a script can
        // read it as one record.
        EXPECT_EQ(Run.Out.find('\n'), Run.Out.size() - 1) << R.Name;
        // Whether char is signed or not, a byte of 80 or above fails one of the two bounds: as a
        // negative number it is below 0x20, otherwise it is above 0x7e.
        for (const char C : Run.Out.substr(0, Run.Out.size() - 1))
            ASSERT_TRUE(C >= 0x20 && C < 0x7f) << R.Name << ": raw byte " << int(C);
        const nlohmann::json Got = nlohmann::json::parse(Run.Out);
        // A key that is absent comes back as the string "missing", so it fails the comparison with
        // a readable message. It also keeps an absent decrypted_size apart from one that is
        // present and null.
        for (const auto& [Key, Value] : R.Expected.items())
            EXPECT_EQ(Got.value(Key, nlohmann::json("missing")), Value) << R.Name << ": " << Key;
    }
}

TEST(HawCiphers, ListsTheCatalogueInOrder) {
    // The output is compared whole, so the order and the column are fixed too: the longest
    // identifier has 17 characters, and two spaces after it put each name at column 20.
    const auto R = RunTool({"ciphers"});
    EXPECT_EQ(R.Exit, 0);
    EXPECT_EQ(R.Out, "aes-256-gcm        AES-256-GCM (recommended)\n"
                     "aes-256-cbc-hmac   AES-256-CBC + HMAC-SHA256\n"
                     "chacha20-poly1305  ChaCha20-Poly1305\n");
}

TEST(HawHelp, HelpAndVersionGoToStandardOutput) {
    for (const std::vector<std::string>& Args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"seal", "--help"},
                                               {"help", "open"},
                                               {"inspect", "-h"},
                                               {"ciphers", "--help"}}) {
        // The help option after a command, its short form, the help command and the bare option
        // must all succeed. Only the first words are compared, so the help text itself can change
        // freely.
        const auto R = RunTool(Args);
        EXPECT_EQ(R.Exit, 0);
        EXPECT_TRUE(R.Out.starts_with("Usage: haw")) << R.Out;
        EXPECT_EQ(R.Err, "");
    }
    const auto V = RunTool({"--version"});
    EXPECT_EQ(V.Exit, 0);
    // The version is joined to the text by the compiler, so HAW_PROJECT_VERSION has to be defined
    // as a quoted string.
    EXPECT_EQ(V.Out, "haw (Hush-And-Write) " HAW_PROJECT_VERSION "\n");
}

// --- Output and input files ---

TEST(HawOutput, ReplacesTheFileAndLeavesNoTemporaryFiles) {
    TTempFolder Dir;
    const std::string Out = Dir.Write("out.haw", "old content");
    const auto R = RunTool({"seal", "--scramble", "-o", Out}, "new");
    ASSERT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, "");
    // A temporary file left beside the target would show up as a second entry.
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"out.haw"});
    const auto Back = RunTool({"open", Out});
    EXPECT_EQ(Back.Out, "new");
}

TEST(HawOutput, FailedCommandLeavesAnExistingFileAlone) {
    TTempFolder Dir;
    const std::string Out = Dir.Write("out.txt", "keep me");
    const auto R = RunTool({"open", "-o", Out}, "not a note");
    EXPECT_EQ(R.Exit, 4);
    // The input is refused as plain text, and by then the output file must not have been emptied
    // or replaced.
    EXPECT_EQ(haw::test::ReadWholeFile(Out), "keep me");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(HawOutput, FailureAtEachStepOfTheWriteKeepsTheOldFile) {
    TTempFolder Dir;
    const std::string In = Dir.Write("in.txt", "fresh text");
    const std::string Out = Dir.Write("out.haw", "old content");
    // A failure at the rename is the latest one, when the new content has already been written in
    // full; the temporary file must be gone after that one as well.
    for (const auto Step : {haw::TFileStep::fsCreate, haw::TFileStep::fsWrite,
                            haw::TFileStep::fsFlush, haw::TFileStep::fsRename}) {
        int Exit = 0;
        std::string Err;
        {
            // The fault is set inside this process, which is why the test calls RunHaw directly
            // instead of starting the tool. The guard lives only to the end of the inner block, so
            // the checks after it work on files without the fault.
            const haw::test::TFileFaultGuard Fault(
                [Step](haw::TFileStep Now) { return Now == Step ? ENOSPC : 0; });
            testing::internal::CaptureStderr();
            Exit = haw::cli::RunHaw({"seal", "--scramble", "-o", Out, In});
            Err = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(Exit, 3) << static_cast<int>(Step);
        // The message must name the file the user asked for, not a temporary one, and go on with
        // the system's reason for the error ENOSPC.
        EXPECT_TRUE(Contains(Err, "haw: The file could not be saved: " + Out + ": ")) << Err;
        EXPECT_TRUE(Contains(Err, "No space left on device")) << Err;
        EXPECT_EQ(haw::test::ReadWholeFile(Out), "old content");
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"in.txt", "out.haw"}));
    }
    // Without a fault the same call goes through.
    EXPECT_EQ(haw::cli::RunHaw({"seal", "--scramble", "-o", Out, In}), 0);
    EXPECT_TRUE(haw::test::ReadWholeFile(Out).starts_with("*****"));
}

TEST(HawInput, TwoGibibytesOrMoreAreRefusedWithoutReadingThem) {
    TTempFolder Dir;
    const std::string Big = Dir.File("big");
    { std::ofstream Create(Big); }
    // Extending the file with truncate gives it the size without writing the data, so the test
    // stays quick. The size is exactly MaxInputBytes, which shows that the limit itself is already
    // refused.
    ASSERT_EQ(::truncate(Big.c_str(), static_cast<off_t>(haw::MaxInputBytes)), 0);
    // These strings go into a shell command, so "seal --scramble" is split into a command and its
    // option there.
    for (const char* Command : {"seal --scramble", "open", "inspect"}) {
        const auto Named = RunShell(std::string("\"$HAW\" ") + Command + " '" + Big + "'");
        EXPECT_EQ(Named.Exit, 3) << Command;
        EXPECT_TRUE(Contains(Named.Err, "too large")) << Named.Err;
        EXPECT_EQ(Named.Out, "");
        // Through a redirection the tool has no path to name, so the message must speak of
        // standard input while giving the same reason and status.
        const auto Redirected = RunShell(std::string("\"$HAW\" ") + Command + " < '" + Big + "'");
        EXPECT_EQ(Redirected.Exit, 3) << Command;
        EXPECT_TRUE(Contains(Redirected.Err, "The input could not be read: standard input: "))
            << Redirected.Err;
        EXPECT_TRUE(Contains(Redirected.Err, "too large")) << Redirected.Err;
    }
    // One byte less is not refused for its size (reading 2 GiB here would be slow, so the
    // descriptor reader's limit is checked on a small scale instead).
    int P[2];
    // With a limit of 5, five bytes are refused and four are accepted, so the limit is the first
    // size that is too large. The few bytes fit in the pipe's buffer, and the writing end is
    // closed before the read so that the reader meets the end of the input.
    ASSERT_EQ(::pipe(P), 0);
    ASSERT_EQ(::write(P[1], "12345", 5), 5);
    ::close(P[1]);
    EXPECT_THROW((void)haw::cli::ReadDescriptor(P[0], "pipe", 5), haw::EHawFileError);
    ::close(P[0]);
    ASSERT_EQ(::pipe(P), 0);
    ASSERT_EQ(::write(P[1], "1234", 4), 4);
    ::close(P[1]);
    EXPECT_EQ(haw::test::AsString(haw::cli::ReadDescriptor(P[0], "pipe", 5)), "1234");
    ::close(P[0]);
}

TEST(HawInput, LargePipedInputArrivesWhole) {
    // Larger than the first read buffer, so the buffer grows several times on the way.
    std::string Plain;
    // Builds a little over 3 MiB of counting numbers, starting "0", CR LF, "1 2 3 4 5 6 7", CR LF.
    // As the numbers keep rising, a block that is lost, repeated or moved changes the result, and
    // the mixed breaks show whether line endings survive.
    for (int I = 0; Plain.size() < 3 * 1024 * 1024; ++I)
        Plain += std::to_string(I) + (I % 7 == 0 ? "\r\n" : " ");
    TTempFolder Dir;
    const std::string In = Dir.Write("in", Plain);
    // The shell returns the status of the last command, here open. A seal that failed or stopped
    // early still shows, because open would then get no complete note.
    const auto R = RunShell("cat '" + In + "' | \"$HAW\" seal --scramble | \"$HAW\" open");
    ASSERT_EQ(R.Exit, 0) << R.Err;
    // Comparing digests keeps a failure message short where the texts themselves would print
    // megabytes.
    EXPECT_EQ(haw::test::Sha256Hex(R.Out), haw::test::Sha256Hex(Plain));
}

// --- Hardening ---

TEST(HawHardening, RunningToolHasNoCoreFiles) {
    // The call itself is tested in common_tests; here, that haw makes it at start-up. A running
    // haw waits on a pipe for its input while its limits are read, as soon as it is haw (and not
    // yet the shell that starts it) and its limit is down, or after 10 s of waiting for that.
    const auto R = RunShell(
        "d=$(mktemp -d); mkfifo \"$d/in\"; exec 3<>\"$d/in\"; ulimit -S -c unlimited 2>/dev/null; "
        "\"$HAW\" open <&3 & pid=$!; i=0; "
        "while [ $i -lt 200 ]; do "
        "  case \"$(readlink /proc/$pid/exe)\" in */haw) "
        "    grep -Eq 'Max core file size +0 +0' /proc/$pid/limits && break ;; esac; "
        "  sleep 0.05; i=$((i + 1)); "
        "done; "
        "grep 'Max core file size' /proc/$pid/limits; kill $pid; wait $pid; rm -rf \"$d\"");
    // The two zeros are the soft and the hard limit. The script first tries to raise the soft
    // limit, so that a zero there is not simply inherited. It opens the FIFO for reading and
    // writing, which neither blocks nor lets the input end, so haw keeps running. The script's
    // last command is a clean-up, so its exit status says nothing and only the printed line is
    // checked.
    EXPECT_TRUE(Contains(R.Out, "Max core file size        0                    0")) << R.Out;
}

} // namespace
