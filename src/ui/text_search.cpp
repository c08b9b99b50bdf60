#include "ui/text_search.h"

#include "session/raw_text.h"

#include <QTextBlock>
#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace haw {

namespace {

constexpr char16_t NoBreakSpace = 0xA0;
constexpr char16_t ParagraphSeparator = 0x2029;

bool IsHigh(char32_t C) noexcept {
    return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLow(char32_t C) noexcept {
    return C >= 0xDC00 && C <= 0xDFFF;
}

// Each unit's simple case folding, as QString compares without regard to case (surrogates are
// their own), and the units of a line as the search sees them folded, a no-break space as a
// space; then every unit in the order of that, to find the units that fold alike.
struct TFolding {
    std::vector<char16_t> Folded = std::vector<char16_t>(0x10000);
    std::vector<char16_t> Seen = std::vector<char16_t>(0x10000);
    std::vector<char16_t> BySeen = std::vector<char16_t>(0x10000);

    TFolding() {
        for (char32_t U = 0; U < 0x10000; ++U) {
            const char32_t To = QChar::toCaseFolded(U);
            Folded[U] = static_cast<char16_t>(To < 0x10000 ? To : U);
        }
        for (char32_t U = 0; U < 0x10000; ++U) {
            Seen[U] = Folded[U == NoBreakSpace ? u' ' : U];
            BySeen[U] = static_cast<char16_t>(U);
        }
        std::stable_sort(BySeen.begin(), BySeen.end(),
                         [this](char16_t A, char16_t B) { return Seen[A] < Seen[B]; });
    }
};

const TFolding& Folding() {
    static const TFolding Table;
    return Table;
}

char32_t FoldedPair(char16_t High, char16_t Low) noexcept {
    return QChar::toCaseFolded(QChar::surrogateToUcs4(High, Low));
}

// How often a character comes in most texts, the rarest lowest: the copy is scanned for the
// term's rarest one. Only the speed of a search depends on it.
int Commonness(char32_t Folded) {
    static constexpr char ByFrequency[] = "zqxjkvbpygfwmucldrhsnioate";
    if (Folded == u' ')
        return 1000;
    if (Folded >= u'a' && Folded <= u'z')
        return 10 + 4 * static_cast<int>(std::char_traits<char>::find(ByFrequency, 26,
                                                                      static_cast<char>(Folded)) -
                                         ByFrequency);
    if (Folded >= u'0' && Folded <= u'9')
        return 40;
    if (Folded < 0x80)
        return 30;
    return 25;
}

// The first unit in [From, To) that is one of Units, or To.
qsizetype ScanForward(const char16_t* Text, qsizetype From, qsizetype To,
                      const std::array<char16_t, 4>& Units) {
#if defined(__SSE2__)
    const __m128i A = _mm_set1_epi16(static_cast<short>(Units[0]));
    const __m128i B = _mm_set1_epi16(static_cast<short>(Units[1]));
    const __m128i C = _mm_set1_epi16(static_cast<short>(Units[2]));
    const __m128i D = _mm_set1_epi16(static_cast<short>(Units[3]));
    for (; From + 8 <= To; From += 8) {
        const __m128i Eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text + From));
        const __m128i Hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(Eight, A), _mm_cmpeq_epi16(Eight, B)),
                         _mm_or_si128(_mm_cmpeq_epi16(Eight, C), _mm_cmpeq_epi16(Eight, D)));
        if (const auto Mask = static_cast<unsigned>(_mm_movemask_epi8(Hits)); Mask != 0)
            return From + std::countr_zero(Mask) / 2;
    }
#endif
    for (; From < To; ++From) {
        const char16_t U = Text[From];
        if (U == Units[0] || U == Units[1] || U == Units[2] || U == Units[3])
            return From;
    }
    return To;
}

