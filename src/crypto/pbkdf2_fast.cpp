#include "crypto/pbkdf2_fast.h"

// The SHA256_* functions are deprecated in OpenSSL 3, but SHA256_Transform is the only exported
// way to run one compression on a state we prepared ourselves, and it runs OpenSSL's SHA-NI code
// where the CPU has it. EVP cannot resume from a keyed mid-state, which is where the speed comes
// from, so the deprecation is silenced for this file only.
#ifndef OPENSSL_SUPPRESS_DEPRECATED
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <algorithm>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HAW_KDF_SHA_EXTENSIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace haw {
namespace {

constexpr std::size_t BlockSize = 64;
constexpr std::size_t DigestSize = 32;
constexpr std::size_t StateWords = 8;

// The compression states after the key's inner and outer pad blocks, shared read-only by the
// threads of one derivation.
struct TKeyedStates {
    SHA256_CTX Inner;
    SHA256_CTX Outer;
};

#if defined(__SSE2__)
__m128i ByteSwapWords(__m128i X) noexcept {
    X = _mm_or_si128(_mm_slli_epi16(X, 8), _mm_srli_epi16(X, 8));
    X = _mm_shufflelo_epi16(X, 0xB1);
    return _mm_shufflehi_epi16(X, 0xB1);
}

// Two 16-byte stores, not eight 4-byte ones: the compression reads the block back with 16-byte
// loads, and a load cannot be forwarded from several narrower stores, which stalled every call.
void StoreBigEndian(std::uint8_t* Dst, const SHA_LONG* Words) noexcept {
    const auto* Src = reinterpret_cast<const __m128i*>(Words);
    auto* Out = reinterpret_cast<__m128i*>(Dst);
    _mm_storeu_si128(Out, ByteSwapWords(_mm_loadu_si128(Src)));
    _mm_storeu_si128(Out + 1, ByteSwapWords(_mm_loadu_si128(Src + 1)));
}
#else
void StoreBigEndian(std::uint8_t* Dst, const SHA_LONG* Words) noexcept {
    for (std::size_t I = 0; I < StateWords; ++I) {
        Dst[4 * I] = static_cast<std::uint8_t>(Words[I] >> 24);
        Dst[4 * I + 1] = static_cast<std::uint8_t>(Words[I] >> 16);
        Dst[4 * I + 2] = static_cast<std::uint8_t>(Words[I] >> 8);
        Dst[4 * I + 3] = static_cast<std::uint8_t>(Words[I]);
    }
}
#endif

void LoadBigEndian(SHA_LONG* Words, const std::uint8_t* Src) noexcept {
    for (std::size_t I = 0; I < StateWords; ++I)
        Words[I] =
            static_cast<SHA_LONG>(Src[4 * I]) << 24 | static_cast<SHA_LONG>(Src[4 * I + 1]) << 16 |
            static_cast<SHA_LONG>(Src[4 * I + 2]) << 8 | static_cast<SHA_LONG>(Src[4 * I + 3]);
}

// The final block of a 96-byte message (pad block + digest): the digest goes in the first half,
// the SHA-256 padding and the bit length 768 fill the rest and never change.
void SetDigestPadding(std::uint8_t* Block) noexcept {
    std::memset(Block + DigestSize, 0, BlockSize - DigestSize);
    Block[DigestSize] = 0x80;
    Block[BlockSize - 2] = 0x03;
}

void KeyStates(const std::uint8_t* Pass, std::size_t PassLen, TKeyedStates& States) noexcept {
    std::uint8_t Key[BlockSize] = {};
    if (PassLen > BlockSize)
        SHA256(Pass, PassLen, Key);
    else if (PassLen > 0)
        std::memcpy(Key, Pass, PassLen);
    std::uint8_t Pad[BlockSize];
    for (std::size_t I = 0; I < BlockSize; ++I)
        Pad[I] = Key[I] ^ 0x36;
    SHA256_Init(&States.Inner);
    SHA256_Update(&States.Inner, Pad, BlockSize);
    for (std::size_t I = 0; I < BlockSize; ++I)
        Pad[I] = Key[I] ^ 0x5c;
    SHA256_Init(&States.Outer);
    SHA256_Update(&States.Outer, Pad, BlockSize);
    OPENSSL_cleanse(Key, sizeof Key);
    OPENSSL_cleanse(Pad, sizeof Pad);
}

// Iterations 2..c with SHA256_Transform. InnerBlock holds U_1 and the padding; Sum holds U_1 and
// receives the XOR of all U_i.
void IterateTransform(const TKeyedStates& States, std::uint8_t* InnerBlock,
                      std::uint32_t Iterations, SHA_LONG* Sum) noexcept {
    // InnerBlock carries U_i into the inner hash, OuterBlock the inner digest into the outer.
    alignas(64) std::uint8_t OuterBlock[BlockSize];
    SetDigestPadding(OuterBlock);
    SHA256_CTX Ctx;
    for (std::uint32_t I = 1; I < Iterations; ++I) {
        std::memcpy(Ctx.h, States.Inner.h, sizeof Ctx.h);
        SHA256_Transform(&Ctx, InnerBlock);
        StoreBigEndian(OuterBlock, Ctx.h);
        std::memcpy(Ctx.h, States.Outer.h, sizeof Ctx.h);
        SHA256_Transform(&Ctx, OuterBlock);
        StoreBigEndian(InnerBlock, Ctx.h);
        for (std::size_t W = 0; W < StateWords; ++W)
            Sum[W] ^= Ctx.h[W];
    }
    OPENSSL_cleanse(&Ctx, sizeof Ctx);
    OPENSSL_cleanse(OuterBlock, sizeof OuterBlock);
}

#ifdef HAW_KDF_SHA_EXTENSIONS
// With the SHA instructions the whole loop stays in registers: a digest becomes the next message
// by two shuffles, with no call, no memory round trip and no byte swap.
#define HAW_SHA_TARGET [[gnu::target("sha,sse4.1,ssse3")]]

alignas(16) constexpr std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The instructions keep the state as ABEF and CDGH; messages and digests are word-ordered
// (lane i = word i), which is what the next block's message needs.
HAW_SHA_TARGET [[gnu::always_inline]] inline void ToShaOrder(__m128i W0, __m128i W1, __m128i& Abef,
                                                             __m128i& Cdgh) noexcept {
    const __m128i Badc = _mm_shuffle_epi32(W0, 0xB1);
    const __m128i Hgfe = _mm_shuffle_epi32(W1, 0x1B);
    Abef = _mm_alignr_epi8(Badc, Hgfe, 8);
    Cdgh = _mm_blend_epi16(Hgfe, Badc, 0xF0);
}

HAW_SHA_TARGET [[gnu::always_inline]] inline void ToWordOrder(__m128i Abef, __m128i Cdgh,
                                                              __m128i& W0, __m128i& W1) noexcept {
    const __m128i Feba = _mm_shuffle_epi32(Abef, 0x1B);
    const __m128i Dchg = _mm_shuffle_epi32(Cdgh, 0xB1);
    W0 = _mm_blend_epi16(Feba, Dchg, 0xF0);
    W1 = _mm_alignr_epi8(Dchg, Feba, 8);
}

// One compression of the block W0..W3 (lane i of Wk = message word 4k + i) into Abef/Cdgh.
HAW_SHA_TARGET [[gnu::always_inline]] inline void
Compress(__m128i& Abef, __m128i& Cdgh, __m128i W0, __m128i W1, __m128i W2, __m128i W3) noexcept {
    const __m128i StartAbef = Abef;
    const __m128i StartCdgh = Cdgh;
    __m128i W[4] = {W0, W1, W2, W3};
#pragma GCC unroll 16
    for (int G = 0; G < 16; ++G) {
        // Words 4G..4G+3 from the four groups before them; fully unrolled, W stays in registers.
        if (G >= 4)
            W[G % 4] = _mm_sha256msg2_epu32(
                _mm_add_epi32(_mm_sha256msg1_epu32(W[G % 4], W[(G + 1) % 4]),
                              _mm_alignr_epi8(W[(G + 3) % 4], W[(G + 2) % 4], 4)),
                W[(G + 3) % 4]);
        const __m128i Msg = _mm_add_epi32(
            W[G % 4], _mm_load_si128(reinterpret_cast<const __m128i*>(RoundConstants + 4 * G)));
        Cdgh = _mm_sha256rnds2_epu32(Cdgh, Abef, Msg);
        Abef = _mm_sha256rnds2_epu32(Abef, Cdgh, _mm_shuffle_epi32(Msg, 0x0E));
    }
    Abef = _mm_add_epi32(Abef, StartAbef);
    Cdgh = _mm_add_epi32(Cdgh, StartCdgh);
}

// Iterations 2..c with the SHA instructions; Sum holds U_1 and receives the XOR of all U_i.
HAW_SHA_TARGET void IterateShaExtensions(const TKeyedStates& States, std::uint32_t Iterations,
                                         SHA_LONG* Sum) noexcept {
    const auto Load = [](const SHA_LONG* P) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    };
    __m128i InnerAbef, InnerCdgh, OuterAbef, OuterCdgh;
    ToShaOrder(Load(States.Inner.h), Load(States.Inner.h + 4), InnerAbef, InnerCdgh);
    ToShaOrder(Load(States.Outer.h), Load(States.Outer.h + 4), OuterAbef, OuterCdgh);
    // Words 8..15 of a block that ends a 96-byte message: the padding and the length 768.
    const __m128i Pad0 = _mm_set_epi32(0, 0, 0, static_cast<int>(0x80000000u));
    const __m128i Pad1 = _mm_set_epi32(768, 0, 0, 0);
    __m128i U0 = Load(Sum);
    __m128i U1 = Load(Sum + 4);
    __m128i Sum0 = U0;
    __m128i Sum1 = U1;
    for (std::uint32_t I = 1; I < Iterations; ++I) {
        __m128i Abef = InnerAbef, Cdgh = InnerCdgh, D0, D1;
        Compress(Abef, Cdgh, U0, U1, Pad0, Pad1);
        ToWordOrder(Abef, Cdgh, D0, D1);
        Abef = OuterAbef;
        Cdgh = OuterCdgh;
        Compress(Abef, Cdgh, D0, D1, Pad0, Pad1);
        ToWordOrder(Abef, Cdgh, U0, U1);
        Sum0 = _mm_xor_si128(Sum0, U0);
        Sum1 = _mm_xor_si128(Sum1, U1);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Sum), Sum0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Sum + 4), Sum1);
}

