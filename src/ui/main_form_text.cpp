#include "ui/main_form_text.h"

#include <algorithm>

namespace haw {

namespace {

constexpr char16_t ParagraphSeparator = 0x2029;
constexpr char32_t Replacement = 0xFFFD;

bool IsHigh(char16_t C) noexcept {
    return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLow(char16_t C) noexcept {
    return C >= 0xDC00 && C <= 0xDFFF;
}

} // namespace

bool IsBlankLine(QStringView Line) noexcept {
    return std::all_of(Line.begin(), Line.end(), [](QChar C) { return C.unicode() <= 0x20; });
}

std::int64_t RawUtf8ByteCount(QStringView Raw) noexcept {
    const char16_t* P = Raw.utf16();
    const qsizetype Length = Raw.size();
    std::int64_t Count = 0;
    for (qsizetype I = 0; I < Length; ++I) {
        const char16_t C = P[I];
        if (C < 0x80)
            Count += 1;
        else if (C < 0x800 || C == ParagraphSeparator)
            Count += 2;
        else if (IsHigh(C) && I + 1 < Length && IsLow(P[I + 1])) {
            Count += 4;
            ++I;
        } else
            Count += 3;
    }
    return Count;
}

QString EditorFromRaw(QString Raw) {
    Raw.replace(QChar(ParagraphSeparator), QStringLiteral("\r\n"));
    return Raw;
}

std::string RawToUtf8(QStringView Raw) {
    std::string Out;
    Out.reserve(static_cast<std::size_t>(RawUtf8ByteCount(Raw)));
    const char16_t* P = Raw.utf16();
    const qsizetype Length = Raw.size();
    for (qsizetype I = 0; I < Length; ++I) {
        const char16_t C = P[I];
        if (C < 0x80) {
            Out.push_back(static_cast<char>(C));
            continue;
        }
        if (C == ParagraphSeparator) {
            Out += "\r\n";
            continue;
        }
        char32_t Code = C;
        if (IsHigh(C) && I + 1 < Length && IsLow(P[I + 1])) {
            Code = 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) + (P[I + 1] - 0xDC00);
            ++I;
        } else if (IsHigh(C) || IsLow(C)) {
            Code = Replacement;
        }
        if (Code < 0x800) {
            Out.push_back(static_cast<char>(0xC0 | (Code >> 6)));
        } else if (Code < 0x10000) {
            Out.push_back(static_cast<char>(0xE0 | (Code >> 12)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        } else {
            Out.push_back(static_cast<char>(0xF0 | (Code >> 18)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
            Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        }
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
    return Out;
}

void WipeQString(QString& Text) noexcept {
    if (!Text.isDetached()) {
        Text.clear(); // another copy shares the buffer; writing would only make a new one
        return;
    }
    std::fill(Text.begin(), Text.end(), QChar(u'0'));
    Text.clear();
}

} // namespace haw