// The last unit in [From, To) that is one of Units, or From - 1.
qsizetype ScanBackward(const char16_t* Text, qsizetype From, qsizetype To,
                       const std::array<char16_t, 4>& Units) {
#if defined(__SSE2__)
    const __m128i A = _mm_set1_epi16(static_cast<short>(Units[0]));
    const __m128i B = _mm_set1_epi16(static_cast<short>(Units[1]));
    const __m128i C = _mm_set1_epi16(static_cast<short>(Units[2]));
    const __m128i D = _mm_set1_epi16(static_cast<short>(Units[3]));
    for (; To - 8 >= From; To -= 8) {
        const __m128i Eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text + To - 8));
        const __m128i Hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(Eight, A), _mm_cmpeq_epi16(Eight, B)),
                         _mm_or_si128(_mm_cmpeq_epi16(Eight, C), _mm_cmpeq_epi16(Eight, D)));
        if (const auto Mask = static_cast<unsigned>(_mm_movemask_epi8(Hits)); Mask != 0)
            return To - 8 + (31 - std::countl_zero(Mask)) / 2;
    }
#endif
    for (--To; To >= From; --To) {
        const char16_t U = Text[To];
        if (U == Units[0] || U == Units[1] || U == Units[2] || U == Units[3])
            return To;
    }
    return From - 1;
}

} // namespace

THawTextSearch::THawTextSearch(const QTextDocument& Document, QString Term,
                               QTextDocument::FindFlags Options, int NearChars)
    : FDocument(Document), FTerm(std::move(Term)),
      FMatchCase(Options.testFlag(QTextDocument::FindCaseSensitively)),
      FWholeWords(Options.testFlag(QTextDocument::FindWholeWords)),
      FNearChars(std::max(NearChars, 0)) {
    const auto* Units = reinterpret_cast<const char16_t*>(FTerm.constData());
    const qsizetype Size = FTerm.size();
    FScannable = Size > 0;
    for (qsizetype I = 0; I < Size && FScannable; ++I) {
        const char16_t U = Units[I];
        const bool Paired = (IsHigh(U) && I + 1 < Size && IsLow(Units[I + 1])) ||
                            (IsLow(U) && I > 0 && IsHigh(Units[I - 1]));
        FScannable = U != ParagraphSeparator && (Paired || !(IsHigh(U) || IsLow(U)));
    }
    if (!FScannable)
        return;
    const TFolding& Fold = Folding();
    FFolded.resize(static_cast<std::size_t>(Size));
    int Rarest = std::numeric_limits<int>::max();
    for (qsizetype I = 0; I < Size; ++I) {
        const char16_t U = Units[I];
        char32_t& Folded = FFolded[static_cast<std::size_t>(I)];
        if (FMatchCase)
            Folded = U;
        else if (IsLow(U))
            Folded = FoldedPair(Units[I - 1], U);
        else
            Folded = Fold.Folded[U];
        // A low surrogate compares with its pair, so it cannot be looked for alone.
        if (!IsLow(U) && Commonness(Folded) < Rarest) {
            Rarest = Commonness(Folded);
            FKey = static_cast<int>(I);
        }
    }
    // The text's units that compare equal to the key, as the copy holds them.
    const char32_t Key = FFolded[static_cast<std::size_t>(FKey)];
    std::vector<char16_t> Equal;
    if (IsHigh(Key) || FMatchCase) {
        if (Key != NoBreakSpace)
            Equal.push_back(static_cast<char16_t>(Key));
        if (Key == u' ')
            Equal.push_back(NoBreakSpace);
    } else {
        const auto Value = static_cast<char16_t>(Key);
        const auto First = std::lower_bound(
            Fold.BySeen.begin(), Fold.BySeen.end(), Value,
            [&Fold](char16_t Unit, char16_t Than) { return Fold.Seen[Unit] < Than; });
        const auto Last = std::upper_bound(
            First, Fold.BySeen.end(), Value,
            [&Fold](char16_t Than, char16_t Unit) { return Than < Fold.Seen[Unit]; });
        Equal.assign(First, Last);
    }
    // Unicode's simple case folding makes no more than four units alike; should more come,
    // QTextDocument::find does the work.
    FKeyCount = static_cast<int>(Equal.size());
    if (FKeyCount > static_cast<int>(FKeyUnits.size())) {
        FScannable = false;
        return;
    }
    FKeyUnits.fill(Equal.empty() ? char16_t{0} : Equal.front());
    std::copy(Equal.begin(), Equal.end(), FKeyUnits.begin());
}

