// Base64 sixteen and thirty-two characters at a time, after the method Wojciech Muła and Daniel
// Lemire published ("Faster Base64 Encoding and Decoding Using AVX2 Instructions", 2018): byte
// shuffles spread three bytes over four, multiplies shift the six-bit fields into place, and
// look-ups by nibble classify and translate characters. Our own code, since no Debian package
// offers a vector Base64 library (libb64 and libbaseencode are scalar). Compiled for the base
// instruction set; only these functions are built for SSSE3 or AVX2, and base64.cpp calls them
// only on a CPU that has the instructions.
#include "notes/base64_simd.h"

#ifdef HAW_BASE64_VECTORS

#include <array>
#include <cstring>
#include <immintrin.h>
#include <string_view>

namespace haw::detail {
namespace {

#define HAW_SSSE3 [[gnu::target("ssse3")]]
#define HAW_AVX2 [[gnu::target("avx2")]]

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int AlphabetValue(int C) {
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        if (static_cast<unsigned char>(Alphabet[I]) == C)
            return static_cast<int>(I);
    return -1;
}

using TLut = std::array<std::uint8_t, 16>;

// Encoding: the six-bit values fall into five ranges, each of which reaches its characters by
// adding one constant. A saturating subtract and a compare give each value its range's slot.
constexpr int EncodeSlot(int Value) {
    return (Value > 51 ? Value - 51 : 0) | (Value < 26 ? 13 : 0);
}

constexpr TLut MakeEncodeShift() {
    TLut T{};
    for (int V = 0; V < 64; ++V)
        T[static_cast<std::size_t>(EncodeSlot(V))] = static_cast<std::uint8_t>(Alphabet[V] - V);
    return T;
}

constexpr TLut EncodeShift = MakeEncodeShift();

constexpr bool EncodeShiftExact() {
    for (int V = 0; V < 64; ++V)
        if (static_cast<std::uint8_t>(V + EncodeShift[static_cast<std::size_t>(EncodeSlot(V))]) !=
            static_cast<unsigned char>(Alphabet[static_cast<std::size_t>(V)]))
            return false;
    return true;
}
static_assert(EncodeShiftExact());

// Decoding: a character is refused when the class of its high nibble is among the classes in
// which its low nibble makes no alphabet character. Class bits: 0 for 0x2_, 1 for 0x3_, 2 for
// 0x4_ and 0x6_, 3 for 0x5_ and 0x7_, 4 for every high nibble with no alphabet character at all.
constexpr TLut HighClass = {0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                            0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};

constexpr TLut MakeLowRefused() {
    TLut T{};
    for (int C = 0; C < 256; ++C)
        if (AlphabetValue(C) < 0)
            T[static_cast<std::size_t>(C & 15)] |= HighClass[static_cast<std::size_t>(C >> 4)];
    return T;
}

constexpr TLut LowRefused = MakeLowRefused();

// The value is the character plus a constant per high nibble; '/' shares its nibble with '+' and
// takes the slot below it.
constexpr int RollSlot(int C) {
    return (C >> 4) - (C == '/' ? 1 : 0);
}

constexpr TLut MakeRoll() {
    TLut T{};
    for (int C = 0; C < 256; ++C)
        if (AlphabetValue(C) >= 0)
            T[static_cast<std::size_t>(RollSlot(C))] =
                static_cast<std::uint8_t>(AlphabetValue(C) - C);
    return T;
}

constexpr TLut Roll = MakeRoll();

constexpr bool DecodeTablesExact() {
    for (int C = 0; C < 256; ++C) {
        const bool Refused = (LowRefused[static_cast<std::size_t>(C & 15)] &
                              HighClass[static_cast<std::size_t>(C >> 4)]) != 0;
        if (Refused != (AlphabetValue(C) < 0))
            return false;
        if (!Refused && static_cast<std::uint8_t>(
                            C + Roll[static_cast<std::size_t>(RollSlot(C))]) != AlphabetValue(C))
            return false;
    }
    return true;
}
static_assert(DecodeTablesExact());

HAW_SSSE3 inline __m128i LoadLut(const TLut& T) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(T.data()));
}

