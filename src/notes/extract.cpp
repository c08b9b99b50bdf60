#include "notes/extract.h"

#include "common/ascii.h"
#include "common/lines.h"
#include "notes/envelope.h"

#include <algorithm>
#include <cstring>

namespace haw {

namespace {

bool IsBlankChar(char C) noexcept {
    return C == ' ' || C == '\t';
}

std::string_view SkipBlanks(std::string_view S) noexcept {
    std::size_t I = 0;
    while (I < S.size() && IsBlankChar(S[I]))
        ++I;
    return S.substr(I);
}

// A banner, once normalised, starts with an asterisk at its first character above U+0020, so
// most lines (every body line) are passed over without building their normal form.
bool MayBeBanner(std::string_view Line) noexcept {
    for (const char C : Line) {
        if (static_cast<unsigned char>(C) > 0x20)
            return C == '*';
    }
    return false;
}

} // namespace

bool IsNoteBanner(std::string_view Line, std::string_view Kind) {
    return MayBeBanner(Line) && IsBannerLine(Line, Kind);
}

bool StripQuote(std::string_view Line, std::size_t Depth, std::string_view& Rest) noexcept {
    for (std::size_t K = 0; K < Depth; ++K) {
        Line = SkipBlanks(Line);
        if (Line.empty() || Line.front() != '>')
            return false;
        Line.remove_prefix(1);
    }
    Rest = SkipBlanks(Line);
    return true;
}

std::size_t QuoteDepthOf(std::string_view Line, std::string_view& Rest) noexcept {
    std::size_t Depth = 0;
    for (;;) {
        Line = SkipBlanks(Line);
        if (Line.empty() || Line.front() != '>')
            break;
        Line.remove_prefix(1);
        ++Depth;
    }
    Rest = Line;
    return Depth;
}

std::string_view ExtractNote(std::string_view Text, std::string& Storage, TNoteLocation* Location) {
    TNoteLocation Where;
    TLineCursor Cursor(Text);
    std::size_t LineNo = 0;
    std::size_t StartPos = 0;
    std::string_view Line;
    std::string_view Rest;

    bool Found = false;
    while (!Found) {
        StartPos = Cursor.Pos();
        if (!Cursor.Next(Line))
            break;
        ++LineNo;
        Where.QuoteDepth = QuoteDepthOf(Line, Rest);
        Found = IsNoteBanner(Rest, StartKind);
    }
    if (!Found) {
        if (Location)
            *Location = TNoteLocation{};
        return Text;
    }
    Where.Found = true;
    Where.FirstLine = LineNo;
    Where.LastLine = LineNo;
    Where.Surrounded = !IsBlank(Text.substr(0, StartPos));

    const std::size_t Depth = Where.QuoteDepth;
    // Quoted notes are rebuilt line by line; the first pass only measures.
    std::size_t EndPos = Text.size();
    std::size_t Measured = Rest.size() + 2;
    for (;;) {
        const std::size_t LineStart = Cursor.Pos();
        if (!Cursor.Next(Line))
            break;
        if (!StripQuote(Line, Depth, Rest)) {
            // Mail programs sometimes leave blank lines unquoted; those do not end the block.
            if (!IsBlank(Line)) {
                EndPos = LineStart;
                break;
            }
            Rest = {};
        }
        ++LineNo;
        Where.LastLine = LineNo;
        Measured += Rest.size() + 2;
        if (IsNoteBanner(Rest, EndKind)) {
            Where.EndFound = true;
            EndPos = Cursor.Pos();
            break;
        }
    }
    Where.Surrounded = Where.Surrounded || !IsBlank(Text.substr(EndPos));
    if (Location)
        *Location = Where;

    const std::string_view Region = Text.substr(StartPos, EndPos - StartPos);
    if (Depth == 0)
        return Region;

    Storage.clear();
    Storage.reserve(Measured);
    TLineCursor RegionCursor(Region);
    while (RegionCursor.Next(Line)) {
        if (!StripQuote(Line, Depth, Rest))
            Rest = {};
        Storage.append(Rest);
        Storage.append("\r\n");
    }
    return Storage;
}

} // namespace haw
