// haw phrase, its options, and the warning haw seal gives for a phrase that is quickly guessed.
#include "cli/options.h"
#include "cli_support.h"
#include "phrase/words.h"
#include "support/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using haw::test::RunTool;
using haw::test::TTempFolder;

std::vector<std::string> Words(const std::string& Line) {
    std::vector<std::string> Result;
    std::istringstream In(Line);
    for (std::string W; In >> W;)
        Result.push_back(W);
    return Result;
}

bool InList(const std::string& Word) {
    return std::binary_search(haw::SuggestionList.begin(), haw::SuggestionList.end(), Word);
}

// ---- haw phrase ----

struct TCountCase {
    const char* Name;
    std::vector<std::string> Args;
    std::size_t Words;
    const char* Entropy; // the line on standard error
};

class HawPhraseCommand : public ::testing::TestWithParam<TCountCase> {};

TEST_P(HawPhraseCommand, WritesListWordsAndTheirEntropy) {
    const TCountCase& Case = GetParam();
    const auto R = RunTool(Case.Args);
    ASSERT_EQ(R.Exit, 0) << R.Err;
    ASSERT_TRUE(R.Out.ends_with('\n')) << R.Out;
    EXPECT_EQ(std::count(R.Out.begin(), R.Out.end(), '\n'), 1);
    const auto Drawn = Words(R.Out);
    ASSERT_EQ(Drawn.size(), Case.Words) << R.Out;
    for (const auto& W : Drawn)
        EXPECT_TRUE(InList(W)) << W;
    // Single blanks between the words, nothing around them.
    std::string Joined;
    for (const auto& W : Drawn)
        Joined += (Joined.empty() ? "" : " ") + W;
    EXPECT_EQ(R.Out, Joined + "\n");
    EXPECT_EQ(R.Err, Case.Entropy);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, HawPhraseCommand,
    ::testing::Values(TCountCase{"Default",
                                 {"phrase"},
                                 6,
                                 "haw: 77.5 bits of entropy (6 words from a list of 7,776)\n"},
                      TCountCase{"Fewest",
                                 {"phrase", "--words", "4"},
                                 4,
                                 "haw: 51.7 bits of entropy (4 words from a list of 7,776)\n"},
                      TCountCase{"Most",
                                 {"phrase", "--words=20"},
                                 20,
                                 "haw: 258.5 bits of entropy (20 words from a list of 7,776)\n"},
                      TCountCase{"Quiet", {"phrase", "--words", "8", "--quiet"}, 8, ""},
                      TCountCase{"QuietShort", {"phrase", "-q"}, 6, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HawPhraseCommand, EveryRunDrawsAnotherPhrase) {
    std::set<std::string> Seen;
    for (int I = 0; I < 5; ++I) {
        const auto R = RunTool({"phrase"});
        ASSERT_EQ(R.Exit, 0) << R.Err;
        Seen.insert(R.Out);
    }
    EXPECT_EQ(Seen.size(), 5u);
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Err;
};

class HawPhraseUsage : public ::testing::TestWithParam<TUsageCase> {};

TEST_P(HawPhraseUsage, UsageErrorWithHint) {
    const auto R = RunTool(GetParam().Args);
    EXPECT_EQ(R.Exit, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, GetParam().Err);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, HawPhraseUsage,
    ::testing::Values(
        TUsageCase{"ThreeWords",
                   {"phrase", "--words", "3"},
                   "haw: --words 3 is too few: a phrase needs at least 4 words\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"TooMany",
                   {"phrase", "--words", "21"},
                   "haw: --words 21 is too many: at most 20 words\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"NotANumber",
                   {"phrase", "--words", "six"},
                   "haw: --words needs a number of words, not 'six'\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"Negative",
                   {"phrase", "--words=-6"},
                   "haw: --words needs a number of words, not '-6'\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"NoValue",
                   {"phrase", "--words"},
                   "haw: option '--words' needs a value\nhaw: Try 'haw phrase --help'.\n"},
        TUsageCase{"Argument",
                   {"phrase", "extra"},
                   "haw: unexpected argument 'extra'\nhaw: Try 'haw phrase --help'.\n"},
        TUsageCase{"SealOption",
                   {"phrase", "--cipher", "aes-256-gcm"},
                   "haw: option '--cipher' is not used by 'phrase'\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"WordsForSeal",
                   {"seal", "--words", "6"},
                   "haw: option '--words' is not used by 'seal'\nhaw: Try 'haw seal --help'.\n"},
        TUsageCase{"SingleDash",
                   {"phrase", "-words", "6"},
                   "haw: unknown option '-words'; long options take two dashes: '--words'\n"
                   "haw: Try 'haw phrase --help'.\n"},
        TUsageCase{"OtherToolsLength",
                   {"phrase", "--length", "6"},
                   "haw: unknown option '--length'; did you mean 'haw phrase --words N'?\n"
                   "haw: Try 'haw phrase --help'.\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HawPhraseCommand, HelpNamesTheCommandAndItsOptions) {
    const auto Tool = RunTool({"--help"});
    EXPECT_NE(Tool.Out.find("  phrase   suggest a phrase of random words\n"), std::string::npos);
    for (const auto& Args : {std::vector<std::string>{"phrase", "--help"},
                             std::vector<std::string>{"help", "phrase"}}) {
        const auto R = RunTool(Args);
        EXPECT_EQ(R.Exit, 0);
        EXPECT_TRUE(R.Out.starts_with("Usage: haw phrase [--words N] [--quiet]\n")) << R.Out;
        EXPECT_NE(R.Out.find("--words N"), std::string::npos);
        EXPECT_NE(R.Out.find("4 to 20 (default 6"), std::string::npos) << R.Out;
    }
    const auto Seal = RunTool({"seal", "--help"});
    EXPECT_NE(Seal.Out.find("-q, --quiet"), std::string::npos) << Seal.Out;
}

// ---- The warning of haw seal ----

struct TWarnCase {
    const char* Name;
    const char* Phrase;
    std::vector<std::string> Extra;
    bool Warned;
};

class HawSealWarning : public ::testing::TestWithParam<TWarnCase> {};

TEST_P(HawSealWarning, OneLineOnStandardErrorAndTheNoteAsAlways) {
    const TWarnCase& Case = GetParam();
    TTempFolder Dir;
    std::vector<std::string> Args{"seal", "--phrase-file",
                                  Dir.Write("p", std::string(Case.Phrase) + "\n")};
    Args.insert(Args.end(), Case.Extra.begin(), Case.Extra.end());
    const auto R = RunTool(Args, "secret text");
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_TRUE(R.Out.starts_with("*")) << R.Out;
    EXPECT_NE(R.Out.find("START  HUSH-AND-WRITE"), std::string::npos);
    EXPECT_EQ(R.Out.find("Weak"), std::string::npos);
    if (Case.Warned) {
        EXPECT_EQ(R.Err, "haw: Weak — less than a second for an attacker with 100 GPUs; "
                         "'haw phrase' suggests a strong one\n");
    } else {
        EXPECT_EQ(R.Err, "");
    }

    // The note opens with the phrase, warned about or not.
    const auto Open = RunTool({"open", "--phrase-file", Dir.File("p")}, R.Out);
    EXPECT_EQ(Open.Exit, 0) << Open.Err;
    EXPECT_EQ(Open.Out, "secret text");
}

INSTANTIATE_TEST_SUITE_P(Phrases, HawSealWarning,
                         ::testing::Values(TWarnCase{"Weak", "password", {}, true},
                                           TWarnCase{"WeakQuiet", "password", {"--quiet"}, false},
                                           TWarnCase{"WeakQuietShort", "password", {"-q"}, false},
                                           TWarnCase{"Strong",
                                                     "crane oxidize unlit sprinkled gravity tartar",
                                                     {},
                                                     false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Words the user chose count in their plainest spelling, and get the line about famous ones.
TEST(HawSealWarning, ChosenWordsAreRatedRunTogetherAndWarnedOfLists) {
    TTempFolder Dir;
    const auto R =
        RunTool({"seal", "--phrase-file", Dir.Write("p", "Password-Password Password\n")}, "text");
    EXPECT_EQ(R.Exit, 0) << R.Err;
    const std::string Suggests = "; 'haw phrase' suggests a strong one\n";
    const std::string Lists = "haw: Quotes, lyrics, verses and titles are on attackers' lists.\n";
    ASSERT_TRUE(R.Err.starts_with("haw: Weak — ")) << R.Err;
    EXPECT_TRUE(R.Err.ends_with(Suggests + Lists)) << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 2) << R.Err;
}

// haw phrase --rate: the editor's verdict for scripts and password policies, in words or JSON.
TEST(HawPhraseRate, SaysTheEditorsVerdictInWordsOrJson) {
    TTempFolder Dir;
    struct TRow {
        const char* Phrase;
        std::string Out;
    };
    const TRow Rows[] = {
        {"correct horse battery staple",
         "Fair — about 3 years for an attacker with 100 GPUs\n"
         "Quotes, lyrics, verses and titles are on attackers' lists.\n"},
        {"password", "Weak — less than a second for an attacker with 100 GPUs\n"},
        {"Tr0ub4dor&3", "Fair — about 2 years for an attacker with 100 GPUs\n"},
    };
    for (const TRow& Row : Rows) {
        const auto R = RunTool(
            {"phrase", "--rate", "--phrase-file", Dir.Write("p", std::string(Row.Phrase) + "\n")});
        EXPECT_EQ(R.Exit, 0) << Row.Phrase << ": " << R.Err;
        EXPECT_EQ(R.Out, Row.Out) << Row.Phrase;
        EXPECT_EQ(R.Err, "") << Row.Phrase;
    }
    // The same judgement as numbers: the guesses are 2 to the bits, and the attacker needs half
    // of them at 1,476,139 a second (tests/phrase/vectors/rating-samples.txt has the 47.87).
    const auto R = RunTool({"phrase", "--rate", "--json", "--phrase-file",
                            Dir.Write("p", "correct horse battery staple\n")});
    EXPECT_EQ(R.Exit, 0) << R.Err;
    double Bits = 0;
    double Guesses = 0;
    double Seconds = 0;
    char Tail[32] = {};
    ASSERT_EQ(std::sscanf(R.Out.c_str(),
                          "{\"class\":\"Fair\",\"bits\":%lf,\"guesses\":%lf,\"seconds\":%lf,"
                          "\"famous_lines\":%31[^}]}",
                          &Bits, &Guesses, &Seconds, Tail),
              4)
        << R.Out;
    EXPECT_NEAR(Bits, 47.87, 0.006);
    EXPECT_NEAR(Guesses / std::exp2(Bits), 1.0, 0.01);
    EXPECT_NEAR(Seconds / (Guesses / 2 / 1476139.05), 1.0, 1e-4);
    EXPECT_STREQ(Tail, "true");
    EXPECT_TRUE(R.Out.ends_with("}\n")) << R.Out;
}

TEST(HawPhraseRate, TakesOnlyItsOwnOptions) {
    TTempFolder Dir;
    const std::string File = Dir.Write("p", "a phrase\n");
    const std::pair<std::vector<std::string>, std::string> Rows[] = {
        {{"phrase", "--rate", "--words", "5"},
         "haw: --words is for making a phrase, not for --rate\n"},
        {{"phrase", "--rate", "-q"}, "haw: --quiet is for making a phrase, not for --rate\n"},
        {{"phrase", "--phrase-file", File},
         "haw: --phrase-file is used with 'haw phrase --rate'\n"},
        {{"phrase", "--json"}, "haw: --json is used with 'haw phrase --rate'\n"},
    };
    for (const auto& [Args, Err] : Rows) {
        const auto R = RunTool(Args);
        EXPECT_EQ(R.Exit, 2) << Args.back();
        EXPECT_TRUE(R.Err.starts_with(Err)) << R.Err;
        EXPECT_EQ(R.Out, "");
    }
    // Standard input may carry the phrase: haw phrase reads no other input.
    const auto Piped = RunTool({"phrase", "--rate", "--phrase-fd", "0"}, "password\n");
    EXPECT_EQ(Piped.Exit, 0) << Piped.Err;
    EXPECT_TRUE(Piped.Out.starts_with("Weak — ")) << Piped.Out;
    // No terminal and no source: it says where a phrase can come from.
    const auto R = RunTool({"phrase", "--rate"});
    EXPECT_EQ(R.Exit, 2) << R.Err;
    EXPECT_NE(R.Err.find("use --phrase-file or --phrase-fd"), std::string::npos) << R.Err;
}

// --quiet is for seal and phrase only; open has no phrase to rate.
TEST(HawSealWarning, QuietIsNotAnOpenOption) {
    const auto R = RunTool({"open", "--quiet"});
    EXPECT_EQ(R.Exit, 2);
    EXPECT_EQ(R.Err, "haw: option '--quiet' is not used by 'open'\nhaw: Try 'haw open --help'.\n");
}

// ---- The parser alone ----

TEST(ParsePhraseArguments, DefaultsAndValues) {
    using haw::cli::ParseArguments;
    using haw::cli::TCliOptions;
    using haw::cli::TCommand;
    struct Row {
        std::vector<std::string> Args;
        TCommand Command;
        int Words;
        bool Quiet;
    };
    const Row Rows[] = {
        {{"phrase"}, TCommand::cmPhrase, 6, false},
        {{"phrase", "--words", "12", "-q"}, TCommand::cmPhrase, 12, true},
        {{"phrase", "--quiet", "--words=4"}, TCommand::cmPhrase, 4, true},
        {{"seal", "--quiet"}, TCommand::cmSeal, 6, true},
        {{"seal"}, TCommand::cmSeal, 6, false},
    };
    for (const Row& R : Rows) {
        TCliOptions Options;
        std::string Error;
        ASSERT_TRUE(ParseArguments(R.Args, Options, Error)) << Error;
        EXPECT_EQ(Options.Command, R.Command);
        EXPECT_EQ(Options.Words, R.Words);
        EXPECT_EQ(Options.Quiet, R.Quiet);
    }
}

} // namespace