HAW_AVX2 inline __m256i LoadLut256(const TLut& T) noexcept {
    return _mm256_broadcastsi128_si256(LoadLut(T));
}

// Exactly 12 or 24 bytes: a store past them could land on text not yet decoded, or past the
// caller's buffer.
HAW_SSSE3 inline void Store12(std::uint8_t* Out, __m128i V) noexcept {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), V);
    const std::uint32_t Tail = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(V, 8)));
    std::memcpy(Out + 8, &Tail, 4);
}

HAW_AVX2 inline void Store24(std::uint8_t* Out, __m256i V) noexcept {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm256_castsi256_si128(V));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out + 16), _mm256_extracti128_si256(V, 1));
}

// Encoding a block: the three bytes of each group are spread over a 32-bit lane as b1 b0 b2 b1,
// so that its first 16-bit half holds the first two six-bit values and the second half the other
// two, each to be shifted into a byte of its own.
HAW_SSSE3 inline __m128i EncodeLanes(__m128i Spread) noexcept {
    const __m128i Ac = _mm_mulhi_epu16(_mm_and_si128(Spread, _mm_set1_epi32(0x0FC0FC00)),
                                       _mm_set1_epi32(0x04000040));
    const __m128i Bd = _mm_mullo_epi16(_mm_and_si128(Spread, _mm_set1_epi32(0x003F03F0)),
                                       _mm_set1_epi32(0x01000010));
    const __m128i Values = _mm_or_si128(Ac, Bd);
    const __m128i Slot =
        _mm_or_si128(_mm_subs_epu8(Values, _mm_set1_epi8(51)),
                     _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), Values), _mm_set1_epi8(13)));
    return _mm_add_epi8(Values, _mm_shuffle_epi8(LoadLut(EncodeShift), Slot));
}

HAW_AVX2 inline __m256i EncodeLanes256(__m256i Spread) noexcept {
    const __m256i Ac = _mm256_mulhi_epu16(_mm256_and_si256(Spread, _mm256_set1_epi32(0x0FC0FC00)),
                                          _mm256_set1_epi32(0x04000040));
    const __m256i Bd = _mm256_mullo_epi16(_mm256_and_si256(Spread, _mm256_set1_epi32(0x003F03F0)),
                                          _mm256_set1_epi32(0x01000010));
    const __m256i Values = _mm256_or_si256(Ac, Bd);
    const __m256i Slot = _mm256_or_si256(
        _mm256_subs_epu8(Values, _mm256_set1_epi8(51)),
        _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), Values), _mm256_set1_epi8(13)));
    return _mm256_add_epi8(Values, _mm256_shuffle_epi8(LoadLut256(EncodeShift), Slot));
}

HAW_SSSE3 inline __m128i SpreadGroups(__m128i Bytes) noexcept {
    return _mm_shuffle_epi8(Bytes,
                            _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
}

// Twelve bytes, read exactly.
HAW_SSSE3 inline __m128i Load12(const std::uint8_t* In) noexcept {
    std::uint32_t Tail;
    std::memcpy(&Tail, In + 8, 4);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(In)),
                              _mm_cvtsi32_si128(static_cast<int>(Tail)));
}

// Decoding a block: false when any character is not of the alphabet; else Values holds the
// six-bit value of each.
HAW_SSSE3 inline bool Translate(__m128i In, __m128i& Values) noexcept {
    const __m128i High = _mm_and_si128(_mm_srli_epi32(In, 4), _mm_set1_epi8(0x0F));
    const __m128i Low = _mm_and_si128(In, _mm_set1_epi8(0x0F));
    const __m128i Refused = _mm_and_si128(_mm_shuffle_epi8(LoadLut(LowRefused), Low),
                                          _mm_shuffle_epi8(LoadLut(HighClass), High));
    const __m128i Slot = _mm_add_epi8(High, _mm_cmpeq_epi8(In, _mm_set1_epi8('/')));
    Values = _mm_add_epi8(In, _mm_shuffle_epi8(LoadLut(Roll), Slot));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(Refused, _mm_setzero_si128())) == 0xFFFF;
}

