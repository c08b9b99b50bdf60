// What haw does with hostile notes, empty or marked phrases, unusual outputs and the options
// users of other tools type. Notes with a phrase use 100000 iterations to stay quick.
#include "cli/io.h"
#include "cli/options.h"
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using haw::test::RunShell;
using haw::test::RunTool;
using haw::test::TRunSpec;
using haw::test::TTempFolder;

std::string PhraseNote(std::string_view Plain, std::string_view Phrase) {
    return haw::SealNote(haw::ToBytes(Plain), Phrase, 100000, "aes-256-gcm");
}

using haw::test::Contains;
TEST(HawPrintable, ControlCharactersDelAndBadUtf8AreEscaped) {
    const struct {
        std::string In;
        std::string Out;
    } Rows[] = {
        {"plain text, é and ✓", "plain text, é and ✓"},
        {"x\x1b]0;PWNED\x07\x1b[2J", "x\\x1b]0;PWNED\\x07\\x1b[2J"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\xc2\\x9b2J"},
        {"cut \xe2\x9c", "cut \\xe2\\x9c"},
        {"bad \xff\xfe", "bad \\xff\\xfe"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& R : Rows)
        EXPECT_EQ(haw::cli::Printable(R.In), R.Out) << R.Out;
}

TEST(HawPrintable, InspectAndErrorsNeverPassTerminalControlsThrough) {
    std::string Note = haw::SealNote(haw::ToBytes("x"), "", 0, "aes-256-gcm");
    const std::string Cipher = "aes-256-gcm";
    Note.replace(Note.find(Cipher), Cipher.size(), "x\x1b]0;PWNED\x07\x1b[2J");
    const auto R = RunTool({"inspect"}, Note);
    EXPECT_EQ(R.Exit, 4);
    EXPECT_TRUE(Contains(R.Out, "Detail: unknown cipher: x\\x1b]0;PWNED\\x07\\x1b[2J\n")) << R.Out;
    EXPECT_EQ(R.Out.find('\x1b'), std::string::npos);

    const auto Open = RunTool({"open"}, Note);
    EXPECT_EQ(Open.Exit, 4);
    EXPECT_EQ(Open.Err.find('\x1b'), std::string::npos) << Open.Err;
    const auto Missing = RunTool({"inspect", "no\x1b[2Jsuch"});
    EXPECT_EQ(Missing.Exit, 3);
    EXPECT_TRUE(Contains(Missing.Err, "no\\x1b[2Jsuch")) << Missing.Err;
}

// Characters a terminal shows as nothing, or that turn the text after them around, are written
// by their code point; their neighbours, and a backslash-u the text itself holds, are not.
TEST(HawPrintable, FormatCharactersAndSeparatorsAreEscapedByCodePoint) {
    const struct {
        std::string In;
        std::string Out;
    } Rows[] = {
        {"evil\u202Etxt.exe", "evil\\u202etxt.exe"},
        {"\u061C \u200E \u200F", "\\u061c \\u200e \\u200f"},
        {"\u202A\u202B\u202C\u202D", "\\u202a\\u202b\\u202c\\u202d"},
        {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
        {"zero\u200Bwidth\u200C\u200D", "zero\\u200bwidth\\u200c\\u200d"},
        {"\u2060\u2064 \uFEFF \uFFF9\uFFFB", "\\u2060\\u2064 \\ufeff \\ufff9\\ufffb"},
        {"soft\u00ADhyphen", "soft\\u00adhyphen"},
        {"line\u2028para\u2029", "line\\u2028para\\u2029"},
        {"tag \U000E0001\U000E0041\U000E007F", "tag \\U000e0001\\U000e0041\\U000e007f"},
        // Not format characters: spaces, punctuation and symbols around the ranges stay.
        {"\u200A\u2010\u2027\u202F\u2030\u2065\uFFFC",
         "\u200A\u2010\u2027\u202F\u2030\u2065\uFFFC"},
        {"\U000E0080 \U0001F600", "\U000E0080 \U0001F600"},
        {"\\u202e as written", "\\\\u202e as written"},
    };
    for (const auto& R : Rows)
        EXPECT_EQ(haw::cli::Printable(R.In), R.Out) << R.Out;
}

TEST(HawPrintable, BidirectionalControlsInANoteReachNoMessageRaw) {
    std::string Note = haw::SealNote(haw::ToBytes("x"), "", 0, "aes-256-gcm");
    const std::string Cipher = "aes-256-gcm";
    Note.replace(Note.find(Cipher), Cipher.size(), "evil\u202Etxt.exe\u2066");
    const std::string Quoted = "unknown cipher: evil\\u202etxt.exe\\u2066\n";
    const auto Inspect = RunTool({"inspect"}, Note);
    EXPECT_EQ(Inspect.Exit, 4);
    EXPECT_TRUE(Contains(Inspect.Out, "Detail: " + Quoted)) << Inspect.Out;
    const auto Open = RunTool({"open"}, Note);
    EXPECT_EQ(Open.Exit, 4);
    EXPECT_TRUE(Contains(Open.Err, "haw: Detail: " + Quoted)) << Open.Err;
    for (const std::string& Said : {Inspect.Out, Open.Err})
        EXPECT_FALSE(Contains(Said, "\u202E") || Contains(Said, "\u2066")) << Said;
}

// A note may name its cipher, its key derivation or a key with megabytes, or have millions of
// header fields: haw quotes a bounded piece of a name and counts the fields, from a file and from
// a pipe, so its messages stay a few lines long.
TEST(HawHostileNote, LongNamesAndManyFieldsGiveShortMessages) {
    const std::string Note = haw::SealNote(haw::ToBytes("x"), "", 0, "aes-256-gcm");
    const std::size_t HeaderAt = Note.find("\r\n") + 2;
    const std::size_t KeyAt = Note.find("\r\n", HeaderAt) + 2;
    const std::string Header = Note.substr(HeaderAt, KeyAt - 2 - HeaderAt);
    const auto WithHeader = [&](const std::string& New) {
        return Note.substr(0, HeaderAt) + New + Note.substr(KeyAt - 2);
    };
    const std::size_t Huge = std::size_t{8} << 20;
    const std::string Cut = "\xE2\x80\xA6";
    std::string ManyFields = Header;
    for (int I = 0; I < 1000000; ++I)
        ManyFields += "/x";
    const struct {
        const char* Name;
        std::string Text;
        std::string Message;
        std::string Detail;
    } Rows[] = {
        {"cipher", WithHeader("HAW/2/" + std::string(Huge, 'c') + "/none/0/0"),
         "This note was written by a newer version of Hush-And-Write.  Upgrade to read it.",
         "unknown cipher: " + std::string(64, 'c') + Cut},
        {"key derivation", WithHeader("HAW/2/aes-256-gcm/" + std::string(Huge, 'k') + "/0/0"),
         "This note was written by a newer version of Hush-And-Write.  Upgrade to read it.",
         "unknown key derivation: " + std::string(64, 'k') + Cut},
        {"key name", Note.substr(0, KeyAt) + std::string(Huge, 'N') + "=AAAA " + Note.substr(KeyAt),
         "The header line is not valid.  Unable to decrypt this text.",
         "unknown key " + std::string(64, 'n') + Cut},
        {"fields", WithHeader(ManyFields),
         "The header line is not valid.  Unable to decrypt this text.",
         "version 2 header has 1000006 fields, expected 6"},
    };
    constexpr std::size_t FewKiB = 4096;
    TTempFolder Dir;
    for (const auto& R : Rows) {
        const std::string Path = Dir.Write("note", R.Text);
        for (const std::string& Feed :
             {std::string("\"$HAW\" "), "cat '" + Path + "' | \"$HAW\" "}) {
            const bool Piped = Feed.starts_with("cat");
            const std::string In = Piped ? "" : " '" + Path + "'";
            SCOPED_TRACE(std::string(R.Name) + (Piped ? ", from a pipe" : ", from a file"));
            const auto Open = RunShell(Feed + "open" + In);
            EXPECT_EQ(Open.Exit, 4);
            EXPECT_EQ(Open.Out, "");
            EXPECT_EQ(Open.Err, "haw: " + R.Message + "\nhaw: Detail: " + R.Detail + "\n");

            const auto Inspect = RunShell(Feed + "inspect" + In);
            EXPECT_EQ(Inspect.Exit, 4);
            EXPECT_EQ(Inspect.Err, "");
            EXPECT_LT(Inspect.Out.size(), FewKiB);
            EXPECT_TRUE(
                Contains(Inspect.Out, "Size: " + std::to_string(R.Text.size()) + " bytes\n"));
            EXPECT_TRUE(
                Contains(Inspect.Out, "Status: " + R.Message + "\nDetail: " + R.Detail + "\n"))
                << Inspect.Out.substr(0, FewKiB);

            const auto Json = RunShell(Feed + "inspect --json" + In);
            EXPECT_EQ(Json.Exit, 4);
            EXPECT_LT(Json.Out.size(), FewKiB);
            const nlohmann::json Got = nlohmann::json::parse(Json.Out, nullptr, false);
            EXPECT_EQ(Got.value("detail", ""), R.Detail) << Json.Out.substr(0, FewKiB);
            EXPECT_EQ(Got.value("size", std::size_t{0}), R.Text.size());
        }
    }
}

TEST(HawOpen, DamagedNoteNamesTheReaderDetailOnASecondLine) {
    std::string Note = PhraseNote("x", "pw");
    Note.erase(Note.rfind("\r\n*"));
    const auto R = RunTool({"open", "--phrase-file", "/nonexistent"}, Note);
    EXPECT_EQ(R.Exit, 4);
    EXPECT_EQ(R.Err, "haw: The header line is not valid.  Unable to decrypt this text.\n"
                     "haw: Detail: missing END banner\n");
}

TEST(HawOpen, AnEmptyPhraseIsNoPhraseNotAWrongOne) {
    TTempFolder Dir;
    const std::string Note = Dir.Write("note", PhraseNote("x", "pw"));
    for (const char* Content : {"", "\n", "\xEF\xBB\xBF\n"}) {
        const auto R = RunTool({"open", "--phrase-file", Dir.Write("p", Content), Note});
        EXPECT_EQ(R.Exit, 1) << R.Err;
        EXPECT_EQ(R.Err, "haw: no phrase was entered\n");
        EXPECT_EQ(R.Out, "");
    }
}

TEST(HawPhrase, AByteOrderMarkBeforeThePhraseIsNotPartOfIt) {
    TTempFolder Dir;
    const std::string Marked = Dir.Write("marked", "\xEF\xBB\xBFpw\n");
    // Sealed with the marked file, opened with the phrase as typed, and the other way round.
    const auto Sealed = RunTool({"seal", "--phrase-file", Marked}, "text");
    ASSERT_EQ(Sealed.Exit, 0) << Sealed.Err;
    const auto Typed = RunTool({"open", "--phrase-file", Dir.Write("typed", "pw")}, Sealed.Out);
    EXPECT_EQ(Typed.Exit, 0) << Typed.Err;
    EXPECT_EQ(Typed.Out, "text");
    const auto Back = RunTool({"open", "--phrase-file", Marked}, PhraseNote("y", "pw"));
    EXPECT_EQ(Back.Exit, 0) << Back.Err;
    EXPECT_EQ(Back.Out, "y");
}

TEST(HawOutput, DevicesAndPipesAreWrittenStraight) {
    TTempFolder Dir;
    const auto Null = RunTool({"seal", "--scramble", "-o", "/dev/null"}, "x");
    EXPECT_EQ(Null.Exit, 0) << Null.Err;
    EXPECT_EQ(Null.Out, "");
    const auto Stdout = RunTool({"seal", "--scramble", "-o", "/dev/stdout"}, "x");
    EXPECT_EQ(Stdout.Exit, 0) << Stdout.Err;
    EXPECT_EQ(haw::ClassifyText(Stdout.Out), haw::TTextKind::tkScrambled);

    const std::string Fifo = Dir.File("fifo");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    const auto Piped = RunShell("(printf x | \"$HAW\" seal --scramble -o '" + Fifo +
                                "' &) ; cat '" + Fifo + "' | \"$HAW\" open");
    EXPECT_EQ(Piped.Exit, 0) << Piped.Err;
    EXPECT_EQ(Piped.Out, "x");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"fifo"});
}

TEST(HawOutput, WhatCanBeCheckedIsCheckedBeforeAnyPhraseIsAsked) {
    // No terminal and no phrase source: asking would fail with a usage error (2). A missing input
    // or output folder must be named first.
    TTempFolder Dir;
    const auto NoInput = RunTool({"seal", Dir.File("missing")});
    EXPECT_EQ(NoInput.Exit, 3) << NoInput.Err;
    EXPECT_TRUE(Contains(NoInput.Err, "missing: No such file or directory")) << NoInput.Err;
    const auto NoFolder = RunTool({"seal", "-o", Dir.File("none/out"), Dir.Write("in", "x")});
    EXPECT_EQ(NoFolder.Exit, 3) << NoFolder.Err;
    EXPECT_TRUE(
        Contains(NoFolder.Err, "none/out: the folder " + Dir.File("none") + " does not exist"))
        << NoFolder.Err;
    const auto OpenNoFolder = RunTool({"open", "-o", Dir.File("none/out")}, PhraseNote("x", "pw"));
    EXPECT_EQ(OpenNoFolder.Exit, 3) << OpenNoFolder.Err;
}

TEST(HawOutput, AFolderTheUserCannotWriteIsNamedAsTheReason) {
    // Root writes anywhere; the check is made as an ordinary user would meet it.
    TTempFolder Dir;
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    const std::string Locked = Dir.File("locked");
    ASSERT_EQ(::mkdir(Locked.c_str(), 0555), 0);
    const std::string Out = Locked + "/out";
    std::string Err;
    int Exit = -1;
    if (::geteuid() == 0) {
        int Pipe[2];
        ASSERT_EQ(::pipe(Pipe), 0);
        const pid_t Child = ::fork();
        if (Child == 0) {
            ::dup2(Pipe[1], STDERR_FILENO);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
            const std::string Haw = haw::test::HawBinary();
            ::execl(Haw.c_str(), "haw", "seal", "--scramble", "-o", Out.c_str(), "/dev/null",
                    static_cast<char*>(nullptr));
            ::_exit(98);
        }
        ::close(Pipe[1]);
        char Buffer[512];
        ssize_t N = 0;
        while ((N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0)
            Err.append(Buffer, static_cast<std::size_t>(N));
        ::close(Pipe[0]);
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    } else {
        const auto R = RunTool({"seal", "--scramble", "-o", Out, "/dev/null"});
        Exit = R.Exit;
        Err = R.Err;
    }
    EXPECT_EQ(Exit, 3) << Err;
    EXPECT_TRUE(Contains(Err, "the folder " + Locked + " is not writable: Permission denied"))
        << Err;
}

TEST(HawOptions, WhatUsersOfOtherToolsTypeGetsAHint) {
    const struct {
        std::vector<std::string> Args;
        std::string Error;
    } Rows[] = {
        {{"seal", "-out", "x.haw"}, "unknown option '-out'; did you mean '-o OUT'?"},
        {{"seal", "-in", "x"}, "unknown option '-in'; give the input file as the last argument"},
        {{"open", "-pass", "file:p"},
         "unknown option '-pass'; did you mean '--phrase-file FILE' or '--phrase-fd N'?"},
        {{"seal", "-cipher", "x"},
         "unknown option '-cipher'; long options take two dashes: '--cipher'"},
        {{"seal", "--passphrase-file", "p"},
         "unknown option '--passphrase-file'; did you mean '--phrase-file FILE'?"},
        {{"open", "--passphrase-fd", "3"},
         "unknown option '--passphrase-fd'; did you mean '--phrase-fd N'?"},
        {{"-c", "x"}, "unknown option '-c'; did you mean 'haw seal'?"},
        {{"-d", "x"}, "unknown option '-d'; did you mean 'haw open'?"},
        {{"--decrypt", "x"}, "unknown option '--decrypt'; did you mean 'haw open'?"},
        {{"open", "-p", "x"}, "unknown option '-p'; did you mean '--phrase-file FILE'?"},
        {{"seal", "-k", "x"},
         "unknown option '-k'; did you mean '--phrase-file FILE'? A phrase is never taken from "
         "the command line"},
        // Not the short option -a (armour) with the value "es-256-cbc".
        {{"seal", "-aes-256-cbc"},
         "unknown option '-aes-256-cbc'; did you mean '--cipher "
         "aes-256-cbc-hmac'?"},
        {{"-aes-256-cbc", "-pbkdf2"},
         "unknown option '-aes-256-cbc'; did you mean '--cipher aes-256-cbc-hmac'?"},
        {{"seal", "-pbkdf2"},
         "unknown option '-pbkdf2'; keys always come from PBKDF2-HMAC-SHA256 "
         "with 600,000 iterations; leave it out"},
        {{"open", "-iter", "1000"},
         "unknown option '-iter'; keys always come from "
         "PBKDF2-HMAC-SHA256 with 600,000 iterations; leave it out"},
        {{"enc", "-e"}, "unknown command 'enc'; did you mean 'haw seal' or 'haw open'?"},
        {{"encrypt"}, "unknown command 'encrypt'; did you mean 'haw seal'?"},
        {{"decrypt", "x"}, "unknown command 'decrypt'; did you mean 'haw open'?"},
        {{"help", "decrypt"}, "unknown command 'decrypt'; did you mean 'haw open'?"},
        {{"open", "--phrase-fd", "0", "-"},
         "--phrase-fd 0 reads the phrase from standard input, so standard input cannot also "
         "carry the input; name a file as IN"},
    };
    for (const auto& R : Rows) {
        haw::cli::TCliOptions Options;
        std::string Error;
        EXPECT_FALSE(haw::cli::ParseArguments(R.Args, Options, Error)) << R.Error;
        EXPECT_EQ(Error, R.Error);
    }
    // Armour is what a note always is: asked for, it changes nothing.
    for (const char* Armor : {"-a", "--armor"}) {
        haw::cli::TCliOptions Options;
        std::string Error;
        EXPECT_TRUE(haw::cli::ParseArguments({"seal", Armor, "--scramble"}, Options, Error))
            << Error;
    }
    // A short option's value written against it still works.
    haw::cli::TCliOptions Options;
    std::string Error;
    ASSERT_TRUE(haw::cli::ParseArguments({"seal", "--scramble", "-ox.haw"}, Options, Error));
    EXPECT_EQ(Options.Output, "x.haw");
}

} // namespace
