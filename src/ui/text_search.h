// Find's searches over the editor's document, by QTextDocument::find's rules: case folded unless
// the case must match, whole words as it judges them (and where it goes on after a part of a
// word), a no-break space found as a space, never a match across a line break. Near the start of
// a search it reads the lines one by one as QTextDocument::find does, so a match close by costs a
// line or two; farther on it copies the text once and scans the copy, so a word the text lacks
// costs one reading of it in either direction, round the end included.
#pragma once

#include <QString>
#include <QTextDocument>
#include <array>
#include <vector>

class QTextBlock;

namespace haw {

class THawTextSearch {
public:
    // How many characters are read line by line before the rest is copied whole.
    static constexpr int DefaultNearChars = 1 << 16;

    // Options: QTextDocument::FindCaseSensitively and FindWholeWords (FindBackward is ignored).
    THawTextSearch(const QTextDocument& Document, QString Term, QTextDocument::FindFlags Options,
                   int NearChars = DefaultNearChars);
    ~THawTextSearch();
    THawTextSearch(const THawTextSearch&) = delete;
    THawTextSearch& operator=(const THawTextSearch&) = delete;

    struct TMatch {
        int Start = -1; // -1: none
        bool Wrapped = false;
    };
    // Find Next (after the selection [SelectionStart, SelectionEnd)) or Find Previous (before
    // it), then once round the end of the text: what QTextDocument::find from the selection and
    // then from the other end gives.
    [[nodiscard]] TMatch Around(int SelectionStart, int SelectionEnd, bool Previous);
    // QTextDocument::find(Term, From) forwards.
    [[nodiscard]] int Forward(int From) { return Forward(From, -1); }
    // QTextDocument::find(Term, From, FindBackward).
    [[nodiscard]] int Backward(int From) { return Backward(From, -1); }
    [[nodiscard]] int Length() const noexcept { return static_cast<int>(FTerm.size()); }

private:
    // Known: a search from there (forwards) found nothing, or every match starting before it
    // (backwards) was looked at and refused; the search may stop where it meets that one's path.
    // QTextDocument::find with the search's options, for a term the scan does not take.
    [[nodiscard]] int QtFind(int From, QTextDocument::FindFlags How) const;
    int Forward(int From, int Known);
    int Backward(int From, int Known);
    // QTextDocument::find's search of one line, from Offset (a start at most Offset, Backward).
    int InBlock(const QTextBlock& Block, int Offset, bool Backward) const;
    int CopyForward(int From, int Known);
    int CopyBackward(int Limit, int Known);
    // The first (last, backwards) place in the copy where the term's characters stand, starting
    // in [Low, High]; -1 when there is none.
    int NextInCopy(int Low, int High) const;
    int PreviousInCopy(int Low, int High) const;
    [[nodiscard]] bool SameAt(int Start) const;
    [[nodiscard]] bool WholeAt(int Start) const;
    [[nodiscard]] char32_t CopyUnit(int At, bool AfterStart) const;
    void Copy();

    const QTextDocument& FDocument;
    QString FTerm;
    bool FMatchCase;
    bool FWholeWords;
    int FNearChars;
    // False for a term this search cannot compare as QString does (a lone surrogate, a line
    // break, a character more than four units fold to): QTextDocument::find then does the work.
    bool FScannable = false;
    // The term as compared: each unit folded, and after a high surrogate the pair's folded code
    // point.
    std::vector<char32_t> FFolded;
    // The unit the copy is scanned for, its place in the term, and the text's units that compare
    // equal to it.
    int FKey = 0;
    std::array<char16_t, 4> FKeyUnits{};
    int FKeyCount = 0;
    QString FCopy;
    bool FCopied = false;
};

} // namespace haw