THawTextSearch::~THawTextSearch() {
    WipeQString(FCopy);
}

THawTextSearch::TMatch THawTextSearch::Around(int SelectionStart, int SelectionEnd, bool Previous) {
    const int End = FDocument.characterCount() - 1;
    if (!Previous) {
        if (const int At = Forward(SelectionEnd, -1); At >= 0)
            return {At, false};
        const int Round = Forward(0, SelectionEnd);
        return {Round, Round >= 0};
    }
    if (const int At = Backward(SelectionStart, -1); At >= 0)
        return {At, false};
    const int Round = Backward(End, SelectionStart);
    return {Round, Round >= 0};
}

int THawTextSearch::QtFind(int From, QTextDocument::FindFlags How) const {
    if (FMatchCase)
        How |= QTextDocument::FindCaseSensitively;
    if (FWholeWords)
        How |= QTextDocument::FindWholeWords;
    const QTextCursor Found = FDocument.find(FTerm, From, How);
    return Found.isNull() ? -1 : Found.selectionStart();
}

int THawTextSearch::Forward(int From, int Known) {
    if (!FScannable)
        return QtFind(From, {});
    QTextBlock Block = FDocument.findBlock(From);
    int Offset = From - Block.position();
    int Read = 0;
    while (Block.isValid()) {
        if (FCopied || Read >= FNearChars)
            return CopyForward(Block.position() + Offset, Known);
        if (const int At = InBlock(Block, Offset, false); At >= 0)
            return At;
        Read += Block.length();
        Block = Block.next();
        Offset = 0;
    }
    return -1;
}

int THawTextSearch::Backward(int From, int Known) {
    if (!FScannable)
        return QtFind(From, QTextDocument::FindBackward);
    // The caret stands between characters: the one at From is not before it.
    const int At = From - 1;
    if (At < 0)
        return -1;
    QTextBlock Block = FDocument.findBlock(At);
    int Offset = At - Block.position();
    if (Offset == Block.length() - 1)
        --Offset; // the line's own break
    int Read = 0;
    while (Block.isValid()) {
        if (FCopied || Read >= FNearChars)
            return CopyBackward(Block.position() + Offset, Known);
        if (const int Found = InBlock(Block, Offset, true); Found >= 0)
            return Found;
        Read += Block.length();
        Block = Block.previous();
        Offset = Block.length() - 2;
    }
    return -1;
}

int THawTextSearch::InBlock(const QTextBlock& Block, int Offset, bool Backward) const {
    QString Text = Block.text();
    Text.replace(QChar::Nbsp, u' ');
    const Qt::CaseSensitivity Case = FMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int Found = -1;
    while (Offset >= 0 && Offset <= Text.size()) {
        const qsizetype At =
            Backward ? Text.lastIndexOf(FTerm, Offset, Case) : Text.indexOf(FTerm, Offset, Case);
        if (At < 0)
            break;
        const qsizetype End = At + FTerm.size();
        if (FWholeWords && ((At != 0 && Text.at(At - 1).isLetterOrNumber()) ||
                            (End != Text.size() && Text.at(End).isLetterOrNumber()))) {
            // On past the part of a word, as QTextDocument::find goes on.
            Offset = static_cast<int>(Backward ? At - 1 : End + 1);
            continue;
        }
        Found = Block.position() + static_cast<int>(At);
        break;
    }
    WipeQString(Text);
    return Found;
}

void THawTextSearch::Copy() {
    if (FCopied)
        return;
    FCopy = FDocument.toRawText();
    FCopied = true;
}

