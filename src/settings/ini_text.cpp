/*
 * Keeps an INI text as a plain list of lines and finds sections and keys by scanning that list
 * anew on each call, so no index has to be kept in step with edits. A lookup narrows from a
 * section's range of lines to one line's position and only then splits that line. Setting a value
 * takes the same route, then rewrites, inserts or appends lines. Writing out joins the lines
 * again, which is how comments and unknown keys survive.
 */
#include "settings/ini_text.h"

#include "common/ascii.h"
#include "common/lines.h"
#include "common/utf8.h"

#include <utility>

namespace haw {

namespace {

// The name of a "[Name]" line, trimmed; text after the closing bracket is ignored.
std::optional<std::string_view> SectionName(std::string_view Line) {
    const std::string_view T = Trim(Line);
    if (T.empty() || T.front() != '[')
        return std::nullopt;
    const auto Close = T.find(']');
    if (Close == std::string_view::npos)
        return std::nullopt;
    // "[ Window ] x" has its bracket at 9, so eight characters from position 1 are trimmed to
    // "Window". "[]" gives an empty name, which still counts as a header and ends the section
    // before it.
    return Trim(T.substr(1, Close - 1));
}

// Both are views into the line they were split from and end with it.
struct TKeyLine {
    std::string_view Key;
    std::string_view Value;
};

// The first "=" splits, so "Path = a=b" gives "Path" and "a=b". A header is ruled out first, or
// "[a=b]" would pass for a key.
std::optional<TKeyLine> KeyLine(std::string_view Line) {
    if (SectionName(Line))
        return std::nullopt;
    const auto Eq = Line.find('=');
    if (Eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view Key = Trim(Line.substr(0, Eq));
    if (Key.empty())
        return std::nullopt;
    return TKeyLine{Key, Trim(Line.substr(Eq + 1))};
}

std::string KeyValueLine(std::string_view Key, std::string_view Value) {
    std::string Line(Key);
    Line += '=';
    for (const char C : Value)
        if (C != '\r' && C != '\n')
            Line += C;
    return Line;
}

} // namespace

TIniText::TIniText(std::string_view Text) {
    if (Text.starts_with(Utf8Bom)) {
        FByteOrderMark = true;
        Text.remove_prefix(Utf8Bom.size());
    }
    bool BreakSeen = false;
    TLineCursor Cursor(Text);
    std::string_view Line;
    while (Cursor.Next(Line)) {
        FLines.emplace_back(Line);
        // Only the first break found is kept; a text without one leaves FBreak at its initial LF.
        if (!BreakSeen && !Cursor.Break().empty()) {
            FBreak = Cursor.Break();
            BreakSeen = true;
        }
    }
}

std::optional<TIniText::TRange> TIniText::FindSection(std::string_view Section) const {
    for (std::size_t I = 0; I < FLines.size(); ++I) {
        const auto Name = SectionName(FLines[I]);
        if (!Name || !AsciiSameText(*Name, Section))
            continue;
        std::size_t End = I + 1;
        // The section runs to the next header of whatever name, or to the end of the text.
        while (End < FLines.size() && !SectionName(FLines[End]))
            ++End;
        return TRange{I, End};
    }
    return std::nullopt;
}

std::optional<std::size_t> TIniText::FindKey(const TRange& Range, std::string_view Key) const {
    for (std::size_t I = Range.Begin + 1; I < Range.End; ++I) {
        const auto Line = KeyLine(FLines[I]);
        if (Line && AsciiSameText(Line->Key, Key))
            return I;
    }
    return std::nullopt;
}

std::optional<std::string> TIniText::Value(std::string_view Section, std::string_view Key) const {
    const auto Range = FindSection(Section);
    if (!Range)
        return std::nullopt;
    const auto Index = FindKey(*Range, Key);
    if (!Index)
        return std::nullopt;
    // FindKey returns only lines that KeyLine accepts, so the optional holds a value here.
    return std::string(KeyLine(FLines[*Index])->Value);
}

void TIniText::SetValue(std::string_view Section, std::string_view Key, std::string_view Value) {
    const auto Range = FindSection(Section);
    if (!Range) {
        if (!FLines.empty() && !IsBlank(FLines.back()))
            FLines.emplace_back();
        std::string Header = "[";
        Header.append(Section).push_back(']');
        FLines.push_back(std::move(Header));
        FLines.push_back(KeyValueLine(Key, Value));
        return;
    }
    if (const auto Index = FindKey(*Range, Key)) {
        // Key is a view into the line about to be replaced, so it is copied first. Setting
        // FontSize to 12 turns "fontsize=9" into "fontsize=12".
        const std::string Spelt(KeyLine(FLines[*Index])->Key);
        FLines[*Index] = KeyValueLine(Spelt, Value);
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    std::size_t At = Range->End;
    // With the header at 0, keys at 1 and 2, a blank at 3 and End 4, At becomes 3 and the key goes
    // in before the blank. Stopping at Begin + 1 keeps it below the header.
    while (At > Range->Begin + 1 && IsBlank(FLines[At - 1]))
        --At;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(At), KeyValueLine(Key, Value));
}

std::string TIniText::Text() const {
    std::string Out;
    if (FByteOrderMark)
        Out += Utf8Bom;
    for (const std::string& Line : FLines) {
        Out += Line;
        // The last line gets a break too.
        Out += FBreak;
    }
    return Out;
}

} // namespace haw
