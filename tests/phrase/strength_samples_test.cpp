// The phrases the editor and the offline page must rate alike (vectors/strength-samples.txt; the
// page's side is web/test/phrase.test.mjs): the editor's verdict on each, and the model's
// estimate as recorded there, which the page's test measures itself against.
#include "phrase/strength.h"
#include "phrase_table.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace haw {
namespace {

std::string LineFor(const test::TPhraseRow& Sample, double Log2Guesses) {
    char Bits[32];
    std::snprintf(Bits, sizeof Bits, "%.2f", Log2Guesses);
    return VerdictText(StrengthFromLog2Guesses(Log2Guesses).Verdict) + "\t" + Bits + "\t" +
           Sample.Phrase;
}

TEST(StrengthSamples, TheTableSpansEveryVerdict) {
    const std::vector<test::TPhraseRow> Samples = test::LoadPhraseTable(HAW_STRENGTH_SAMPLES);
    EXPECT_GE(Samples.size(), 40u);
    std::set<std::string> Verdicts;
    for (const test::TPhraseRow& Sample : Samples)
        Verdicts.insert(Sample.Verdict);
    const std::set<std::string> All{
        VerdictText(TStrengthVerdict::svWeak), VerdictText(TStrengthVerdict::svFair),
        VerdictText(TStrengthVerdict::svStrong), VerdictText(TStrengthVerdict::svVeryStrong)};
    EXPECT_EQ(Verdicts, All);
}

// A failure prints the line as it should read now.
TEST(StrengthSamples, TheEditorsVerdictAndEstimate) {
    for (const test::TPhraseRow& Sample : test::LoadPhraseTable(HAW_STRENGTH_SAMPLES)) {
        const double Log2Guesses = EstimateLog2Guesses(Sample.Phrase);
        SCOPED_TRACE("line " + std::to_string(Sample.Line) +
                     ", now: " + LineFor(Sample, Log2Guesses));
        EXPECT_EQ(VerdictText(StrengthFromLog2Guesses(Log2Guesses).Verdict), Sample.Verdict);
        // Two decimals are written: half a hundredth is the rounding.
        EXPECT_NEAR(Log2Guesses, Sample.Log2Guesses, 0.0051);
    }
}

} // namespace
} // namespace haw
