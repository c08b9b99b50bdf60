#include "common/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace haw {

namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080ull;
constexpr std::size_t Utf16Head = 4096;

struct TScan {
    std::size_t Offset = std::string_view::npos; // start of the first ill-formed sequence
    bool Truncated = false; // that sequence is a sound beginning cut off by the end of the data
};

TScan Scan(std::string_view Data) noexcept {
    const auto* P = reinterpret_cast<const unsigned char*>(Data.data());
    const std::size_t Size = Data.size();
    std::size_t I = 0;
    while (I < Size) {
        if (P[I] < 0x80) {
            // Most files are mostly ASCII: skip it a word at a time.
            while (I + 8 <= Size) {
                std::uint64_t Word;
                std::memcpy(&Word, P + I, sizeof Word);
                if (Word & HighBits)
                    break;
                I += 8;
            }
            while (I < Size && P[I] < 0x80)
                ++I;
            continue;
        }

        // The lead byte fixes the length and the range of the second byte.
        const TUtf8Lead Lead = Utf8Lead(P[I]);
        const std::size_t Tail = Lead.Tail;
        unsigned char Low = Lead.Low;
        unsigned char High = Lead.High;
        if (Tail == 0)
            return {I, false};
        for (std::size_t K = 1; K <= Tail; ++K) {
            if (I + K >= Size)
                return {I, true};
            const unsigned char C = P[I + K];
            if (C < Low || C > High)
                return {I, false};
            Low = 0x80;
            High = 0xBF;
        }
        I += Tail + 1;
    }
    return {};
}

} // namespace

std::size_t FindInvalidUtf8(std::string_view Data) noexcept {
    return Scan(Data).Offset;
}

bool LooksLikeUtf16(std::string_view Data) noexcept {
    if (Data.starts_with("\xFF\xFE") || Data.starts_with("\xFE\xFF"))
        return true;
    const std::size_t Pairs = std::min(Data.size(), Utf16Head) / 2;
    std::size_t EvenZeros = 0;
    std::size_t OddZeros = 0;
    for (std::size_t I = 0; I < Pairs; ++I) {
        EvenZeros += Data[2 * I] == '\0';
        OddZeros += Data[2 * I + 1] == '\0';
    }
    const bool EvenMostly = 2 * EvenZeros > Pairs;
    const bool OddMostly = 2 * OddZeros > Pairs;
    // Zeros at both parities are binary data or UTF-32, not UTF-16.
    return Pairs > 0 && EvenMostly != OddMostly;
}

TUtf8Verdict JudgeUtf8(std::string_view Data) noexcept {
    if (LooksLikeUtf16(Data))
        return {TUtf8Problem::upUtf16, 0};
    const TScan Result = Scan(Data);
    if (Result.Offset == std::string_view::npos)
        return {};
    return {Result.Truncated ? TUtf8Problem::upCutShort : TUtf8Problem::upInvalidByte,
            Result.Offset};
}

bool Utf16Length(std::string_view Text, std::size_t& Units) noexcept {
    Units = 0;
    if (FindInvalidUtf8(Text) != std::string_view::npos)
        return false;
    // Well-formed: every byte that is not a continuation starts one character, and a four-byte
    // lead's character takes a surrogate pair.
    for (const char C : Text) {
        const auto B = static_cast<unsigned char>(C);
        Units += ((B & 0xC0) != 0x80 ? 1 : 0) + (B >= 0xF0 ? 1 : 0);
    }
    return true;
}

} // namespace haw
