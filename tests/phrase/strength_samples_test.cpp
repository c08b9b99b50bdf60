// The phrases the editor and the offline page must rate alike (vectors/strength-samples.txt; the
// page's side is web/test/phrase.test.mjs): the editor's verdict on each, and the model's
// estimate as recorded there, which the page's test measures itself against.
#include "phrase/strength.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw {
namespace {

struct TSample {
    int Line = 0;
    std::string Verdict;
    double Log2Guesses = 0;
    std::string Phrase;
};

// "verdict TAB bits TAB phrase"; blank lines and # comments are skipped.
std::vector<TSample> LoadSamples() {
    std::ifstream In(HAW_STRENGTH_SAMPLES);
    if (!In)
        throw std::runtime_error("cannot read " HAW_STRENGTH_SAMPLES);
    std::vector<TSample> Samples;
    std::string Text;
    for (int Line = 1; std::getline(In, Text); ++Line) {
        if (Text.empty() || Text[0] == '#')
            continue;
        const auto First = Text.find('\t');
        const auto Second = First == std::string::npos ? First : Text.find('\t', First + 1);
        if (Second == std::string::npos)
            throw std::runtime_error("strength-samples.txt line " + std::to_string(Line) +
                                     ": not verdict TAB bits TAB phrase");
        Samples.push_back({Line, Text.substr(0, First),
                           std::stod(Text.substr(First + 1, Second - First - 1)),
                           Text.substr(Second + 1)});
    }
    return Samples;
}

std::string LineFor(const TSample& Sample, double Log2Guesses) {
    char Bits[32];
    std::snprintf(Bits, sizeof Bits, "%.2f", Log2Guesses);
    return VerdictText(StrengthFromLog2Guesses(Log2Guesses).Verdict) + "\t" + Bits + "\t" +
           Sample.Phrase;
}

TEST(StrengthSamples, TheTableSpansEveryVerdict) {
    const std::vector<TSample> Samples = LoadSamples();
    EXPECT_GE(Samples.size(), 40u);
    std::set<std::string> Verdicts;
    for (const TSample& Sample : Samples)
        Verdicts.insert(Sample.Verdict);
    const std::set<std::string> All{
        VerdictText(TStrengthVerdict::svWeak), VerdictText(TStrengthVerdict::svFair),
        VerdictText(TStrengthVerdict::svStrong), VerdictText(TStrengthVerdict::svVeryStrong)};
    EXPECT_EQ(Verdicts, All);
}

// A failure prints the line as it should read now.
TEST(StrengthSamples, TheEditorsVerdictAndEstimate) {
    for (const TSample& Sample : LoadSamples()) {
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
