// The port of zxcvbn 4.4.2 where a port goes wrong: the matchers' guesses for a phrase that one
// match covers, and the page's estimate for it. The expected numbers were worked out once by
// running the JavaScript reference in Node (zxcvbn 4.4.2 from web/node_modules and
// estimateLog2Guesses from web/src/strength.ts) with scoring.REFERENCE_YEAR set to 2020.
#include "phrase/estimate.h"
#include "phrase/model.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace haw::model {
namespace {

constexpr TScoring In2020{2020};
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TModelCase {
    const char* Name;
    std::u16string_view Phrase;
    TPattern Pattern;
    std::optional<double> Guesses; // of the match over the whole phrase; none: no such match
    double Log2Guesses;            // the page's estimate
};

std::string PrintCase(const ::testing::TestParamInfo<TModelCase>& Info) {
    return Info.param.Name;
}

class ModelCases : public ::testing::TestWithParam<TModelCase> {};

// The fewest guesses among the matches of the pattern over the whole phrase, as Math.min takes
// them (NaN if any is); none when no match covers it.
std::optional<double> WholePhraseGuesses(std::u16string_view Phrase, TPattern Pattern) {
    TMatches Matches = Omnimatch(Phrase, In2020);
    std::optional<double> Least;
    for (const TMatch& M : Matches) {
        if (M.Pattern != Pattern || M.I != 0 || M.J + 1 != static_cast<int>(Phrase.size()))
            continue;
        const double Guesses = PatternGuesses(M, Phrase, In2020);
        if (!Least)
            Least = Guesses;
        else if (std::isnan(*Least) || std::isnan(Guesses))
            Least = NaN;
        else
            Least = std::min(*Least, Guesses);
    }
    return Least;
}

TEST_P(ModelCases, GuessesAndEstimateAsTheJavaScript) {
    const TModelCase& Case = GetParam();
    const std::optional<double> Guesses = WholePhraseGuesses(Case.Phrase, Case.Pattern);
    ASSERT_EQ(Guesses.has_value(), Case.Guesses.has_value());
    if (Guesses) {
        if (std::isnan(*Case.Guesses))
            EXPECT_TRUE(std::isnan(*Guesses)) << *Guesses;
        else
            EXPECT_NEAR(*Guesses, *Case.Guesses, 1e-12 * *Case.Guesses);
    }
    EXPECT_NEAR(PageLog2Guesses(Case.Phrase, In2020), Case.Log2Guesses, 1e-9);
}

constexpr TPattern Dictionary = TPattern::ptDictionary;
constexpr TPattern Spatial = TPattern::ptSpatial;
constexpr TPattern Repeat = TPattern::ptRepeat;
constexpr TPattern Sequence = TPattern::ptSequence;
constexpr TPattern Date = TPattern::ptDate;
constexpr TPattern Regex = TPattern::ptRegex;

INSTANTIATE_TEST_SUITE_P(
    L33t, ModelCases,
    ::testing::Values(
        // rank 2, each substituted letter once: 2 ways for 0, 4 and $ (both s) each
        TModelCase{"ThreeSubstitutions", u"p4$$w0rd", Dictionary, 16, 4.0},
        // and a capital at the start
        TModelCase{"SubstitutionsAndCapital", u"P@ssw0rd", Dictionary, 16, 4.0},
        TModelCase{"TwoSubstitutions", u"m0nk3y", Dictionary, 60, 5.9068905956085187}),
    PrintCase);

INSTANTIATE_TEST_SUITE_P(
    Spatial, ModelCases,
    ::testing::Values(
        TModelCase{"QwertyRow", u"zxcvbn", Spatial, 2160.0000000000005, 5.8328900141647413},
        TModelCase{"ShiftedHalf", u"QWErty", Spatial, 88560.000000000015, 7.3575520046180838},
        TModelCase{"KeypadThreeTurns", u"7412369", Spatial, 74491.484444444432, 12.606173844717032},
        TModelCase{"KeypadFourTurns", u"/*-+96", Spatial, 181231.26637037034, 17.467472347846403},
        TModelCase{"DvorakRow", u"aoeuidhtns", Spatial, 3888.0000000000005, 11.924812503605780},
        // two walks down the columns, no one walk over all of it
        TModelCase{"Columns", u"1qaz2wsx", Spatial, std::nullopt, 4.8073549220576037}),
    PrintCase);

INSTANTIATE_TEST_SUITE_P(
    Repeat, ModelCases,
    ::testing::Values(
        // the base's own guesses (a sequence, 13) times three
        TModelCase{"SequenceThrice", u"abcabcabc", Repeat, 39, 5.2854022188622487},
        // the greedy match is longer than the lazy "aaaa": its base is the whole "aaaab"
        TModelCase{"GreedyBase", u"aaaabaaaab", Repeat, 22200, 14.438272056124831},
        // greedy "abab" twice, lazy "ab" four times: as long, so the lazy base
        TModelCase{"LazyBase", u"abababab", Repeat, 36, 5.1699250014423122},
        TModelCase{"SurrogatePair", u"😀😀😀😀", Repeat, 404, 8.6582114827517955},
        // "." stops at a line break, so nothing repeats
        TModelCase{"LineBreaks", u"ab\nab\nab", Repeat, std::nullopt, 27.015286098723685},
        // JavaScript finds "constructor" in every dictionary; in all but one its rank is no number
        TModelCase{"PrototypeWord", u"constructorconstructor", Repeat, 676800, 19.368370042894675}),
    PrintCase);

INSTANTIATE_TEST_SUITE_P(
    Sequence, ModelCases,
    ::testing::Values(TModelCase{"Up", u"abcdef", Sequence, 24, 4.5849625007211561},
                      TModelCase{"DownFromZ", u"ZYXWV", Sequence, 40, 5.3219280948873626},
                      TModelCase{"UpByTwo", u"13579", Sequence, 20, 4.3219280948873626},
                      TModelCase{"DigitsDown", u"9876543", Sequence, 56, 5.8073549220576037},
                      TModelCase{"Greek", u"αβγδε", Sequence, 130, 7.0223678130284544}),
    PrintCase);

INSTANTIATE_TEST_SUITE_P(
    Dates, ModelCases,
    ::testing::Values(TModelCase{"Slashes", u"12/05/1987", Date, 48180, 15.556146773125834},
                      TModelCase{"Dots", u"5.12.87", Date, 48180, 15.556146773125834},
                      TModelCase{"Blanks", u"1 1 1991", Date, 42340, 13.516192477879367},
                      TModelCase{"NoSeparator", u"19870512", Date, 12045, 13.556146773125834},
                      TModelCase{"TwoDigitYear", u"120587", Date, 12045, 13.556146773125834},
                      TModelCase{"RecentYear", u"1987", Regex, 33, 5.0443941193584534}),
    PrintCase);

INSTANTIATE_TEST_SUITE_P(
    Words, ModelCases,
    ::testing::Values(
        TModelCase{"Reversed", u"drowssap", Dictionary, 4, 2.0},
        TModelCase{"TwoCapitals", u"PassWord", Dictionary, 72, 6.1699250014423122},
        TModelCase{"AllCapitals", u"PASSWORD", Dictionary, 4, 2.0},
        TModelCase{"CapitalAtTheEnd", u"passworD", Dictionary, 4, 2.0},
        TModelCase{"Alternating", u"pAsSwOrD", Dictionary, 324, 8.3398500028846243},
        TModelCase{"OwnWord", u"hushandwrite", Dictionary, 3, 1.5849625007211561},
        // the Kelvin sign lowers to k
        TModelCase{"KelvinSign", u"\u212Ailler", Dictionary, 35, 5.1292830169449664},
        // İ lowers to two units, which shifts the lower-case copy against the phrase
        TModelCase{"DottedCapitalI", u"İpassword", Dictionary, std::nullopt, 11.820178962415188},
        TModelCase{"EmojiInside", u"pass😀word", Dictionary, std::nullopt, 44.856643572257454},
        TModelCase{"LoneSurrogates",
                   u"\xD83D"
                   u"ab\xDE00",
                   Dictionary, std::nullopt, 33.659119693999671},
        TModelCase{"PrototypeWord", u"constructor", Dictionary, NaN, 13.730151673173312},
        TModelCase{"PrototypeKey", u"__proto__", Dictionary, NaN, 24.339358552147687}),
    PrintCase);

// Past 100 bytes the rest counts as one run; a surrogate pair is not split at the cut.
TEST(PageSum, TheDetailEndsAtAHundredBytes) {
    EXPECT_NEAR(PageLog2Guesses(std::u16string(98, u'a') + u"😀bc", In2020), 15.534634845557520,
                1e-9);
    EXPECT_NEAR(PageLog2Guesses(std::u16string(99, u'a') + u"é" + std::u16string(30, u'x'), In2020),
                17.964319120800766, 1e-9);
    EXPECT_EQ(PageLog2Guesses(u"", In2020), 0);
}

// TextDecoder's replacements: an overlong form and an encoded surrogate byte by byte, a sequence
// cut short once.
TEST(PageSum, IllFormedUtf8CountsAsReplacementCharacters) {
    const std::string_view Bytes = "\xC0\xAFpass\xED\xA0\x80word\xF0\x9F\x98";
    const double Expected =
        PageLog2Guesses(u"\uFFFD\uFFFDpass\uFFFD\uFFFD\uFFFDword\uFFFD", {CurrentYear()});
    EXPECT_EQ(ModelLog2Guesses(Bytes), Expected);
    EXPECT_NEAR(Expected, 51.134251150921003, 1e-9);
}

TEST(LowerCase, AsJavaScriptsToLowerCase) {
    TWiped<char16_t> Lower;
    AppendLower(u"AZaz09İ\u212Aǅ𐐀\xD800À", Lower);
    EXPECT_EQ(std::u16string(Lower.begin(), Lower.end()), u"azaz09i\u0307kǆ𐐨\xD800à");
}

} // namespace
} // namespace haw::model
