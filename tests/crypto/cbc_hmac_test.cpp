// AES-256-CBC with HMAC-SHA256: padding, the fixed order of checks when opening, tamper
// detection and the caller's buffers.
#include "raises.h"
#include "support/test_bytes.h"

#include <string>
#include <vector>

namespace {

using namespace haw;
using namespace haw::test;

const Bytes Key = Pattern(64, 0x01);
const Bytes Iv = Pattern(16, 0xA0);
const Bytes Aad = ToBytes("HAW header");

Bytes EncKey() {
    return Bytes(Key.begin(), Key.begin() + 32);
}
Bytes MacKey() {
    return Bytes(Key.begin() + 32, Key.end());
}

Bytes TagFor(const Bytes& Ct, const Bytes& UseIv) {
    return HmacSha256(MacKey(), Concat(Concat(Aad, UseIv), Ct));
}

// Encrypts Blocks as they stand (no padding added) and appends a tag made with the right MAC key,
// so opening gets past the tag check and reaches the padding check.
Bytes SealRawBlocks(const Bytes& Blocks) {
    const Bytes Ct = AesCbc(true, EncKey(), Iv, Blocks);
    return Concat(Ct, TagFor(Ct, Iv));
}

// ---- Pkcs7Pad, Pkcs7Unpad, ConstantTimeEqual ----

TEST(Pkcs7Pad, AddsOneToSixteenBytesOfTheirOwnCount) {
    struct TRow {
        std::size_t Length;
        std::size_t Pad;
    };
    for (const TRow& R : {TRow{0, 16}, TRow{1, 15}, TRow{15, 1}, TRow{16, 16}, TRow{17, 15},
                          TRow{31, 1}, TRow{32, 16}}) {
        const Bytes Data = Pattern(R.Length, 0x30);
        const Bytes Padded = Pkcs7Pad(Data);
        ASSERT_EQ(Padded.size(), R.Length + R.Pad) << R.Length;
        EXPECT_EQ(Bytes(Padded.begin(), Padded.begin() + static_cast<long>(R.Length)), Data);
        EXPECT_EQ(Bytes(Padded.begin() + static_cast<long>(R.Length), Padded.end()),
                  Bytes(R.Pad, static_cast<std::uint8_t>(R.Pad)))
            << R.Length;
        EXPECT_EQ(Pkcs7Unpad(Padded), Data) << R.Length;
    }
}

TEST(Pkcs7Unpad, RefusesBrokenBlocksAndPaddingLengths) {
    struct TRow {
        Bytes Data;
        const char* Message;
    };
    Bytes EndsIn0(16, 5), EndsIn17(16, 5), EndsInFF(32, 5);
    EndsIn0.back() = 0;
    EndsIn17.back() = 17;
    EndsInFF.back() = 0xFF;
    const TRow Rows[] = {
        {Bytes{}, "Bad CBC block length"},      {Bytes(15, 1), "Bad CBC block length"},
        {Bytes(17, 1), "Bad CBC block length"}, {EndsIn0, "Bad CBC padding"},
        {EndsIn17, "Bad CBC padding"},          {EndsInFF, "Bad CBC padding"},
    };
    for (const TRow& R : Rows)
        EXPECT_TRUE(RaisesCrypto([&] { (void)Pkcs7Unpad(R.Data); }, R.Message)) << ToHex(R.Data);
}

TEST(Pkcs7Unpad, ExaminesOnlyTheLastByte) {
    EXPECT_TRUE(Pkcs7Unpad(Bytes(16, 16)).empty());
    Bytes Loose = Pattern(16, 0x41);
    Loose[13] = 0xAA; // not 3, yet accepted: only the last byte is read
    Loose[15] = 3;
    EXPECT_EQ(Pkcs7Unpad(Loose), Bytes(Loose.begin(), Loose.begin() + 13));
    Bytes TwoBlocks = Pattern(32, 0x10);
    TwoBlocks.back() = 16;
    EXPECT_EQ(Pkcs7Unpad(TwoBlocks), Bytes(TwoBlocks.begin(), TwoBlocks.begin() + 16));
}

TEST(ConstantTimeEqual, EqualOnlyForSameLengthAndBytes) {
    const Bytes A = Pattern(32, 1);
    Bytes First = A, Last = A;
    First.front() ^= 0x80;
    Last.back() ^= 0x01;
    EXPECT_TRUE(ConstantTimeEqual(A, A));
    EXPECT_TRUE(ConstantTimeEqual(Bytes{}, Bytes{}));
    EXPECT_FALSE(ConstantTimeEqual(A, First));
    EXPECT_FALSE(ConstantTimeEqual(A, Last));
    EXPECT_FALSE(ConstantTimeEqual(A, Bytes(A.begin(), A.end() - 1)));
    EXPECT_FALSE(ConstantTimeEqual(Bytes{}, Bytes{0}));
}

// ---- sealing ----

TEST(CbcHmac, KnownAnswer) {
    // Computed independently: AES-256-CBC of the PKCS#7-padded text, then HMAC-SHA256 over
    // additional data, IV and ciphertext.
    Bytes Counting(64);
    for (std::size_t I = 0; I < Counting.size(); ++I)
        Counting[I] = static_cast<std::uint8_t>(I);
    const Bytes Sealed = CbcHmacEncrypt(ToBytes("Hush-And-Write"), Counting,
                                        FromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"), Aad);
    EXPECT_EQ(ToHex(Sealed), "4eb353f5e00262a9bcbb430f7a3ed6ad"
                             "f235ec0d0c69c9a3a02aaac6f80d1df1469ff56142c5759f2d33a008ebbc6109");
    EXPECT_EQ(CbcHmacDecrypt(Sealed, Counting, FromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"), Aad),
              ToBytes("Hush-And-Write"));
}

TEST(CbcHmac, SealedLengthIsPaddedTextPlusTag) {
    struct TRow {
        std::size_t Plain;
        std::size_t Sealed;
    };
    for (const TRow& R : {TRow{0, 48}, TRow{1, 48}, TRow{15, 48}, TRow{16, 64}, TRow{17, 64},
                          TRow{32, 80}, TRow{1000, 1040}}) {
        const Bytes Plain = Pattern(R.Plain, 0x61);
        const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, Aad);
        EXPECT_EQ(Sealed.size(), R.Sealed) << R.Plain;
        EXPECT_EQ(CbcHmacDecrypt(Sealed, Key, Iv, Aad), Plain) << R.Plain;
    }
}

TEST(CbcHmac, EmptyAdditionalDataIsAcceptedAndStillBound) {
    const Bytes Plain = ToBytes("no header");
    const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, {});
    EXPECT_EQ(CbcHmacDecrypt(Sealed, Key, Iv, {}), Plain);
    EXPECT_TRUE(RaisesAuthMismatch([&] { (void)CbcHmacDecrypt(Sealed, Key, Iv, Aad); }));
}

TEST(CbcHmac, KeyLengthIsCheckedFirstInBothDirections) {
    for (std::size_t Length : {0u, 32u, 63u, 65u, 128u}) {
        const Bytes BadKey(Length, 3);
        EXPECT_TRUE(RaisesCrypto([&] { (void)CbcHmacEncrypt({}, BadKey, Bytes(5), Aad); },
                                 "CBC-HMAC key must be 64 bytes"))
            << Length;
        EXPECT_TRUE(RaisesCrypto([&] { (void)CbcHmacDecrypt(Bytes{}, BadKey, Bytes(5), Aad); },
                                 "CBC-HMAC key must be 64 bytes"))
            << Length;
    }
}

TEST(CbcHmac, SealingChecksTheIvThroughAesCbc) {
    EXPECT_TRUE(RaisesCrypto([] { (void)CbcHmacEncrypt(ToBytes("x"), Key, Bytes(12), Aad); },
                             "CBC IV must be 16 bytes"));
}

// ---- opening: the order of checks ----

TEST(CbcHmac, LengthThenTagComeFirst) {
    EXPECT_TRUE(RaisesCrypto([] { (void)CbcHmacDecrypt(Bytes(47, 1), Key, Iv, Aad); },
                             "Ciphertext too short"));
    EXPECT_TRUE(RaisesCrypto([] { (void)CbcHmacDecrypt(Bytes{}, Key, Bytes(3), Aad); },
                             "Ciphertext too short"));
    // 48 and 49 arbitrary bytes reach the tag check; 49 is no whole block, yet the tag speaks
    // first.
    for (std::size_t Length : {48u, 49u, 63u, 100u})
        EXPECT_TRUE(RaisesAuthMismatch([&] {
            (void)CbcHmacDecrypt(Pattern(Length, 0x13), Key, Iv, Aad);
        })) << Length;
    // Even a wrong IV length loses to the tag.
    EXPECT_TRUE(
        RaisesAuthMismatch([] { (void)CbcHmacDecrypt(Bytes(64, 2), Key, Bytes(12), Aad); }));
}

TEST(CbcHmac, BlockAndIvChecksComeAfterAValidTag) {
    const Bytes Odd = Pattern(17, 0x21);
    EXPECT_TRUE(
        RaisesCrypto([&] { (void)CbcHmacDecrypt(Concat(Odd, TagFor(Odd, Iv)), Key, Iv, Aad); },
                     "CBC data must be a non-empty multiple of 16 bytes"));
    const Bytes Block = Pattern(16, 0x22);
    const Bytes ShortIv(12, 9);
    EXPECT_TRUE(RaisesCrypto(
        [&] { (void)CbcHmacDecrypt(Concat(Block, TagFor(Block, ShortIv)), Key, ShortIv, Aad); },
        "CBC IV must be 16 bytes"));
}

TEST(CbcHmac, PaddingIsJudgedByItsLastByteBehindAValidTag) {
    Bytes EndsIn0 = Pattern(16, 0x50), EndsIn17 = Pattern(32, 0x50), Loose = Pattern(16, 0x50);
    EndsIn0.back() = 0;
    EndsIn17.back() = 17;
    Loose.back() = 4; // the three bytes before it are not 4
    EXPECT_TRUE(RaisesCrypto([&] { (void)CbcHmacDecrypt(SealRawBlocks(EndsIn0), Key, Iv, Aad); },
                             "Bad CBC padding"));
    EXPECT_TRUE(RaisesCrypto([&] { (void)CbcHmacDecrypt(SealRawBlocks(EndsIn17), Key, Iv, Aad); },
                             "Bad CBC padding"));
    EXPECT_TRUE(CbcHmacDecrypt(SealRawBlocks(Bytes(16, 16)), Key, Iv, Aad).empty());
    EXPECT_EQ(CbcHmacDecrypt(SealRawBlocks(Loose), Key, Iv, Aad),
              Bytes(Loose.begin(), Loose.begin() + 12));
}

// The sealed text opened through the stream, in one piece.
Bytes OpenStreamed(const Bytes& Sealed) {
    TDecryptStream Stream = TDecryptStream::CbcHmac(Key, Iv, Aad);
    Bytes Out(Sealed.size() + TDecryptStream::MaxUpdateExtra + TDecryptStream::MaxFinishBytes);
    std::size_t Written = Stream.Update(Sealed.data(), Sealed.size(), Out.data());
    Written += Stream.Finish(Out.data() + Written);
    Out.resize(Written);
    return Out;
}

// Unpadding and both ways of opening share one padding check: every value of the last byte gets
// the same verdict from each.
TEST(CbcHmac, EveryLastByteGetsOneVerdictFromUnpaddingAndOpening) {
    for (unsigned Last = 0; Last <= 0xFF; ++Last) {
        Bytes Blocks = Pattern(32, 0x50);
        Blocks.back() = static_cast<std::uint8_t>(Last);
        const Bytes Sealed = SealRawBlocks(Blocks);
        const auto Verdict = [&](auto Open) -> ::testing::AssertionResult {
            if (Last == 0 || Last > 16)
                return RaisesCrypto(Open, "Bad CBC padding");
            const Bytes Opened = Open();
            if (Opened != Bytes(Blocks.begin(), Blocks.end() - static_cast<std::ptrdiff_t>(Last)))
                return ::testing::AssertionFailure() << "opened to " << Opened.size() << " bytes";
            return ::testing::AssertionSuccess();
        };
        EXPECT_TRUE(Verdict([&] { return Pkcs7Unpad(Blocks); })) << "unpad, " << Last;
        EXPECT_TRUE(Verdict([&] { return CbcHmacDecrypt(Sealed, Key, Iv, Aad); }))
            << "whole, " << Last;
        EXPECT_TRUE(Verdict([&] { return OpenStreamed(Sealed); })) << "stream, " << Last;
    }
}

// ---- tampering ----

TEST(CbcHmac, EveryChangedByteFailsAuthentication) {
    const Bytes Plain = ToBytes("seventeen bytes!!");
    const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, Aad);
    ASSERT_EQ(Sealed.size(), 64u);
    auto ChangeEachByte = [](const Bytes& Original, const char* What, auto Open) {
        for (std::size_t I = 0; I < Original.size(); ++I) {
            Bytes Changed = Original;
            Changed[I] ^= 0x01;
            EXPECT_TRUE(RaisesAuthMismatch([&] { (void)Open(Changed); })) << What << " byte " << I;
        }
    };
    ChangeEachByte(Sealed, "sealed",
                   [&](const Bytes& S) { return CbcHmacDecrypt(S, Key, Iv, Aad); });
    ChangeEachByte(Iv, "iv", [&](const Bytes& V) { return CbcHmacDecrypt(Sealed, Key, V, Aad); });
    ChangeEachByte(Aad, "aad", [&](const Bytes& A) { return CbcHmacDecrypt(Sealed, Key, Iv, A); });
    // The tag depends on the MAC half; a wrong phrase changes both halves anyway.
    ChangeEachByte(MacKey(), "mac key", [&](const Bytes& M) {
        return CbcHmacDecrypt(Sealed, Concat(EncKey(), M), Iv, Aad);
    });
    EXPECT_TRUE(
        RaisesAuthMismatch([&] { (void)CbcHmacDecrypt(Sealed, Pattern(64, 0x02), Iv, Aad); }));
    EXPECT_TRUE(
        RaisesAuthMismatch([&] { (void)CbcHmacDecrypt(Sealed, Key, Iv, Concat(Aad, Bytes{0})); }));
    EXPECT_TRUE(RaisesAuthMismatch(
        [&] { (void)CbcHmacDecrypt(Bytes(Sealed.begin() + 16, Sealed.end()), Key, Iv, Aad); }));
}

