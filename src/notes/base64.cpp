#include "notes/base64.h"

#include <array>

namespace haw {

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(Alphabet.size() == 64);

constexpr std::int8_t Invalid = -1;
constexpr std::int8_t Blank = -2;
constexpr std::int8_t Pad = -3;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> T{};
    for (auto& V : T)
        V = Invalid;
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        T[static_cast<unsigned char>(Alphabet[I])] = static_cast<std::int8_t>(I);
    T['\t'] = T['\n'] = T['\r'] = T[' '] = Blank;
    T['='] = Pad;
    return T;
}

constexpr std::array<std::int8_t, 256> DecodeTable = MakeDecodeTable();

inline void EncodeGroup(const std::uint8_t* In, std::size_t Have, char* Out) noexcept {
    const std::uint32_t B0 = In[0];
    const std::uint32_t B1 = Have > 1 ? In[1] : 0;
    const std::uint32_t B2 = Have > 2 ? In[2] : 0;
    Out[0] = Alphabet[B0 >> 2];
    Out[1] = Alphabet[((B0 & 3) << 4) | (B1 >> 4)];
    Out[2] = Have > 1 ? Alphabet[((B1 & 15) << 2) | (B2 >> 6)] : '=';
    Out[3] = Have > 2 ? Alphabet[B2 & 63] : '=';
}

// Unbroken Base64 of Count bytes; returns the position after the output.
char* EncodeRun(const std::uint8_t* In, std::size_t Count, char* Out) noexcept {
    while (Count >= 3) {
        EncodeGroup(In, 3, Out);
        In += 3;
        Count -= 3;
        Out += 4;
    }
    if (Count > 0) {
        EncodeGroup(In, Count, Out);
        Out += 4;
    }
    return Out;
}

} // namespace

std::size_t Base64EncodedLength(std::size_t Count, std::int32_t LineWidth) noexcept {
    const std::size_t Chars = (Count + 2) / 3 * 4;
    if (Chars == 0 || LineWidth <= 0)
        return Chars;
    const std::size_t Width = static_cast<std::size_t>(LineWidth);
    const std::size_t Lines = (Chars + Width - 1) / Width;
    return Chars + 2 * (Lines - 1);
}

char* Base64EncodeInto(std::span<const std::uint8_t> Data, std::int32_t LineWidth,
                       char* Out) noexcept {
    const std::uint8_t* In = Data.data();
    std::size_t Left = Data.size();
    if (LineWidth <= 0)
        return EncodeRun(In, Left, Out);

    const std::size_t Width = static_cast<std::size_t>(LineWidth);
    if (Width % 4 == 0) {
        // Whole groups per line: encode a line's worth of bytes at a time.
        const std::size_t PerLine = Width / 4 * 3;
        while (Left > PerLine) {
            Out = EncodeRun(In, PerLine, Out);
            *Out++ = '\r';
            *Out++ = '\n';
            In += PerLine;
            Left -= PerLine;
        }
        return EncodeRun(In, Left, Out);
    }

    // Odd widths split groups across lines.
    std::size_t Column = 0;
    char Group[4];
    while (Left > 0) {
        const std::size_t Have = Left < 3 ? Left : 3;
        EncodeGroup(In, Have, Group);
        In += Have;
        Left -= Have;
        for (char C : Group) {
            if (Column == Width) {
                *Out++ = '\r';
                *Out++ = '\n';
                Column = 0;
            }
            *Out++ = C;
            ++Column;
        }
    }
    return Out;
}

std::string Base64Encode(std::span<const std::uint8_t> Data, std::int32_t LineWidth) {
    std::string Result(Base64EncodedLength(Data.size(), LineWidth), '\0');
    Base64EncodeInto(Data, LineWidth, Result.data());
    return Result;
}

bool Base64Decode(std::string_view Text, Bytes& Data) {
    Data.clear();
    Data.resize(Text.size() / 4 * 3 + 3);
    std::uint8_t* Out = Data.data();
    std::uint32_t Acc = 0;
    int InGroup = 0;
    std::size_t DataChars = 0;
    int Pads = 0;

    for (const char C : Text) {
        const std::int8_t V = DecodeTable[static_cast<unsigned char>(C)];
        if (V >= 0) {
            if (Pads > 0) { // "=" may only end the text
                Data.clear();
                return false;
            }
            Acc = (Acc << 6) | static_cast<std::uint32_t>(V);
            ++DataChars;
            if (++InGroup == 4) {
                *Out++ = static_cast<std::uint8_t>(Acc >> 16);
                *Out++ = static_cast<std::uint8_t>(Acc >> 8);
                *Out++ = static_cast<std::uint8_t>(Acc);
                InGroup = 0;
                Acc = 0;
            }
        } else if (V == Pad) {
            if (++Pads > 2) {
                Data.clear();
                return false;
            }
        } else if (V != Blank) {
            Data.clear();
            return false;
        }
    }

    // A pad run is valid only where the appended padding would complete the last group.
    bool Valid = true;
    if (DataChars == 0)
        Valid = Pads == 0;
    else if (InGroup == 0)
        Valid = Pads == 0;
    else if (InGroup == 1)
        Valid = false;
    else if (InGroup == 2)
        *Out++ = static_cast<std::uint8_t>(Acc >> 4); // leftover bits are ignored
    else if (Pads <= 1) {
        *Out++ = static_cast<std::uint8_t>(Acc >> 10);
        *Out++ = static_cast<std::uint8_t>(Acc >> 2);
    } else
        Valid = false;

    if (!Valid) {
        Data.clear();
        return false;
    }
    Data.resize(static_cast<std::size_t>(Out - Data.data()));
    return true;
}

} // namespace haw
