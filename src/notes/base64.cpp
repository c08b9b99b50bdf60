#include "notes/base64.h"

#include "notes/base64_simd.h"

#include <array>
#include <cstring>

namespace haw {

using detail::TBase64Path;

namespace {

// The vector code of a path: none for the scalar path, nor on other processors.
struct TVectorCode {
    std::size_t (*EncodeBlocks)(const std::uint8_t*, std::size_t, char*) noexcept;
    char* (*EncodeLines)(const std::uint8_t*, std::size_t, std::size_t, char*) noexcept;
    std::size_t (*DecodeBlocks)(const unsigned char*, std::size_t, std::uint8_t*) noexcept;
    std::size_t (*DecodeLines)(const unsigned char*, std::size_t, std::uint8_t*) noexcept;
};

const TVectorCode* VectorCode([[maybe_unused]] TBase64Path Path) noexcept {
#ifdef HAW_BASE64_VECTORS
    static constexpr TVectorCode Ssse3{detail::EncodeBlocksSsse3, detail::EncodeLinesSsse3,
                                       detail::DecodeBlocksSsse3, detail::DecodeLinesSsse3};
    static constexpr TVectorCode Avx2{detail::EncodeBlocksAvx2, detail::EncodeLinesAvx2,
                                      detail::DecodeBlocksAvx2, detail::DecodeLinesAvx2};
    switch (Path) {
    case TBase64Path::bpAvx2:
        return &Avx2;
    case TBase64Path::bpSsse3:
        return &Ssse3;
    case TBase64Path::bpScalar:
        break;
    }
#endif
    return nullptr;
}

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

// The two characters of every 12-bit value: one look-up per two characters.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> T{};
    for (std::size_t I = 0; I < T.size(); ++I)
        T[I] = {Alphabet[I >> 6], Alphabet[I & 63]};
    return T;
}

constexpr std::array<std::array<char, 2>, 4096> PairTable = MakePairTable();

// A character's six bits already in place for its position in a group of four; anything that
// is not an alphabet character sets bit 24, so one test after OR-ing four look-ups finds it.
constexpr std::uint32_t NotData = 1u << 24;

constexpr std::array<std::uint32_t, 256> MakeGroupTable(int Shift) {
    std::array<std::uint32_t, 256> T{};
    for (auto& V : T)
        V = NotData;
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        T[static_cast<unsigned char>(Alphabet[I])] = static_cast<std::uint32_t>(I) << Shift;
    return T;
}

constexpr std::array<std::uint32_t, 256> Group0 = MakeGroupTable(18);
constexpr std::array<std::uint32_t, 256> Group1 = MakeGroupTable(12);
constexpr std::array<std::uint32_t, 256> Group2 = MakeGroupTable(6);
constexpr std::array<std::uint32_t, 256> Group3 = MakeGroupTable(0);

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
char* EncodeRun(TBase64Path Path, const std::uint8_t* In, std::size_t Count, char* Out) noexcept {
    if (const TVectorCode* Vector = VectorCode(Path)) {
        const std::size_t Taken = Vector->EncodeBlocks(In, Count, Out);
        In += Taken;
        Count -= Taken;
        Out += Taken / 3 * 4;
    }
    while (Count >= 3) {
        const std::uint32_t V = (std::uint32_t{In[0]} << 16) | (std::uint32_t{In[1]} << 8) | In[2];
        std::memcpy(Out, PairTable[V >> 12].data(), 2);
        std::memcpy(Out + 2, PairTable[V & 0xFFF].data(), 2);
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

namespace detail {

bool Base64PathAvailable(TBase64Path Path) noexcept {
    switch (Path) {
    case TBase64Path::bpScalar:
        return true;
#ifdef HAW_BASE64_VECTORS
    case TBase64Path::bpSsse3:
        return __builtin_cpu_supports("ssse3");
    case TBase64Path::bpAvx2:
        return __builtin_cpu_supports("avx2");
#else
    case TBase64Path::bpSsse3:
    case TBase64Path::bpAvx2:
        break;
#endif
    }
    return false;
}

TBase64Path Base64BestPath() noexcept {
    static const TBase64Path Best = [] {
#ifdef HAW_BASE64_VECTORS
        __builtin_cpu_init();
#endif
        for (const TBase64Path Path : {TBase64Path::bpAvx2, TBase64Path::bpSsse3})
            if (Base64PathAvailable(Path))
                return Path;
        return TBase64Path::bpScalar;
    }();
    return Best;
}

char* Base64EncodeIntoWith(TBase64Path Path, std::span<const std::uint8_t> Data,
                           std::int32_t LineWidth, char* Out) noexcept {
    const std::uint8_t* In = Data.data();
    std::size_t Left = Data.size();
    if (LineWidth <= 0)
        return EncodeRun(Path, In, Left, Out);

    const std::size_t Width = static_cast<std::size_t>(LineWidth);
    if (Width % 4 == 0) {
        // Whole groups per line: encode a line's worth of bytes at a time.
        const std::size_t PerLine = Width / 4 * 3;
        const TVectorCode* Vector = VectorCode(Path);
        if (Vector != nullptr && PerLine % 12 == 0 && Left > PerLine) {
            // All lines but the last, which has no line break after it.
            const std::size_t Lines = (Left - 1) / PerLine;
            Out = Vector->EncodeLines(In, Lines, PerLine, Out);
            In += Lines * PerLine;
            Left -= Lines * PerLine;
        }
        while (Left > PerLine) {
            Out = EncodeRun(Path, In, PerLine, Out);
            *Out++ = '\r';
            *Out++ = '\n';
            In += PerLine;
            Left -= PerLine;
        }
        return EncodeRun(Path, In, Left, Out);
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

} // namespace detail

char* Base64EncodeInto(std::span<const std::uint8_t> Data, std::int32_t LineWidth,
                       char* Out) noexcept {
    return detail::Base64EncodeIntoWith(detail::Base64BestPath(), Data, LineWidth, Out);
}

std::string Base64Encode(std::span<const std::uint8_t> Data, std::int32_t LineWidth) {
    std::string Result(Base64EncodedLength(Data.size(), LineWidth), '\0');
    Base64EncodeInto(Data, LineWidth, Result.data());
    return Result;
}

std::size_t Base64DecodedMaxLength(std::size_t Chars) noexcept {
    return Chars / 4 * 3 + 3;
}

bool Base64Decode(std::string_view Text, Bytes& Data) {
    Data.clear();
    ResizeLarge(Data, Base64DecodedMaxLength(Text.size()));
    std::size_t Written = 0;
    if (!Base64DecodeInto(Text, Data.data(), Written)) {
        Data.clear();
        return false;
    }
    Data.resize(Written);
    return true;
}

namespace {

// The decoder's state between characters.
struct TDecodeState {
    std::uint32_t Acc = 0;
    int InGroup = 0; // characters of the group under way
    std::uint64_t DataChars = 0;
    int Pads = 0;
};

using TChars = const unsigned char*;

// Body lines as the program writes them (64 characters and CR LF), a line a step. The line is
// decoded aside first: in place, a line that turns out otherwise must still be there to be read
// again character by character.
void DecodeWholeLines(TBase64Path Path, TChars& In, TChars End, std::uint8_t*& Out,
                      TDecodeState& S) noexcept {
    if (S.InGroup != 0 || S.Pads != 0)
        return;
    if (const TVectorCode* Vector = VectorCode(Path)) {
        const std::size_t Taken = Vector->DecodeLines(In, static_cast<std::size_t>(End - In), Out);
        In += Taken;
        Out += Taken / 66 * 48;
        S.DataChars += Taken / 66 * 64;
        return;
    }
    while (S.InGroup == 0 && S.Pads == 0 && End - In >= 66 && In[64] == '\r' && In[65] == '\n') {
        std::uint8_t Line[48];
        std::uint32_t Seen = 0;
        for (int G = 0; G < 16; ++G) {
            const unsigned char* C = In + 4 * G;
            const std::uint32_t V = Group0[C[0]] | Group1[C[1]] | Group2[C[2]] | Group3[C[3]];
            Seen |= V;
            Line[3 * G] = static_cast<std::uint8_t>(V >> 16);
            Line[3 * G + 1] = static_cast<std::uint8_t>(V >> 8);
            Line[3 * G + 2] = static_cast<std::uint8_t>(V);
        }
        if ((Seen & NotData) != 0)
            return;
        std::memcpy(Out, Line, sizeof Line);
        Out += sizeof Line;
        In += 66;
        S.DataChars += 64;
    }
}

// Four alphabet characters in one step; false when the next four are not that.
bool DecodeGroup(TChars& In, TChars End, std::uint8_t*& Out, TDecodeState& S) noexcept {
    if (S.InGroup != 0 || S.Pads != 0 || End - In < 4)
        return false;
    const std::uint32_t V = Group0[In[0]] | Group1[In[1]] | Group2[In[2]] | Group3[In[3]];
    if ((V & NotData) != 0)
        return false;
    Out[0] = static_cast<std::uint8_t>(V >> 16);
    Out[1] = static_cast<std::uint8_t>(V >> 8);
    Out[2] = static_cast<std::uint8_t>(V);
    Out += 3;
    In += 4;
    S.DataChars += 4;
    return true;
}

// A run of groups with no break, as in a body that a mail program joined into one line; false
// when not even one group of four alphabet characters stands at In. A vector block that holds
// anything else is left whole to the groups and characters one by one, so where the text is
// refused, and what was written until then, is the same on every path.
bool DecodeGroups(TBase64Path Path, TChars& In, TChars End, std::uint8_t*& Out,
                  TDecodeState& S) noexcept {
    if (S.InGroup != 0 || S.Pads != 0)
        return false;
    bool Any = false;
    if (const TVectorCode* Vector = VectorCode(Path)) {
        const std::size_t Taken = Vector->DecodeBlocks(In, static_cast<std::size_t>(End - In), Out);
        In += Taken;
        Out += Taken / 4 * 3;
        S.DataChars += Taken;
        Any = Taken > 0;
    }
    while (DecodeGroup(In, End, Out, S))
        Any = true;
    return Any;
}

// One character of any kind; false when the text cannot be Base64.
bool DecodeChar(unsigned char C, std::uint8_t*& Out, TDecodeState& S) noexcept {
    const std::int8_t V = DecodeTable[C];
    if (V >= 0) {
        if (S.Pads > 0) // "=" may only end the text
            return false;
        S.Acc = (S.Acc << 6) | static_cast<std::uint32_t>(V);
        ++S.DataChars;
        if (++S.InGroup == 4) {
            *Out++ = static_cast<std::uint8_t>(S.Acc >> 16);
            *Out++ = static_cast<std::uint8_t>(S.Acc >> 8);
            *Out++ = static_cast<std::uint8_t>(S.Acc);
            S.InGroup = 0;
            S.Acc = 0;
        }
        return true;
    }
    if (V == Pad)
        return ++S.Pads <= 2;
    return V == Blank;
}

// The last group. A pad run is valid only where the appended padding would complete it.
bool FinishGroups(std::uint8_t*& Out, const TDecodeState& S) noexcept {
    if (S.DataChars == 0 || S.InGroup == 0)
        return S.Pads == 0;
    if (S.InGroup == 1)
        return false;
    if (S.InGroup == 2) {
        *Out++ = static_cast<std::uint8_t>(S.Acc >> 4); // leftover bits are ignored
        return true;
    }
    if (S.Pads > 1)
        return false;
    *Out++ = static_cast<std::uint8_t>(S.Acc >> 10);
    *Out++ = static_cast<std::uint8_t>(S.Acc >> 2);
    return true;
}

} // namespace

namespace detail {

bool TBase64DecoderWith::Add(TBase64Path Path, TBase64Decoder& Decoder, std::string_view Piece,
                             std::uint8_t* Out, std::size_t& Written) noexcept {
    TChars In = reinterpret_cast<TChars>(Piece.data());
    const TChars End = In + Piece.size();
    std::uint8_t* const Start = Out;
    TDecodeState S{Decoder.FAcc, Decoder.FInGroup, Decoder.FDataChars, Decoder.FPads};
    Written = 0;
    bool Valid = true;
    while (In < End) {
        DecodeWholeLines(Path, In, End, Out, S);
        if (In == End)
            break;
        if (DecodeGroups(Path, In, End, Out, S))
            continue;
        if (!DecodeChar(*In++, Out, S)) {
            Valid = false;
            break;
        }
    }
    Decoder.FAcc = S.Acc;
    Decoder.FInGroup = S.InGroup;
    Decoder.FDataChars = S.DataChars;
    Decoder.FPads = S.Pads;
    Written = static_cast<std::size_t>(Out - Start);
    return Valid;
}

std::size_t TBase64DecoderWith::AddWholeLines(TBase64Path Path, TBase64Decoder& Decoder,
                                              std::string_view Text, std::uint8_t* Out,
                                              std::size_t& Written) noexcept {
    TChars In = reinterpret_cast<TChars>(Text.data());
    const TChars Begin = In;
    std::uint8_t* const Start = Out;
    TDecodeState S{Decoder.FAcc, Decoder.FInGroup, Decoder.FDataChars, Decoder.FPads};
    DecodeWholeLines(Path, In, In + Text.size(), Out, S);
    Decoder.FDataChars = S.DataChars;
    Written = static_cast<std::size_t>(Out - Start);
    return static_cast<std::size_t>(In - Begin);
}

bool Base64DecodeIntoWith(TBase64Path Path, std::string_view Text, std::uint8_t* Out,
                          std::size_t& Written) noexcept {
    TBase64Decoder Decoder;
    std::size_t Body = 0;
    std::size_t Last = 0;
    Written = 0;
    if (!TBase64DecoderWith::Add(Path, Decoder, Text, Out, Body) ||
        !Decoder.Finish(Out + Body, Last))
        return false;
    Written = Body + Last;
    return true;
}

} // namespace detail

bool TBase64Decoder::Add(std::string_view Piece, std::uint8_t* Out, std::size_t& Written) noexcept {
    return detail::TBase64DecoderWith::Add(detail::Base64BestPath(), *this, Piece, Out, Written);
}

std::size_t TBase64Decoder::AddWholeLines(std::string_view Text, std::uint8_t* Out,
                                          std::size_t& Written) noexcept {
    return detail::TBase64DecoderWith::AddWholeLines(detail::Base64BestPath(), *this, Text, Out,
                                                     Written);
}

bool TBase64Decoder::Finish(std::uint8_t* Out, std::size_t& Written) noexcept {
    std::uint8_t* const Start = Out;
    const TDecodeState S{FAcc, FInGroup, FDataChars, FPads};
    Written = 0;
    if (!FinishGroups(Out, S))
        return false;
    Written = static_cast<std::size_t>(Out - Start);
    return true;
}

bool Base64DecodeInto(std::string_view Text, std::uint8_t* Out, std::size_t& Written) noexcept {
    return detail::Base64DecodeIntoWith(detail::Base64BestPath(), Text, Out, Written);
}

} // namespace haw
