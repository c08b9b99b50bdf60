// JudgeUtf8 against a plain decoder that computes each code point and then judges it (shortest
// form, no surrogate, at most U+10FFFF), and the round trip of valid text through UTF-32.
#include "common/utf8.h"
#include "fuzz_support.h"

#include <string>

namespace {

struct TDecoded {
    std::u32string Text;
    std::size_t Invalid = std::string_view::npos; // start of the first bad sequence
    bool Truncated = false;
};

TDecoded Decode(std::string_view Data) {
    TDecoded Out;
    std::size_t I = 0;
    while (I < Data.size()) {
        const auto Lead = static_cast<unsigned char>(Data[I]);
        std::size_t Length = 0;
        char32_t Code = 0;
        if (Lead < 0x80) {
            Length = 1;
            Code = Lead;
        } else if ((Lead & 0xE0) == 0xC0) {
            Length = 2;
            Code = Lead & 0x1F;
        } else if ((Lead & 0xF0) == 0xE0) {
            Length = 3;
            Code = Lead & 0x0F;
        } else if ((Lead & 0xF8) == 0xF0) {
            Length = 4;
            Code = Lead & 0x07;
        } else {
            Out.Invalid = I;
            return Out;
        }
        std::size_t K = 1;
        for (; K < Length && I + K < Data.size(); ++K) {
            const auto C = static_cast<unsigned char>(Data[I + K]);
            if ((C & 0xC0) != 0x80)
                break;
            Code = (Code << 6) | (C & 0x3F);
        }
        static constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (K < Length) {
            // Cut off at the end only counts as such when the bytes so far could still have
            // become a sound character.
            const std::size_t Missing = Length - K;
            const char32_t Lowest = Code << (6 * Missing);
            const char32_t Highest = ((Code + 1) << (6 * Missing)) - 1;
            const bool Possible = Highest >= Shortest[Length] && Lowest <= 0x10FFFF &&
                                  !(Lowest >= 0xD800 && Highest <= 0xDFFF);
            Out.Invalid = I;
            Out.Truncated = I + K == Data.size() && Possible;
            return Out;
        }
        if (Code < Shortest[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
            Out.Invalid = I;
            return Out;
        }
        Out.Text += Code;
        I += Length;
    }
    return Out;
}

std::string Encode(const std::u32string& Text) {
    std::string Out;
    for (const char32_t C : Text) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else if (C < 0x800) {
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        } else if (C < 0x10000) {
            Out += static_cast<char>(0xE0 | (C >> 12));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (C >> 18));
            Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes = hawfuzz::AsText(Data, Size);
    const TDecoded Ref = Decode(Bytes);
    FUZZ_CHECK(haw::FindInvalidUtf8(Bytes) == Ref.Invalid);

    const haw::TUtf8Verdict Verdict = haw::JudgeUtf8(Bytes);
    const bool Utf16 = haw::LooksLikeUtf16(Bytes);
    if (Utf16)
        FUZZ_CHECK(Verdict.Problem == haw::TUtf8Problem::upUtf16);
    else if (Ref.Invalid == std::string_view::npos)
        FUZZ_CHECK(Verdict.Problem == haw::TUtf8Problem::upNone);
    else
        FUZZ_CHECK(Verdict.Offset == Ref.Invalid &&
                   Verdict.Problem == (Ref.Truncated ? haw::TUtf8Problem::upCutShort
                                                     : haw::TUtf8Problem::upInvalidByte));
    if (Ref.Invalid == std::string_view::npos)
        FUZZ_CHECK(Encode(Ref.Text) == Bytes);
    return 0;
}
