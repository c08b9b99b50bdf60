// The verdict the three programs give: the plainest spelling counts, a suggestion is judged by
// its generator, chosen words get the warning about famous lines.
#include "phrase/rating.h"
#include "phrase/words.h"
#include "phrase_table.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

// Space, hyphen, full stop and underscore are dropped, while a tab and a comma stay. In the second
// row Ä is kept as typed but the RGER after it becomes rger. A phrase of separators alone comes
// out empty, a case the rating below has to handle.
TEST(PlainSpelling, LowersCapitalsAndDropsSeparatorsOnly) {
    const std::pair<std::string_view, std::string_view> Cases[] = {
        {"Correct Horse-Battery.Staple_", "correcthorsebatterystaple"},
        {"ÄRGER über Straße", "Ärgerüberstraße"}, // only ASCII capitals are lowered
        {"tab\there,comma", "tab\there,comma"},
        {" -._", ""},
        {"", ""},
    };
    for (const auto& [Phrase, Plain] : Cases)
        EXPECT_EQ(PlainSpelling(Phrase), Plain) << Phrase;
}

TEST(RateChosenPhrase, CountsThePlainestSpellingAndWarnsOfChosenWords) {
    struct TCase {
        const char* Phrase;
        bool ChosenWords;
    };
    // The flag depends on words set apart by separators: four words get it whichever separator
    // joins them, but the same letters in one run do not, nor do two words.
    const TCase Cases[] = {
        {"correct horse battery staple", true},
        {"Correct-Horse.Battery_Staple", true},
        {"correcthorsebatterystaple", false},
        {"to be or not to be that is the question", true},
        {"two words", false},
        {"--- ...", false},
        {"Tr0ub4dor&3", false},
    };
    for (const TCase& C : Cases) {
        const TPhraseRating Rating = RateChosenPhrase(C.Phrase);
        const std::string Plain = PlainSpelling(C.Phrase);
        const double Typed = EstimateLog2Guesses(C.Phrase);
        // The lower of the typed and the plain estimate counts. "--- ..." has an empty plain
        // spelling, so its typed estimate stands alone.
        const double Expected = Plain.empty() ? Typed : std::min(Typed, EstimateLog2Guesses(Plain));
        EXPECT_DOUBLE_EQ(Rating.Strength.Log2Guesses, Expected) << C.Phrase;
        EXPECT_EQ(Rating.ChosenWords, C.ChosenWords) << C.Phrase;
    }
    // The famous example is no longer rated as if nobody had heard of it.
    EXPECT_NE(RateChosenPhrase("correct horse battery staple").Strength.Verdict,
              TStrengthVerdict::svVeryStrong);
    // The strict comparison shows that the plain spelling really lowers the figure here; a rating
    // that used only the typed spelling would give equal values and fail.
    EXPECT_LT(RateChosenPhrase("Correct Horse Battery Staple").Strength.Log2Guesses,
              EstimateLog2Guesses("Correct Horse Battery Staple"));
}

// The table the page reads too: famous lines and their spellings, rated alike in both.
TEST(RateChosenPhrase, AgreesWithTheSharedTable) {
    int Rows = 0;
    // The 1 asks for one column between figure and phrase, so More[0] exists for each row; the
    // loader throws on a shorter line.
    for (const test::TPhraseRow& Row : test::LoadPhraseTable(HAW_RATING_SAMPLES, 1)) {
        const TPhraseRating Rating = RateChosenPhrase(Row.Phrase);
        EXPECT_EQ(VerdictText(Rating.Strength.Verdict), Row.Verdict) << Row.Phrase;
        EXPECT_NEAR(Rating.Strength.Log2Guesses, Row.Log2Guesses, 0.006) << Row.Phrase;
        EXPECT_EQ(Rating.ChosenWords, Row.More[0] == "lists") << Row.Phrase;
        ++Rows;
    }
    // Without a minimum, a table with no rows would pass, because the loop would check nothing.
    EXPECT_GE(Rows, 20);
}

TEST(RateSuggestedPhrase, IsTheGeneratorsEntropy) {
    // The figure grows evenly with the word count: 77.5489 / 6 is 12.9248 bits a word, and four
    // words give 51.6993.
    const TPhraseRating Six = RateSuggestedPhrase(6);
    EXPECT_NEAR(Six.Strength.Log2Guesses, 77.5489, 1e-4);
    EXPECT_EQ(Six.Strength.Verdict, TStrengthVerdict::svVeryStrong);
    EXPECT_FALSE(Six.ChosenWords);
    EXPECT_NEAR(RateSuggestedPhrase(4).Strength.Log2Guesses, 51.6993, 1e-4);
}

TEST(RatingText, PutsTheWarningOnALineOfItsOwn) {
    const TPhraseRating Chosen{StrengthFromLog2Guesses(40), true};
    EXPECT_EQ(RatingText(Chosen), "Fair — about 4 days for an attacker with 100 GPUs\n"
                                  "Quotes, lyrics, verses and titles are on attackers' lists.");
    EXPECT_EQ(RatingText({StrengthFromLog2Guesses(40), false}),
              "Fair — about 4 days for an attacker with 100 GPUs");
    const auto Upper = [](const char* Text) {
        std::string Result(Text);
        std::transform(Result.begin(), Result.end(), Result.begin(),
                       [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
        return Result;
    };
    // If the newline were missing, find would give npos, npos + 1 wraps to 0, and the whole text
    // would be compared and fail.
    EXPECT_EQ(RatingText(Chosen, Upper).substr(RatingText(Chosen, Upper).find('\n') + 1),
              "QUOTES, LYRICS, VERSES AND TITLES ARE ON ATTACKERS' LISTS.");
}

} // namespace
} // namespace haw
