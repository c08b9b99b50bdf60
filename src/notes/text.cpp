#include "notes/text.h"

#include "common/ascii.h"
#include "common/lines.h"

#include <algorithm>

namespace haw {

namespace {

constexpr std::size_t LeadingAsterisks = 22;
constexpr std::size_t BannerWidth = 70;

bool IsFramed(std::string_view S) noexcept {
    return S.size() >= 2 && S.front() == '*' && S.back() == '*';
}

bool ContainsNoCase(std::string_view Haystack, std::string_view Needle) noexcept {
    const auto It = std::search(Haystack.begin(), Haystack.end(), Needle.begin(), Needle.end(),
                                [](char A, char B) { return AsciiUpper(A) == AsciiUpper(B); });
    return It != Haystack.end() || Needle.empty();
}

} // namespace

std::string BannerLine(std::string_view Kind) {
    std::string Line(LeadingAsterisks, '*');
    Line += Kind;
    Line += ProductWord;
    Line += ' ';
    if (Line.size() < BannerWidth)
        Line.append(BannerWidth - Line.size(), '*');
    return Line;
}

std::string StartBanner() {
    return BannerLine(StartKind);
}

std::string EndBanner() {
    return BannerLine(EndKind);
}

std::string NormalizeBanner(std::string_view Line) {
    std::string Result(Line.size(), '\0');
    char* const Begin = Result.data();
    char* Out = Begin;
    bool PrevFromBlank = false;
    for (const char C : Line) {
        if (C == ' ' || C == '\t') {
            if (Out != Begin && !PrevFromBlank) {
                *Out++ = ' ';
                PrevFromBlank = true;
            }
        } else {
            *Out++ = AsciiUpper(C);
            PrevFromBlank = false;
        }
    }
    Result.resize(static_cast<std::size_t>(Out - Begin));
    const std::string_view Kept = Trim(Result);
    const std::size_t Lead = static_cast<std::size_t>(Kept.data() - Result.data());
    Result.resize(Lead + Kept.size());
    Result.erase(0, Lead);
    return Result;
}

namespace {

// The normalised forms a banner line is compared with.
struct TBannerForms {
    std::string Canonical; // the whole canonical banner
    std::string Word;      // the kind alone: START or END
};

TBannerForms FormsOf(std::string_view Kind) {
    return {NormalizeBanner(BannerLine(Kind)), NormalizeBanner(Kind)};
}

const TBannerForms& CachedForms(std::string_view Kind, TBannerForms& Other) {
    static const TBannerForms Start = FormsOf(StartKind);
    static const TBannerForms End = FormsOf(EndKind);
    if (Kind == StartKind)
        return Start;
    if (Kind == EndKind)
        return End;
    Other = FormsOf(Kind);
    return Other;
}

} // namespace

bool IsBannerLine(std::string_view Line, std::string_view Kind) {
    TBannerForms Other;
    const TBannerForms& Forms = CachedForms(Kind, Other);
    // The normalised line begins and ends with the first and last character above U+0020, so an
    // unframed line is refused here without copying it (the first line of any long plain text).
    if (!IsFramed(Trim(Line)) && IsFramed(Forms.Canonical))
        return false;
    const std::string Normal = NormalizeBanner(Line);
    if (Normal == Forms.Canonical)
        return true;
    if (!IsFramed(Normal))
        return false;
    return Normal.find(Forms.Word) != std::string::npos &&
           Normal.find(ProductWord) != std::string::npos;
}

std::vector<std::string_view> SplitLines(std::string_view Text) {
    std::vector<std::string_view> Lines;
    Lines.reserve(64);
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = FindLineBreak(Text, Start);
        Lines.push_back(Text.substr(Start, End - Start));
        if (End == Text.size())
            break;
        Start = SkipLineBreak(Text, End);
    }
    return Lines;
}

bool NextLine(std::string_view Text, std::size_t& Pos, std::string_view& Line) {
    if (Pos >= Text.size()) {
        Line = {};
        return false;
    }
    const std::size_t End = FindLineBreak(Text, Pos);
    Line = Text.substr(Pos, End - Pos);
    Pos = SkipLineBreak(Text, End);
    return true;
}

bool NextNonBlankLine(std::string_view Text, std::size_t& Pos, std::string_view& Line) {
    while (NextLine(Text, Pos, Line))
        if (!IsBlank(Line))
            return true;
    Line = {};
    return false;
}

TTextKind ClassifyText(std::string_view Text) {
    std::size_t Pos = 0;
    std::string_view Line;
    if (!NextNonBlankLine(Text, Pos, Line) || !IsBannerLine(Line, StartKind))
        return TTextKind::tkPlain;
    if (!NextNonBlankLine(Text, Pos, Line))
        return TTextKind::tkEncrypted;
    std::string Marker = "/";
    Marker.append(KdfNone).push_back('/');
    return ContainsNoCase(Line, Marker) ? TTextKind::tkScrambled : TTextKind::tkEncrypted;
}

} // namespace haw