HAW_AVX2 inline bool Translate256(__m256i In, __m256i& Values) noexcept {
    const __m256i High = _mm256_and_si256(_mm256_srli_epi32(In, 4), _mm256_set1_epi8(0x0F));
    const __m256i Low = _mm256_and_si256(In, _mm256_set1_epi8(0x0F));
    const __m256i Refused = _mm256_and_si256(_mm256_shuffle_epi8(LoadLut256(LowRefused), Low),
                                             _mm256_shuffle_epi8(LoadLut256(HighClass), High));
    const __m256i Slot = _mm256_add_epi8(High, _mm256_cmpeq_epi8(In, _mm256_set1_epi8('/')));
    Values = _mm256_add_epi8(In, _mm256_shuffle_epi8(LoadLut256(Roll), Slot));
    return _mm256_testz_si256(Refused, Refused) != 0;
}

// Four six-bit values per 32-bit lane into 24 bits (two multiply-adds), then the three bytes of
// each lane in order at the front of each 128-bit half, zeros behind them.
HAW_SSSE3 inline __m128i PackValues(__m128i Values) noexcept {
    const __m128i Pairs = _mm_maddubs_epi16(Values, _mm_set1_epi32(0x01400140));
    const __m128i Groups = _mm_madd_epi16(Pairs, _mm_set1_epi32(0x00011000));
    return _mm_shuffle_epi8(Groups,
                            _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
}

HAW_AVX2 inline __m256i PackValues256(__m256i Values) noexcept {
    const __m256i Pairs = _mm256_maddubs_epi16(Values, _mm256_set1_epi32(0x01400140));
    const __m256i Groups = _mm256_madd_epi16(Pairs, _mm256_set1_epi32(0x00011000));
    const __m256i Lanes = _mm256_shuffle_epi8(
        Groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
    // The 24 bytes together at the front.
    return _mm256_permutevar8x32_epi32(Lanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
}

HAW_SSSE3 [[gnu::always_inline]] inline std::size_t
EncodeSsse3(const std::uint8_t* In, std::size_t Count, char* Out) noexcept {
    const std::uint8_t* const Start = In;
    for (; Count >= 16; In += 12, Count -= 12, Out += 16)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(Out),
            EncodeLanes(SpreadGroups(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In)))));
    if (Count >= 12) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), EncodeLanes(SpreadGroups(Load12(In))));
        In += 12;
    }
    return static_cast<std::size_t>(In - Start);
}

HAW_AVX2 [[gnu::always_inline]] inline std::size_t
EncodeAvx2(const std::uint8_t* In, std::size_t Count, char* Out) noexcept {
    const std::uint8_t* const Start = In;
    // The second half is loaded from byte 8, so that no load reaches past the block's 24 bytes;
    // its shuffle takes bytes 4 to 15 of that half.
    const __m256i Spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 5, 4,
                                            6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14);
    for (; Count >= 24; In += 24, Count -= 24, Out += 32) {
        const __m256i Bytes = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 8)), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out),
                            EncodeLanes256(_mm256_shuffle_epi8(Bytes, Spread)));
    }
    if (Count >= 12) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), EncodeLanes(SpreadGroups(Load12(In))));
        In += 12;
    }
    return static_cast<std::size_t>(In - Start);
}

} // namespace

HAW_SSSE3 std::size_t EncodeBlocksSsse3(const std::uint8_t* In, std::size_t Count,
                                        char* Out) noexcept {
    return EncodeSsse3(In, Count, Out);
}

HAW_AVX2 std::size_t EncodeBlocksAvx2(const std::uint8_t* In, std::size_t Count,
                                      char* Out) noexcept {
    return EncodeAvx2(In, Count, Out);
}

// The line loop lives here, not in base64.cpp, so that a line of 48 bytes costs no call.
HAW_SSSE3 char* EncodeLinesSsse3(const std::uint8_t* In, std::size_t Lines, std::size_t PerLine,
                                 char* Out) noexcept {
    for (; Lines > 0; --Lines, In += PerLine) {
        Out += EncodeSsse3(In, PerLine, Out) / 3 * 4;
        std::memcpy(Out, "\r\n", 2);
        Out += 2;
    }
    return Out;
}

