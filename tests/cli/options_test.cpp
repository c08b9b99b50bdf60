#include "cli/options.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using haw::cli::ParseArguments;
using haw::cli::TCliOptions;
using haw::cli::TCommand;

TCliOptions Parsed(const std::vector<std::string>& Args) {
    TCliOptions Options;
    std::string Error;
    EXPECT_TRUE(ParseArguments(Args, Options, Error)) << Error;
    return Options;
}

TEST(ParseArguments, SealTakesEveryOptionInAnyOrderAndBothSpellings) {
    const auto A = Parsed({"seal", "--cipher", "chacha20-poly1305", "--phrase-file", "p.txt", "-o",
                           "out.haw", "in.txt"});
    EXPECT_EQ(A.Command, TCommand::cmSeal);
    EXPECT_EQ(A.Cipher, "chacha20-poly1305");
    EXPECT_EQ(A.PhraseFile, "p.txt");
    EXPECT_FALSE(A.PhraseFd);
    EXPECT_EQ(A.Output, "out.haw");
    EXPECT_EQ(A.Input, "in.txt");
    EXPECT_FALSE(A.Scramble);

    const auto B =
        Parsed({"seal", "in.txt", "--cipher=AES-256-CBC-HMAC", "--phrase-fd=3", "-oout.haw"});
    EXPECT_EQ(B.Cipher, "AES-256-CBC-HMAC");
    EXPECT_EQ(B.PhraseFd, 3);
    EXPECT_EQ(B.Output, "out.haw");
    EXPECT_EQ(B.Input, "in.txt");

    const auto C = Parsed({"seal", "--scramble", "--output", "x"});
    EXPECT_TRUE(C.Scramble);
    EXPECT_EQ(C.Cipher, "aes-256-gcm");
    EXPECT_EQ(C.Input, "");
    EXPECT_EQ(C.Output, "x");
}

TEST(ParseArguments, DashMeansTheStandardStreamsAndDoubleDashEndsOptions) {
    const auto A = Parsed({"open", "-o", "-", "-"});
    EXPECT_EQ(A.Output, "");
    EXPECT_EQ(A.Input, "");
    const auto B = Parsed({"open", "--", "--phrase-file"});
    EXPECT_EQ(B.Input, "--phrase-file");
    EXPECT_FALSE(B.PhraseFile);
    const auto C = Parsed({"open", "--phrase-fd", "0", "note.haw"});
    EXPECT_EQ(C.PhraseFd, 0);
}

TEST(ParseArguments, HelpAndVersion) {
    struct Row {
        std::vector<std::string> Args;
        TCommand Command;
        bool Help, Version;
    } Rows[] = {
        {{"--help"}, TCommand::cmNone, true, false},
        {{"-h"}, TCommand::cmNone, true, false},
        {{"--version"}, TCommand::cmNone, false, true},
        {{"help"}, TCommand::cmNone, true, false},
        {{"help", "open"}, TCommand::cmOpen, true, false},
        {{"seal", "--help"}, TCommand::cmSeal, true, false},
        {{"ciphers", "-h"}, TCommand::cmCiphers, true, false},
        // Help wins over checks that would otherwise refuse the line.
        {{"seal", "--scramble", "--phrase-fd", "x", "--help"}, TCommand::cmSeal, true, false},
    };
    for (const Row& R : Rows) {
        const auto O = Parsed(R.Args);
        EXPECT_EQ(O.Command, R.Command) << R.Args[0];
        EXPECT_EQ(O.Help, R.Help) << R.Args[0];
        EXPECT_EQ(O.Version, R.Version) << R.Args[0];
    }
}