bool CpuHasShaExtensions() noexcept {
    unsigned A = 0, B = 0, C = 0, D = 0;
    if (!__get_cpuid(1, &A, &B, &C, &D))
        return false;
    const bool Sse = (C & bit_SSSE3) && (C & bit_SSE4_1);
    if (!__get_cpuid_count(7, 0, &A, &B, &C, &D))
        return false;
    return Sse && (B & bit_SHA);
}
#else
bool CpuHasShaExtensions() noexcept {
    return false;
}
#endif

// T_Index = U_1 ^ ... ^ U_c, truncated to OutLen (at most 32) bytes.
void DeriveBlock(const TKeyedStates& States, const std::uint8_t* Salt, std::size_t SaltLen,
                 std::uint32_t Index, std::uint32_t Iterations, bool ShaExtensions,
                 std::uint8_t* Out, std::size_t OutLen) noexcept {
    alignas(64) std::uint8_t Block[BlockSize];
    SHA256_CTX Ctx = States.Inner;
    if (SaltLen > 0)
        SHA256_Update(&Ctx, Salt, SaltLen);
    const std::uint8_t IndexBytes[4] = {
        static_cast<std::uint8_t>(Index >> 24), static_cast<std::uint8_t>(Index >> 16),
        static_cast<std::uint8_t>(Index >> 8), static_cast<std::uint8_t>(Index)};
    SHA256_Update(&Ctx, IndexBytes, sizeof IndexBytes);
    SHA256_Final(Block, &Ctx);
    Ctx = States.Outer;
    SHA256_Update(&Ctx, Block, DigestSize);
    SHA256_Final(Block, &Ctx);
    SetDigestPadding(Block);

    SHA_LONG Sum[StateWords];
    LoadBigEndian(Sum, Block);
#ifdef HAW_KDF_SHA_EXTENSIONS
    if (ShaExtensions)
        IterateShaExtensions(States, Iterations, Sum);
    else
#endif
        IterateTransform(States, Block, Iterations, Sum);
    (void)ShaExtensions;

    std::uint8_t Result[DigestSize];
    StoreBigEndian(Result, Sum);
    std::memcpy(Out, Result, OutLen);
    OPENSSL_cleanse(Result, sizeof Result);
    OPENSSL_cleanse(Sum, sizeof Sum);
    OPENSSL_cleanse(&Ctx, sizeof Ctx);
    OPENSSL_cleanse(Block, sizeof Block);
}

} // namespace