HAW_AVX2 char* EncodeLinesAvx2(const std::uint8_t* In, std::size_t Lines, std::size_t PerLine,
                               char* Out) noexcept {
    for (; Lines > 0; --Lines, In += PerLine) {
        Out += EncodeAvx2(In, PerLine, Out) / 3 * 4;
        std::memcpy(Out, "\r\n", 2);
        Out += 2;
    }
    return Out;
}

HAW_SSSE3 std::size_t DecodeBlocksSsse3(const unsigned char* In, std::size_t Count,
                                        std::uint8_t* Out) noexcept {
    const unsigned char* const Start = In;
    for (; Count >= 16; In += 16, Count -= 16, Out += 12) {
        __m128i Values;
        if (!Translate(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In)), Values))
            break;
        Store12(Out, PackValues(Values));
    }
    return static_cast<std::size_t>(In - Start);
}

HAW_AVX2 std::size_t DecodeBlocksAvx2(const unsigned char* In, std::size_t Count,
                                      std::uint8_t* Out) noexcept {
    const unsigned char* const Start = In;
    for (; Count >= 32; In += 32, Count -= 32, Out += 24) {
        __m256i Values;
        if (!Translate256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(In)), Values))
            return static_cast<std::size_t>(In - Start);
        Store24(Out, PackValues256(Values));
    }
    if (Count >= 16) {
        __m128i Values;
        if (Translate(_mm_loadu_si128(reinterpret_cast<const __m128i*>(In)), Values)) {
            Store12(Out, PackValues(Values));
            In += 16;
        }
    }
    return static_cast<std::size_t>(In - Start);
}

// A line is judged whole before any of it is written: in place, a line that turns out otherwise
// must still be there to be read again character by character.
HAW_SSSE3 std::size_t DecodeLinesSsse3(const unsigned char* In, std::size_t Count,
                                       std::uint8_t* Out) noexcept {
    const unsigned char* const Start = In;
    for (; Count >= 66 && In[64] == '\r' && In[65] == '\n'; In += 66, Count -= 66, Out += 48) {
        __m128i V0, V1, V2, V3;
        const auto* P = reinterpret_cast<const __m128i*>(In);
        if (!Translate(_mm_loadu_si128(P), V0) || !Translate(_mm_loadu_si128(P + 1), V1) ||
            !Translate(_mm_loadu_si128(P + 2), V2) || !Translate(_mm_loadu_si128(P + 3), V3))
            break;
        // Four runs of 12 bytes as three stores of 16.
        const __m128i B0 = PackValues(V0), B1 = PackValues(V1), B2 = PackValues(V2),
                      B3 = PackValues(V3);
        auto* Q = reinterpret_cast<__m128i*>(Out);
        _mm_storeu_si128(Q, _mm_or_si128(B0, _mm_slli_si128(B1, 12)));
        _mm_storeu_si128(Q + 1, _mm_or_si128(_mm_srli_si128(B1, 4), _mm_slli_si128(B2, 8)));
        _mm_storeu_si128(Q + 2, _mm_or_si128(_mm_srli_si128(B2, 8), _mm_slli_si128(B3, 4)));
    }
    return static_cast<std::size_t>(In - Start);
}

HAW_AVX2 std::size_t DecodeLinesAvx2(const unsigned char* In, std::size_t Count,
                                     std::uint8_t* Out) noexcept {
    const unsigned char* const Start = In;
    for (; Count >= 66 && In[64] == '\r' && In[65] == '\n'; In += 66, Count -= 66, Out += 48) {
        __m256i V0, V1;
        const auto* P = reinterpret_cast<const __m256i*>(In);
        if (!Translate256(_mm256_loadu_si256(P), V0) ||
            !Translate256(_mm256_loadu_si256(P + 1), V1))
            break;
        Store24(Out, PackValues256(V0));
        Store24(Out + 24, PackValues256(V1));
    }
    return static_cast<std::size_t>(In - Start);
}

} // namespace haw::detail

#endif
