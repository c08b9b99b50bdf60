#include "phrase/strength.h"
#include "phrase/words.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace haw {
namespace {

constexpr double Year = 365.25 * 86400;

// 8,865,700 guesses/s at 999 iterations on one GPU is 8,856,834,300 iterations/s; at 600,000
// iterations a guess that is 14,761.39 guesses/s, and 100 GPUs make 1,476,139.05.
TEST(AttackerSpeed, BenchmarkScaledToTheNoteIterationsAndAHundredGpus) {
    EXPECT_NEAR(AttackerGuessesPerSecond(), 1'476'139.05, 0.01);
}

// ---- From a guess count to the time, the verdict and the words ----

struct TGuessCase {
    const char* Name;
    double Log2Guesses;
    double Seconds; // worked out by hand: 2^(Log2Guesses - 1) / 1,476,139.05
    TStrengthVerdict Verdict;
    const char* Line;
};

class GuessesToTime : public ::testing::TestWithParam<TGuessCase> {};

TEST_P(GuessesToTime, TimeVerdictAndLine) {
    const TGuessCase& Case = GetParam();
    const TPhraseStrength Strength = StrengthFromLog2Guesses(Case.Log2Guesses);
    EXPECT_NEAR(Strength.Seconds / Case.Seconds, 1.0, 1e-4);
    EXPECT_EQ(Strength.Verdict, Case.Verdict);
    EXPECT_EQ(StrengthLine(Strength), Case.Line);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, GuessesToTime,
    ::testing::Values(TGuessCase{"Bits20", 20, 0.355175, TStrengthVerdict::svWeak,
                                 "Weak — less than a second for an attacker with 100 GPUs"},
                      TGuessCase{"Bits30", 30, 363.699, TStrengthVerdict::svWeak,
                                 "Weak — about 6 minutes for an attacker with 100 GPUs"},
                      TGuessCase{"Bits35", 35, 11'638.4, TStrengthVerdict::svWeak,
                                 "Weak — about 3 hours for an attacker with 100 GPUs"},
                      TGuessCase{"Bits40", 40, 372'428.2, TStrengthVerdict::svFair,
                                 "Fair — about 4 days for an attacker with 100 GPUs"},
                      TGuessCase{"Bits45", 45, 11'917'702, TStrengthVerdict::svFair,
                                 "Fair — about 5 months for an attacker with 100 GPUs"},
                      TGuessCase{"Bits50", 50, 381'366'480, TStrengthVerdict::svFair,
                                 "Fair — about 12 years for an attacker with 100 GPUs"},
                      TGuessCase{"Bits60", 60, 390'519'275'000, TStrengthVerdict::svStrong,
                                 "Strong — centuries for an attacker with 100 GPUs"},
                      // Six suggested words: 6 × log2(7,776) = 77.549 bits.
                      TGuessCase{
                          "SixWords", 77.548875, 7.4882e16, TStrengthVerdict::svVeryStrong,
                          "Very strong — more than a million years for an attacker with 100 GPUs"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- The thresholds, on both sides ----

struct TEdgeCase {
    const char* Name;
    double Seconds;
    TStrengthVerdict Verdict;
};

class VerdictEdges : public ::testing::TestWithParam<TEdgeCase> {};

TEST_P(VerdictEdges, EachVerdictStartsAtItsThreshold) {
    EXPECT_EQ(VerdictForSeconds(GetParam().Seconds), GetParam().Verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, VerdictEdges,
    ::testing::Values(TEdgeCase{"Zero", 0, TStrengthVerdict::svWeak},
                      TEdgeCase{"JustUnderADay", 86'399.999, TStrengthVerdict::svWeak},
                      TEdgeCase{"ADay", 86'400, TStrengthVerdict::svFair},
                      TEdgeCase{"JustUnderACentury", 100 * Year - 1, TStrengthVerdict::svFair},
                      TEdgeCase{"ACentury", 100 * Year, TStrengthVerdict::svStrong},
                      TEdgeCase{"JustUnderAMillionYears", 1e6 * Year - 1,
                                TStrengthVerdict::svStrong},
                      TEdgeCase{"AMillionYears", 1e6 * Year, TStrengthVerdict::svVeryStrong},
                      TEdgeCase{"Infinite", std::numeric_limits<double>::infinity(),
                                TStrengthVerdict::svVeryStrong},
                      TEdgeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(),
                                TStrengthVerdict::svWeak}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A guess count whose average time is exactly one day sits on the Fair side; a little less is
// Weak. 2 × 1,476,139.05 × 86,400 = 255,076,827,840 guesses.
TEST(GuessesToTime, ADayOfGuessingIsTheWeakEdge) {
    const double DayOfGuesses = 255'076'827'840.0;
    EXPECT_EQ(StrengthFromLog2Guesses(std::log2(DayOfGuesses) + 1e-9).Verdict,
              TStrengthVerdict::svFair);
    EXPECT_EQ(StrengthFromLog2Guesses(std::log2(DayOfGuesses) - 1e-9).Verdict,
              TStrengthVerdict::svWeak);
}

// ---- Durations in words, where the rounding crosses into the next unit ----

struct TDurationCase {
    const char* Name;
    double Seconds;
    const char* Text;
};

class Durations : public ::testing::TestWithParam<TDurationCase> {};

TEST_P(Durations, Words) {
    EXPECT_EQ(DurationText(GetParam().Seconds), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, Durations,
    ::testing::Values(TDurationCase{"Nothing", 0, "less than a second"},
                      TDurationCase{"UnderASecond", 0.99, "less than a second"},
                      TDurationCase{"OneSecond", 1, "about a second"},
                      TDurationCase{"TwoSeconds", 1.6, "about 2 seconds"},
                      TDurationCase{"FiftyNineSeconds", 59.4, "about 59 seconds"},
                      TDurationCase{"RoundsToAMinute", 59.6, "about a minute"},
                      TDurationCase{"NinetySeconds", 90, "about 2 minutes"},
                      TDurationCase{"RoundsToAnHour", 3599, "about an hour"},
                      TDurationCase{"ThreeHours", 3 * 3600, "about 3 hours"},
                      TDurationCase{"RoundsToADay", 86'399, "about a day"},
                      TDurationCase{"TenDays", 10 * 86400, "about 10 days"},
                      TDurationCase{"RoundsToAMonth", 29.6 * 86400, "about a month"},
                      TDurationCase{"TwoMonths", 61 * 86400, "about 2 months"},
                      TDurationCase{"RoundsToAYear", 11.6 * Year / 12, "about a year"},
                      TDurationCase{"JustUnderACentury", 100 * Year - 1, "about 100 years"},
                      TDurationCase{"ACentury", 100 * Year, "centuries"},
                      TDurationCase{"AMillionYears", 1e6 * Year, "more than a million years"},
                      TDurationCase{"Infinite", std::numeric_limits<double>::infinity(),
                                    "more than a million years"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- The texts go through a translator, whose placeholders may come in another order ----

TEST(StrengthTexts, TranslatorMayReorderThePlaceholders) {
    const TTranslate Translate = [](const char* Text) -> std::string {
        const std::string English = Text;
        if (English == msg::StrengthLine)
            return "%3 GPUs: %2 (%1)";
        if (English == msg::VerdictWeak)
            return "schwach";
        if (English == msg::Hours)
            return "etwa %1 Stunden";
        return "?";
    };
    const TPhraseStrength Strength = StrengthFromLog2Guesses(35);
    EXPECT_EQ(StrengthLine(Strength, Translate), "100 GPUs: etwa 3 Stunden (schwach)");
}

TEST(StrengthTexts, FillPlaceholders) {
    EXPECT_EQ(FillPlaceholders("%2 then %1", {"a", "b"}), "b then a");
    EXPECT_EQ(FillPlaceholders("%1%1", {"x"}), "xx");
    // A number without an argument, a lone % and a trailing % stay as written.
    EXPECT_EQ(FillPlaceholders("%3 of 100% %", {"a"}), "%3 of 100% %");
    EXPECT_EQ(FillPlaceholders("%1", {"%2"}), "%2"); // an argument is not filled in again
}

// ---- zxcvbn, called for real ----

struct TPhraseCase {
    const char* Name;
    const char* Phrase;
    TStrengthVerdict Verdict;
};

class RealEstimates : public ::testing::TestWithParam<TPhraseCase> {};

TEST_P(RealEstimates, Verdict) {
    EXPECT_EQ(EstimatePhraseStrength(GetParam().Phrase).Verdict, GetParam().Verdict)
        << GetParam().Phrase << ": " << EstimateLog2Guesses(GetParam().Phrase) << " bits";
}

INSTANTIATE_TEST_SUITE_P(
    Zxcvbn, RealEstimates,
    ::testing::Values(TPhraseCase{"Empty", "", TStrengthVerdict::svWeak},
                      TPhraseCase{"Password", "password", TStrengthVerdict::svWeak},
                      TPhraseCase{"Digits", "123456", TStrengthVerdict::svWeak},
                      TPhraseCase{"KeyboardRow", "qwertyuiop", TStrengthVerdict::svWeak},
                      TPhraseCase{"LeetPassword", "P@ssw0rd1", TStrengthVerdict::svWeak},
                      // The program's own name is among the first things an attacker tries.
                      TPhraseCase{"OwnName", "hushandwrite", TStrengthVerdict::svWeak},
                      TPhraseCase{"RandomSixteen", "q8#Vz!r2Lk@9wP$t",
                                  TStrengthVerdict::svVeryStrong}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RealEstimates, SuggestedSixWordPhrasesAreStrong) {
    for (int I = 0; I < 50; ++I) {
        std::string Phrase = SuggestPhrase(6);
        const TPhraseStrength Strength = EstimatePhraseStrength(Phrase);
        EXPECT_GE(Strength.Verdict, TStrengthVerdict::svStrong)
            << Phrase << ": " << Strength.Log2Guesses << " bits";
    }
}

TEST(RealEstimates, MoreOfAPhraseIsNeverWeaker) {
    const double Short = EstimateLog2Guesses("marble");
    const double Longer = EstimateLog2Guesses("marble ladder");
    const double Longest = EstimateLog2Guesses("marble ladder outpost");
    EXPECT_GT(Short, 0);
    EXPECT_GT(Longer, Short);
    EXPECT_GT(Longest, Longer);
}

} // namespace
} // namespace haw