TEST(CbcHmac, SwappedKeyHalvesFailAuthentication) {
    const Bytes Sealed = CbcHmacEncrypt(ToBytes("halves"), Key, Iv, Aad);
    const Bytes Swapped = Concat(MacKey(), EncKey());
    EXPECT_TRUE(RaisesAuthMismatch([&] { (void)CbcHmacDecrypt(Sealed, Swapped, Iv, Aad); }));
}

TEST(CbcHmac, CallersBuffersAreUnchangedOnEveryPath) {
    const Bytes KeyCopy = Key, IvCopy = Iv, AadCopy = Aad;
    const Bytes Plain = ToBytes("keep me");
    const Bytes PlainCopy = Plain;
    const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, Aad);
    const Bytes SealedCopy = Sealed;
    EXPECT_EQ(CbcHmacDecrypt(Sealed, Key, Iv, Aad), Plain);
    Bytes Damaged = Sealed;
    Damaged[0] ^= 0x80;
    const Bytes DamagedCopy = Damaged;
    EXPECT_THROW((void)CbcHmacDecrypt(Damaged, Key, Iv, Aad), EHawAuth);
    EXPECT_EQ(Key, KeyCopy);
    EXPECT_EQ(Iv, IvCopy);
    EXPECT_EQ(Aad, AadCopy);
    EXPECT_EQ(Plain, PlainCopy);
    EXPECT_EQ(Sealed, SealedCopy);
    EXPECT_EQ(Damaged, DamagedCopy);
}

TEST(CbcHmac, AFreshIvGivesAFreshCiphertext) {
    const Bytes Plain = ToBytes("same text");
    EXPECT_NE(CbcHmacEncrypt(Plain, Key, Iv, Aad),
              CbcHmacEncrypt(Plain, Key, Pattern(16, 0xA1), Aad));
}

} // namespace
