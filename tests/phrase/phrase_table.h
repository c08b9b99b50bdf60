// The phrase tables shared with the page (tests/phrase/vectors): a line is a verdict, TAB, log2
// of the guesses, TAB, any further columns, TAB, the phrase to the end of the line. Blank lines
// and # comments are skipped.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw::test {

struct TPhraseRow {
    int Line = 0;
    std::string Verdict;
    double Log2Guesses = 0;
    std::vector<std::string> More; // the columns between the figure and the phrase
    std::string Phrase;
};

// Throws naming the file and line when a line has fewer than 2 + MoreColumns fields before the
// phrase.
inline std::vector<TPhraseRow> LoadPhraseTable(const std::string& Path, int MoreColumns = 0) {
    std::ifstream In(Path);
    if (!In)
        throw std::runtime_error("cannot read " + Path);
    std::vector<TPhraseRow> Rows;
    std::string Text;
    for (int Line = 1; std::getline(In, Text); ++Line) {
        if (Text.empty() || Text[0] == '#')
            continue;
        std::vector<std::string> Fields;
        std::size_t From = 0;
        for (int I = 0; I < 2 + MoreColumns; ++I) {
            const std::size_t Tab = Text.find('\t', From);
            if (Tab == std::string::npos)
                throw std::runtime_error(Path + " line " + std::to_string(Line) + ": " +
                                         std::to_string(3 + MoreColumns) + " columns expected");
            Fields.push_back(Text.substr(From, Tab - From));
            From = Tab + 1;
        }
        Rows.push_back({Line, Fields[0], std::stod(Fields[1]),
                        std::vector<std::string>(Fields.begin() + 2, Fields.end()),
                        Text.substr(From)});
    }
    return Rows;
}

} // namespace haw::test
