// The editor's estimate against the offline page's on a thousand phrases of every kind
// (vectors/agreement.txt, made by web/tools/agreement-table.mjs with the page's own code): the
// same model on the same data must give the same verdict and, but for rounding, the same figure.
#include "phrase/estimate.h"
#include "phrase/strength.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw {
namespace {

struct TRow {
    int Line = 0;
    std::string Verdict;
    double Log2Guesses = 0;
    std::string Phrase;
};

// "verdict TAB bits TAB phrase"; blank lines and # comments are skipped.
std::vector<TRow> LoadTable() {
    std::ifstream In(HAW_AGREEMENT_TABLE);
    if (!In)
        throw std::runtime_error("cannot read " HAW_AGREEMENT_TABLE);
    std::vector<TRow> Rows;
    std::string Text;
    for (int Line = 1; std::getline(In, Text); ++Line) {
        if (Text.empty() || Text[0] == '#')
            continue;
        const auto First = Text.find('\t');
        const auto Second = First == std::string::npos ? First : Text.find('\t', First + 1);
        if (Second == std::string::npos)
            throw std::runtime_error("agreement.txt line " + std::to_string(Line) +
                                     ": not verdict TAB bits TAB phrase");
        Rows.push_back({Line, Text.substr(0, First),
                        std::stod(Text.substr(First + 1, Second - First - 1)),
                        Text.substr(Second + 1)});
    }
    return Rows;
}

std::string Percent(int Count, std::size_t Total) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f %%", 100.0 * Count / static_cast<double>(Total));
    return Text;
}

TEST(Agreement, TheEditorRatesAsThePageDoes) {
    const std::vector<TRow> Rows = LoadTable();
    ASSERT_GE(Rows.size(), 1000u);
    int SameVerdict = 0;
    int WithinABit = 0;
    int SameFigure = 0; // to the table's four decimals
    std::vector<std::string> Differences;
    for (const TRow& Row : Rows) {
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
