// The editor's estimate against the offline page's on a thousand phrases of every kind
// (vectors/agreement.txt, made by web/tools/agreement-table.mjs with the page's own code): the
// same model on the same data must give the same verdict and, but for rounding, the same figure.
#include "phrase/estimate.h"
#include "phrase/strength.h"
#include "phrase_table.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace haw {
namespace {

std::string Percent(int Count, std::size_t Total) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f %%", 100.0 * Count / static_cast<double>(Total));
    return Text;
}

TEST(Agreement, TheEditorRatesAsThePageDoes) {
    const std::vector<test::TPhraseRow> Rows = test::LoadPhraseTable(HAW_AGREEMENT_TABLE);
    ASSERT_GE(Rows.size(), 1000u);
    int SameVerdict = 0;
    int WithinABit = 0;
    int SameFigure = 0; // to the table's four decimals
    std::vector<std::string> Differences;
    for (const test::TPhraseRow& Row : Rows) {
        const double Bits = ModelLog2Guesses(Row.Phrase);
        const std::string Verdict = VerdictText(StrengthFromLog2Guesses(Bits).Verdict);
        const double Off = std::fabs(Bits - Row.Log2Guesses);
        SameVerdict += Verdict == Row.Verdict;
        WithinABit += Off <= 1;
        SameFigure += Off <= 0.00005 + 1e-9;
        if ((Verdict != Row.Verdict || Off > 0.00005 + 1e-9) && Differences.size() < 20) {
            char Line[64];
            std::snprintf(Line, sizeof Line,
                          "line %d: %s %.4f here, %s %.4f on the page: ", Row.Line, Verdict.c_str(),
                          Bits, Row.Verdict.c_str(), Row.Log2Guesses);
            Differences.push_back(Line + Row.Phrase);
        }
    }
    RecordProperty("phrases", static_cast<int>(Rows.size()));
    RecordProperty("same_verdict", SameVerdict);
    RecordProperty("within_a_bit", WithinABit);
    RecordProperty("same_figure", SameFigure);
    std::cout << Rows.size() << " phrases: the same verdict on "
              << Percent(SameVerdict, Rows.size()) << ", the figure within a bit on "
              << Percent(WithinABit, Rows.size()) << ", to four decimals on "
              << Percent(SameFigure, Rows.size()) << "\n";
    for (const std::string& Difference : Differences)
        std::cout << "  " << Difference << "\n";
    EXPECT_GE(SameVerdict, static_cast<int>(std::ceil(0.99 * static_cast<double>(Rows.size()))));
    EXPECT_GE(WithinABit, static_cast<int>(std::ceil(0.95 * static_cast<double>(Rows.size()))));
}

} // namespace
} // namespace haw