bool KdfEngineAvailable(TKdfEngine Engine) noexcept {
    static const bool HasShaExtensions = CpuHasShaExtensions();
    return Engine != TKdfEngine::keShaExtensions || HasShaExtensions;
}

void Pbkdf2HmacSha256Fast(const std::uint8_t* Pass, std::size_t PassLen, const std::uint8_t* Salt,
                          std::size_t SaltLen, std::uint32_t Iterations, std::uint8_t* Out,
                          std::size_t OutLen, TKdfEngine Engine) noexcept {
    const bool ShaExtensions =
        Engine != TKdfEngine::keOpenSslTransform && KdfEngineAvailable(TKdfEngine::keShaExtensions);
    TKeyedStates States;
    KeyStates(Pass, PassLen, States);
    const std::size_t Blocks = (OutLen + DigestSize - 1) / DigestSize;
    const auto RunBlocks = [&](std::size_t First, std::size_t Step) noexcept {
        for (std::size_t B = First; B < Blocks; B += Step)
            DeriveBlock(States, Salt, SaltLen, static_cast<std::uint32_t>(B + 1), Iterations,
                        ShaExtensions, Out + B * DigestSize,
                        std::min(DigestSize, OutLen - B * DigestSize));
    };
    std::thread Helper;
    if (Blocks > 1) {
        try {
            Helper = std::thread(RunBlocks, 1, 2);
        } catch (...) {
            // No thread to be had: the same result, only slower.
        }
    }
    if (Helper.joinable()) {
        RunBlocks(0, 2);
        Helper.join();
    } else {
        RunBlocks(0, 1);
    }
    OPENSSL_cleanse(&States, sizeof States);
}

} // namespace haw