TEST(ParseArguments, RefusesWhatWouldBeMisread) {
    struct Row {
        std::vector<std::string> Args;
        const char* ErrorPart;
    } Rows[] = {
        {{}, "no command given"},
        {{"frob"}, "unknown command 'frob'"},
        {{"--frob"}, "unknown option '--frob'"},
        {{"help", "frob"}, "unknown command 'frob'"},
        {{"seal", "--frob"}, "unknown option '--frob'"},
        {{"seal", "-x"}, "unknown option '-x'"},
        {{"open", "--cipher", "aes-256-gcm"}, "'--cipher' is not used by 'open'"},
        {{"open", "--scramble"}, "'--scramble' is not used by 'open'"},
        {{"inspect", "--phrase-file", "p"}, "not used by 'inspect'"},
        {{"inspect", "-o", "out"}, "'-o' is not used by 'inspect'"},
        {{"ciphers", "extra"}, "unexpected argument 'extra'"},
        {{"seal", "--cipher"}, "'--cipher' needs a value"},
        {{"seal", "-o"}, "'-o' needs a value"},
        {{"seal", "--scramble=yes"}, "'--scramble' takes no value"},
        {{"seal", "--cipher", "a", "--cipher", "b"}, "'--cipher' given twice"},
        {{"seal", "a.txt", "b.txt"}, "more than one input: 'a.txt' and 'b.txt'"},
        {{"seal", ""}, "file name is empty"},
        {{"seal", "--phrase-file", ""}, "needs a file name"},
        {{"seal", "--phrase-file", "p", "--phrase-fd", "3"}, "cannot be used together"},
        {{"seal", "--scramble", "--phrase-file", "p"}, "--scramble seals without a phrase"},
        {{"seal", "--scramble", "--phrase-fd", "3"}, "--scramble seals without a phrase"},
        {{"open", "--phrase-fd", "3x"}, "needs a descriptor number, not '3x'"},
        {{"open", "--phrase-fd", "-1"}, "needs a descriptor number"},
        {{"open", "--phrase-fd", ""}, "needs a descriptor number"},
        {{"open", "--phrase-fd", "0"}, "--phrase-fd 0 reads the phrase from standard input"},
        {{"open", "--phrase-fd", "0", "-"}, "--phrase-fd 0 reads the phrase from standard input"},
    };
    for (const Row& R : Rows) {
        TCliOptions Options;
        std::string Error;
        EXPECT_FALSE(ParseArguments(R.Args, Options, Error)) << R.ErrorPart;
        EXPECT_NE(Error.find(R.ErrorPart), std::string::npos)
            << "expected '" << R.ErrorPart << "' in '" << Error << "'";
    }
}

} // namespace

namespace {

std::string FileText(const char* Path) {
    std::ifstream In(Path);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The option as groff writes it in haw(1): every hyphen "\-".
std::string ManualForm(const std::string& Option) {
    std::string Out;
    for (const char C : Option)
        Out += C == '-' ? std::string("\\-") : std::string(1, C);
    return Out;
}

// Whether the completions' table has a row of Command whose forms include Form.
bool TableHas(const std::string& Table, const std::string& Command, const std::string& Form) {
    std::istringstream Lines(Table);
    for (std::string Line; std::getline(Lines, Line);) {
        std::istringstream Fields(Line);
        std::string Name, Forms;
        if (!(Fields >> Name >> Forms) || Name != Command)
            continue;
        std::istringstream Each(Forms);
        for (std::string One; std::getline(Each, One, ',');)
            if (One == Form)
                return true;
    }
    return false;
}

} // namespace

// An option added to the parser alone would be offered by no shell and described nowhere: each
// one the parser takes stands in the three completions, in haw(1) and, under every command that
// takes it, in the table the completions are tested against.
TEST(OptionForms, EveryOptionStandsInTheCompletionsTheManualAndTheTable) {
    const std::string Bash = FileText(HAW_COMPLETIONS_DIR "/haw.bash");
    const std::string Zsh = FileText(HAW_COMPLETIONS_DIR "/_haw");
    const std::string Fish = FileText(HAW_COMPLETIONS_DIR "/haw.fish");
    const std::string Manual = FileText(HAW_MANUAL);
    const std::string Table = FileText(HAW_OPTIONS_TABLE);
    ASSERT_FALSE(Bash.empty() || Zsh.empty() || Fish.empty() || Manual.empty() || Table.empty());
    const std::vector<haw::cli::TOptionForm> Forms = haw::cli::OptionForms();
    ASSERT_GT(Forms.size(), 10U);
    for (const haw::cli::TOptionForm& Form : Forms) {
        SCOPED_TRACE(Form.Long);
        const std::string Short = Form.Short != '\0' ? std::string("-") + Form.Short : "";
        EXPECT_NE(Manual.find(ManualForm(Form.Long)), std::string::npos) << "haw(1)";
        if (!Short.empty()) {
            EXPECT_NE(Manual.find(ManualForm(Short)), std::string::npos) << "haw(1)";
        }
        if (!Form.Hidden) {
            EXPECT_NE(Bash.find(Form.Long), std::string::npos) << "bash";
            EXPECT_NE(Zsh.find(Form.Long), std::string::npos) << "zsh";
            EXPECT_NE(Fish.find("-l " + Form.Long.substr(2)), std::string::npos) << "fish";
        }
        ASSERT_FALSE(Form.Commands.empty());
        for (const haw::cli::TCommand Command : Form.Commands) {
            const std::string Name = haw::cli::CommandName(Command);
            EXPECT_TRUE(TableHas(Table, Name, Form.Long)) << Name;
            if (!Short.empty()) {
                EXPECT_TRUE(TableHas(Table, Name, Short)) << Name;
            }
        }
    }
}
