#include "cli/options.h"

#include <gtest/gtest.h>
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