int THawTextSearch::CopyForward(int From, int Known) {
    Copy();
    const int Size = Length();
    const int Last = static_cast<int>(FCopy.size()) - Size; // the last start that fits
    // Without whole words every place the term stands is a match, so none stands from Known on.
    const int High = Known >= 0 && !FWholeWords ? std::min(Last, Known - 1) : Last;
    int Next = From;
    int Theirs = -2; // where the search from Known looked next: not yet known
    for (;;) {
        const int At = NextInCopy(Next, High);
        if (At < 0)
            return -1;
        if (Known >= 0 && At >= Known) {
            // From Known on, this search looks where that one looked once it looks at the same
            // place; there it found nothing.
            if (Theirs == -2)
                Theirs = NextInCopy(Known, Last);
            while (Theirs >= 0 && Theirs < At)
                Theirs = NextInCopy(Theirs + Size + 1, Last);
            if (Theirs == At)
                return -1;
        }
        if (!FWholeWords || WholeAt(At))
            return At;
        Next = At + Size + 1;
    }
}

int THawTextSearch::CopyBackward(int Limit, int Known) {
    Copy();
    // Backwards every place is looked at in turn, so those before Known were all refused.
    const int Low = std::max(Known, 0);
    for (int High = Limit;;) {
        const int At = PreviousInCopy(Low, High);
        if (At < 0)
            return -1;
        if (!FWholeWords || WholeAt(At))
            return At;
        High = At - 1;
    }
}

int THawTextSearch::NextInCopy(int Low, int High) const {
    High = std::min(High, static_cast<int>(FCopy.size()) - Length());
    if (Low > High || FKeyCount == 0)
        return -1;
    const auto* Text = reinterpret_cast<const char16_t*>(FCopy.constData());
    qsizetype Unit = Low + FKey;
    const qsizetype End = static_cast<qsizetype>(High) + FKey + 1;
    while (Unit < End) {
        Unit = ScanForward(Text, Unit, End, FKeyUnits);
        if (Unit == End)
            return -1;
        if (SameAt(static_cast<int>(Unit) - FKey))
            return static_cast<int>(Unit) - FKey;
        ++Unit;
    }
    return -1;
}

int THawTextSearch::PreviousInCopy(int Low, int High) const {
    High = std::min(High, static_cast<int>(FCopy.size()) - Length());
    Low = std::max(Low, 0);
    if (Low > High || FKeyCount == 0)
        return -1;
    const auto* Text = reinterpret_cast<const char16_t*>(FCopy.constData());
    const qsizetype First = static_cast<qsizetype>(Low) + FKey;
    qsizetype Unit = static_cast<qsizetype>(High) + FKey;
    while (Unit >= First) {
        Unit = ScanBackward(Text, First, Unit + 1, FKeyUnits);
        if (Unit < First)
            return -1;
        if (SameAt(static_cast<int>(Unit) - FKey))
            return static_cast<int>(Unit) - FKey;
        --Unit;
    }
    return -1;
}

char32_t THawTextSearch::CopyUnit(int At, bool AfterStart) const {
    const char16_t U = FCopy.at(At).unicode();
    const char16_t Unit = U == NoBreakSpace ? u' ' : U;
    if (FMatchCase)
        return Unit;
    // Within the match a low surrogate goes with the high one before it, as QString compares.
    if (AfterStart && IsLow(Unit) && IsHigh(FCopy.at(At - 1).unicode()))
        return FoldedPair(FCopy.at(At - 1).unicode(), Unit);
    return Folding().Folded[Unit];
}

bool THawTextSearch::SameAt(int Start) const {
    for (int I = 0; I < Length(); ++I)
        if (CopyUnit(Start + I, I > 0) != FFolded[static_cast<std::size_t>(I)])
            return false;
    return true;
}

bool THawTextSearch::WholeAt(int Start) const {
    const int End = Start + Length();
    return (Start == 0 || !FCopy.at(Start - 1).isLetterOrNumber()) &&
           (End == FCopy.size() || !FCopy.at(End).isLetterOrNumber());
}

} // namespace haw
