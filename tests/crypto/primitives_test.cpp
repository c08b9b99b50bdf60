// The provider operations: argument checks and their order, tamper detection, the caller's
// buffers and the test seams. Known-answer vectors live in vectors_test.cpp.
#include "raises.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace haw;
using namespace haw::test;

// ---- RandomBytes ----

TEST(RandomBytes, NonPositiveCountsGiveNothingWithoutAskingTheSource) {
    // The lambda captures Calls by reference, so the test sees how often the source was asked. A
    // non-positive count has to return before the source is reached: the cast to std::size_t would
    // turn -1 into a request for an enormous buffer.
    int Calls = 0;
    const TRandomSourceGuard Random([&Calls](int Count) {
        ++Calls;
        return Bytes(static_cast<std::size_t>(Count), 0xAB);
    });
    EXPECT_TRUE(RandomBytes(0).empty());
    EXPECT_TRUE(RandomBytes(-1).empty());
    EXPECT_TRUE(RandomBytes(INT_MIN).empty());
    // Checked before the first positive request, so the 1 expected below is the call made by
    // RandomBytes(3) alone.
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(RandomBytes(3), Bytes(3, 0xAB));
    EXPECT_EQ(Calls, 1);
}

// No guard is set here, so the bytes come from the real generator. Two random 16-byte values agree
// with a chance of 1 in 2^128, which is why a plain inequality check does not make the test flaky.
TEST(RandomBytes, SystemGeneratorGivesFreshBytesOfTheCount) {
    const Bytes A = RandomBytes(16);
    const Bytes B = RandomBytes(16);
    EXPECT_EQ(A.size(), 16u);
    EXPECT_EQ(B.size(), 16u);
    EXPECT_NE(A, B);
    EXPECT_EQ(RandomBytes(1).size(), 1u);
    EXPECT_EQ(RandomBytes(4096).size(), 4096u);
}

TEST(RandomBytes, EmptySeamRestoresTheSystemGenerator) {
    const TRandomSourceGuard Zeros(
        [](int Count) { return Bytes(static_cast<std::size_t>(Count), 0); });
    EXPECT_EQ(RandomBytes(32), Bytes(32, 0));
    // The guard is still in scope, so it is the empty function that ends the zero source. 32
    // random bytes are all zero with a chance of 1 in 2^256, so the next check tells the two
    // sources apart.
    SetRandomSourceForTesting({});
    EXPECT_NE(RandomBytes(32), Bytes(32, 0));
}

// ---- ProviderAvailable ----

TEST(ProviderAvailable, KnowsOnlyTheTwoProviderAlgorithms) {
    EXPECT_TRUE(ProviderAvailable("AES"));
    EXPECT_TRUE(ProviderAvailable("CHACHA20_POLY1305"));
    // Provider identifiers are matched exactly, as the platform spells them.
    for (const char* Id : {"", "aes", "Aes", " AES", "AES ", "DES", "SHA256", "AES-256-GCM",
                           "aes-256-gcm", "chacha20_poly1305", "CHACHA20", "ChaCha20-Poly1305"})
        EXPECT_FALSE(ProviderAvailable(Id)) << '"' << Id << '"';
}

TEST(ProviderAvailable, SeamDecidesAndNeverRaises) {
    const TProviderLookupGuard Lookup([](std::string_view Id) {
        if (Id == "BOOM")
            throw std::runtime_error("look-up exploded");
        return Id == "AES";
    });
    EXPECT_TRUE(ProviderAvailable("AES"));
    EXPECT_FALSE(ProviderAvailable("CHACHA20_POLY1305"));
    EXPECT_FALSE(ProviderAvailable("BOOM"));
    // CHACHA20_POLY1305 was refused under the seam a moment ago, so the true expected next can
    // come only from the ordinary look-up.
    SetProviderLookupForTesting({});
    EXPECT_TRUE(ProviderAvailable("CHACHA20_POLY1305"));
}

// ---- Pbkdf2Sha256 ----

TEST(Pbkdf2Sha256, RefusesBadCountsAndLengthsIterationsFirst) {
    struct TRow {
        int Iterations;
        int KeyLength;
        const char* Message;
    };
    // The row {0, 65} has both arguments wrong and expects the iteration message, which fixes the
    // order of the checks. The other rows have one bad argument each, with 65 lying just past the
    // longest key of 64 bytes.
    const TRow Rows[] = {
        {0, 32, "Invalid iteration count"},
        {-1, 32, "Invalid iteration count"},
        {INT_MIN, 32, "Invalid iteration count"},
        {0, 65, "Invalid iteration count"},
        {1, 0, "Invalid key length"},
        {1, 65, "Invalid key length"},
        {1, -1, "Invalid key length"},
        {1, INT_MAX, "Invalid key length"},
    };
    for (const TRow& R : Rows)
        EXPECT_TRUE(RaisesCrypto(
            [&] {
                (void)Pbkdf2Sha256("phrase", Bytes{1, 2}, R.Iterations, R.KeyLength);
            },
            R.Message))
            << R.Iterations << " iterations, " << R.KeyLength << " bytes";
}

// PBKDF2 output is a run of 32-byte HMAC-SHA256 blocks, cut to the length asked for. Lengths 1 to
// 32 need the first block only; 33 takes that whole block and one byte of the second. A shorter
// key is therefore the start of a longer one, as long as the length does not enter the derivation.
TEST(Pbkdf2Sha256, EveryKeyLengthFromOneTo64IsAPrefixOfTheLongest) {
    const Bytes Salt = Pattern(16, 3);
    const Bytes Longest = Pbkdf2Sha256("correct horse", Salt, 3, 64);
    // An assertion rather than an expectation, because the loop forms iterators up to begin() + 63
    // and must not run past a shorter result.
    ASSERT_EQ(Longest.size(), 64u);
    for (int Length = 1; Length < 64; ++Length)
        EXPECT_EQ(Pbkdf2Sha256("correct horse", Salt, 3, Length),
                  Bytes(Longest.begin(), Longest.begin() + Length))
            << Length;
}

TEST(Pbkdf2Sha256, KnownAnswersIncludingEmptyPhraseAndSalt) {
    struct TRow {
        std::string Phrase;
        Bytes Salt;
        int Iterations;
        int KeyLength;
        const char* Expected;
    };
    // Expected holds two lowercase hex digits for each byte, so the 20-byte key has 40 and also
    // covers a block cut short. The last phrase is split into two literals because a hex escape
    // takes in every hex digit after it: joined up, \x9F and the following e would be read as a
    // single escape too large for a char.
    const TRow Rows[] = {
        // RFC 7914 section 11, first vector.
        {"passwd", ToBytes("salt"), 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39"
         "d77ef317c71b845b1e30bd509112041d3a19783"},
        {"", Bytes{}, 1000, 32, "4fc58a21c100ce1835b8f9991d738b56965d14b24e1761fbdffc69ac5e0b667a"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e phrase",
         Bytes(16, 0), 2, 20, "24f3de69307b2a3c67abdcee9b768a7929b130fa"},
    };
    for (const TRow& R : Rows)
        EXPECT_EQ(ToHex(Pbkdf2Sha256(R.Phrase, R.Salt, R.Iterations, R.KeyLength)), R.Expected)
            << '"' << R.Phrase << '"';
}

TEST(Pbkdf2Sha256, EveryPhraseByteCounts) {
    const Bytes Salt = Pattern(16, 9);
    const Bytes Plain = Pbkdf2Sha256(std::string_view("a", 1), Salt, 2, 32);
    // The explicit length 3 is needed: built from the pointer alone, the view would end at the
    // zero byte, hold just "a" and give the same key as Plain.
    EXPECT_NE(Pbkdf2Sha256(std::string_view("a\0b", 3), Salt, 2, 32), Plain);
    // (A trailing zero byte would not count: HMAC pads short keys with zeros.)
    EXPECT_NE(Pbkdf2Sha256("a", Salt, 3, 32), Plain);
    // Like the two checks before it, this one differs from Plain in a single input, here the salt,
    // so a failure points to the input that was ignored.
    EXPECT_NE(Pbkdf2Sha256("a", Pattern(16, 10), 2, 32), Plain);
}

// ---- AEAD, both providers ----

class AeadTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string_view Alg() const { return GetParam(); }
    // A 32-byte key and a 12-byte nonce suit both providers, which lets the parameterised tests
    // share them. A 16-byte key would not do, because ChaCha20-Poly1305 refuses it.
    const Bytes Key = Pattern(32, 0x40);
    const Bytes Nonce = Pattern(12, 0x90);
    const Bytes Aad = ToBytes("header");
};

// The lambda turns the parameter into part of the test name. GoogleTest takes only letters, digits
// and underscores there, so an identifier with a hyphen would need translating first.
INSTANTIATE_TEST_SUITE_P(Providers, AeadTest, ::testing::Values("AES", "CHACHA20_POLY1305"),
                         [](const auto& Info) { return std::string(Info.param); });

TEST_P(AeadTest, EmptyPlaintextSealsToTheTagAlone) {
    for (const Bytes& A : {Aad, Bytes{}}) {
        const Bytes Sealed = AeadEncrypt(Alg(), {}, Key, Nonce, A);
        // Sealed data is the ciphertext followed by a 16-byte tag. Neither cipher pads, so an
        // empty plaintext leaves just the tag, with or without additional data.
        EXPECT_EQ(Sealed.size(), 16u);
        EXPECT_TRUE(AeadDecrypt(Alg(), Sealed, Key, Nonce, A).empty());
    }
}

TEST_P(AeadTest, RoundTripsWithoutTouchingTheCallersBuffers) {
    // 15, 16 and 17 lie around the 16-byte AES block, where handling of a partial last block would
    // go wrong.
    for (std::size_t Length : {1u, 15u, 16u, 17u, 1000u}) {
        const Bytes Plain = Pattern(Length, 5);
        const Bytes KeyCopy = Key, NonceCopy = Nonce, AadCopy = Aad, PlainCopy = Plain;
        const Bytes Sealed = AeadEncrypt(Alg(), Plain, Key, Nonce, Aad);
        // Stops the test on a wrong size, since the next check forms the iterator begin() +
        // Length.
        ASSERT_EQ(Sealed.size(), Length + 16);
        // With Length 1 this compares one byte, which stays equal if the keystream byte happens to
        // be zero. The inputs are fixed, so the outcome is the same on each run, but a new key,
        // nonce or pattern has a chance of 1 in 256 of meeting that case.
        EXPECT_NE(Bytes(Sealed.begin(), Sealed.begin() + static_cast<long>(Length)), Plain);
        const Bytes SealedCopy = Sealed;
        EXPECT_EQ(AeadDecrypt(Alg(), Sealed, Key, Nonce, Aad), Plain);
        EXPECT_EQ(Plain, PlainCopy);
        EXPECT_EQ(Key, KeyCopy);
        EXPECT_EQ(Nonce, NonceCopy);
        EXPECT_EQ(Aad, AadCopy);
        EXPECT_EQ(Sealed, SealedCopy);
    }
}

TEST_P(AeadTest, SameInputsSealAlikeAndTheNonceChangesEverything) {
    const Bytes Plain = ToBytes("the same words");
    // Equal inputs must give equal output: the nonce comes from the caller, and nothing random is
    // mixed in behind the caller's back.
    EXPECT_EQ(AeadEncrypt(Alg(), Plain, Key, Nonce, Aad),
              AeadEncrypt(Alg(), Plain, Key, Nonce, Aad));
    EXPECT_NE(AeadEncrypt(Alg(), Plain, Key, Pattern(12, 0x91), Aad),
              AeadEncrypt(Alg(), Plain, Key, Nonce, Aad));
}

// The three arguments are wrong together: the data is shorter than the 16-byte tag, the key has 24
// bytes and the nonce is empty. The message therefore shows which check comes first.
TEST_P(AeadTest, ShortSealedDataIsRefusedBeforeKeyAndNonce) {
    for (std::size_t Length : {0u, 1u, 15u})
        EXPECT_TRUE(RaisesCrypto(
            [&] { (void)AeadDecrypt(Alg(), Bytes(Length, 7), Bytes(24, 1), Bytes{}, Aad); },
            "Ciphertext too short"))
            << Length;
}

TEST_P(AeadTest, KeyLengthIsCheckedBeforeTheNonce) {
    for (std::size_t Length : {0u, 8u, 24u, 31u, 33u, 64u}) {
        // 24 bytes is a valid AES key size, yet the AEAD calls take only 16 or 32. The empty nonce
        // passed along would be an error too, so getting the key message proves the order.
        const Bytes BadKey(Length, 1);
        EXPECT_TRUE(RaisesCrypto([&] { (void)AeadEncrypt(Alg(), {}, BadKey, Bytes{}, Aad); },
                                 "AEAD key must be 128 or 256 bits"))
            << Length;
        // Sixteen bytes are just enough to pass the length check on sealed data, so the call gets
        // as far as the key.
        EXPECT_TRUE(RaisesCrypto([&] { (void)AeadDecrypt(Alg(), Bytes(16), BadKey, Bytes{}, Aad); },
                                 "AEAD key must be 128 or 256 bits"))
            << Length;
    }
    // With a good key the same empty nonce is now the first thing found wrong.
    EXPECT_TRUE(RaisesCrypto([&] { (void)AeadEncrypt(Alg(), {}, Key, Bytes{}, Aad); },
                             "Nonce must not be empty"));
    EXPECT_TRUE(RaisesCrypto([&] { (void)AeadDecrypt(Alg(), Bytes(16), Key, Bytes{}, Aad); },
                             "Nonce must not be empty"));
}

TEST_P(AeadTest, EveryOneBitChangeFailsAuthentication) {
    const Bytes Plain = ToBytes("twenty bytes of text");
    const Bytes Sealed = AeadEncrypt(Alg(), Plain, Key, Nonce, Aad);
    // Runs Open once for each bit of Original, with that bit inverted. Bit 10, for instance, is in
    // byte 10 / 8 = 1 under the mask 1 << (10 % 8) = 4. Open puts the changed value in place of
    // the one it stands for and leaves the other inputs correct.
    auto FlipEachBit = [&](const Bytes& Original, const char* What, auto Open) {
        for (std::size_t Bit = 0; Bit < Original.size() * 8; ++Bit) {
            // A fresh copy each time keeps the change to exactly one bit; flipping in place would
            // pile up the earlier changes.
            Bytes Changed = Original;
            Changed[Bit / 8] ^= static_cast<std::uint8_t>(1u << (Bit % 8));
            EXPECT_TRUE(RaisesAuthMismatch([&] { (void)Open(Changed); })) << What << " bit " << Bit;
        }
    };
    // The 20-byte text seals to 36 bytes: 20 of ciphertext, then the 16-byte tag. This call flips
    // the 160 ciphertext bits and joins the untouched tag on again; the next one does the reverse
    // for the 128 tag bits.
    FlipEachBit(Bytes(Sealed.begin(), Sealed.end() - 16), "ciphertext", [&](const Bytes& Ct) {
        return AeadDecrypt(Alg(), Concat(Ct, Bytes(Sealed.end() - 16, Sealed.end())), Key, Nonce,
                           Aad);
    });
    FlipEachBit(Bytes(Sealed.end() - 16, Sealed.end()), "tag", [&](const Bytes& Tag) {
        return AeadDecrypt(Alg(), Concat(Bytes(Sealed.begin(), Sealed.end() - 16), Tag), Key, Nonce,
                           Aad);
    });
    FlipEachBit(Nonce, "nonce",
                [&](const Bytes& N) { return AeadDecrypt(Alg(), Sealed, Key, N, Aad); });
    FlipEachBit(Key, "key",
                [&](const Bytes& K) { return AeadDecrypt(Alg(), Sealed, K, Nonce, Aad); });
    FlipEachBit(Aad, "aad",
                [&](const Bytes& A) { return AeadDecrypt(Alg(), Sealed, Key, Nonce, A); });
}

TEST_P(AeadTest, AdditionalDataIsBoundEvenWhenEmpty) {
    const Bytes Plain = ToBytes("x");
    const Bytes WithAad = AeadEncrypt(Alg(), Plain, Key, Nonce, Aad);
    const Bytes WithoutAad = AeadEncrypt(Alg(), Plain, Key, Nonce, {});
    EXPECT_EQ(AeadDecrypt(Alg(), WithoutAad, Key, Nonce, {}), Plain);
    EXPECT_TRUE(RaisesAuthMismatch([&] { (void)AeadDecrypt(Alg(), WithAad, Key, Nonce, {}); }));
    EXPECT_TRUE(RaisesAuthMismatch([&] { (void)AeadDecrypt(Alg(), WithoutAad, Key, Nonce, Aad); }));
    // Both GCM and Poly1305 fill the additional data with zeros up to a 16-byte boundary before
    // authenticating it. "header" and "header" plus a zero byte fill the same block, and only the
    // authenticated length tells them apart.
    EXPECT_TRUE(RaisesAuthMismatch(
        [&] { (void)AeadDecrypt(Alg(), WithAad, Key, Nonce, Concat(Aad, Bytes{0})); }));
}

TEST_P(AeadTest, OtherNonceLengthsGiveAnErrorOrAWorkingSeal) {
    const Bytes Plain = ToBytes("nonce lengths");
    // 12 is left out because the other tests use it. GCM takes a 12-byte nonce directly and hashes
    // other lengths, so these go down a different path. 128 and 129 lie on either side of the
    // limit tested further down.
    for (std::size_t Length : {1u, 8u, 11u, 13u, 16u, 64u, 128u, 129u, 257u, 4096u}) {
        const Bytes N = Pattern(Length, 0x11);
        // Either outcome is accepted, but it has to be consistent. If sealing works, opening must
        // return the text and another nonce of that length must change the result; if sealing is
        // refused, opening must be refused too.
        try {
            const Bytes Sealed = AeadEncrypt(Alg(), Plain, Key, N, Aad);
            EXPECT_EQ(AeadDecrypt(Alg(), Sealed, Key, N, Aad), Plain) << Length;
            EXPECT_NE(Sealed, AeadEncrypt(Alg(), Plain, Key, Pattern(Length, 0x12), Aad)) << Length;
        } catch (const EHawAuth&) {
            // A mismatch here means the length was accepted but sealing and opening disagreed on
            // it, which is a failure and not a refusal.
            ADD_FAILURE() << "tag mismatch for nonce length " << Length;
        } catch (const EHawCrypto&) {
            // 32 bytes are enough to hold a tag, so the call is not turned away merely for being
            // too short.
            EXPECT_THROW((void)AeadDecrypt(Alg(), Bytes(32, 3), Key, N, Aad), EHawCrypto) << Length;
        }
    }
}

TEST(AeadEncrypt, AesTakes128And256BitKeysAndTheyDiffer) {
    const Bytes Plain = ToBytes("key sizes");
    const Bytes Nonce(12, 1);
    // Both keys consist of the byte 2 and differ in length alone, so differing results show that
    // the length selects the AES variant.
    const Bytes Short = AeadEncrypt("AES", Plain, Bytes(16, 2), Nonce, {});
    const Bytes Long = AeadEncrypt("AES", Plain, Bytes(32, 2), Nonce, {});
    EXPECT_NE(Short, Long);
    EXPECT_EQ(AeadDecrypt("AES", Short, Bytes(16, 2), Nonce, {}), Plain);
    EXPECT_EQ(AeadDecrypt("AES", Long, Bytes(32, 2), Nonce, {}), Plain);
}

TEST(AeadEncrypt, ChaChaRefusesA128BitKeyAtTheKeyStep) {
    // 16 bytes pass the general check for 128 or 256 bits, so the refusal comes from the later
    // step that sets up the key, and the message names that step.
    EXPECT_TRUE(RaisesCrypto(
        [] { (void)AeadEncrypt("CHACHA20_POLY1305", {}, Bytes(16, 1), Bytes(12, 1), {}); },
        "BCryptGenerateSymmetricKey failed (-3)"));
    EXPECT_TRUE(RaisesCrypto(
        [] { (void)AeadDecrypt("CHACHA20_POLY1305", Bytes(16), Bytes(16, 1), Bytes(12, 1), {}); },
        "BCryptGenerateSymmetricKey failed (-3)"));
}

TEST(AeadEncrypt, NonceLengthsTheCipherCannotTakeAreProviderErrors) {
    struct TRow {
        const char* Alg;
        std::size_t NonceLength;
    };
    // ChaCha20-Poly1305 is defined for 96-bit nonces only; OpenSSL's GCM stops at 128 bytes.
    for (const TRow& R : {TRow{"CHACHA20_POLY1305", 8}, TRow{"CHACHA20_POLY1305", 16},
                          TRow{"AES", 129}, TRow{"AES", 1000}}) {
        // The nonce is not empty and the key is valid, so the earlier argument checks pass and the
        // cipher operation itself reports the error. Decryption must report it as well, rather
        // than as a tag mismatch.
        const Bytes N(R.NonceLength, 4);
        EXPECT_TRUE(RaisesCrypto([&] { (void)AeadEncrypt(R.Alg, {}, Bytes(32, 1), N, {}); },
                                 "BCryptEncrypt failed (-4)"))
            << R.Alg << ' ' << R.NonceLength;
        EXPECT_TRUE(RaisesCrypto([&] { (void)AeadDecrypt(R.Alg, Bytes(16), Bytes(32, 1), N, {}); },
                                 "BCryptDecrypt failed (-4)"))
            << R.Alg << ' ' << R.NonceLength;
    }
}

TEST(AeadEncrypt, UnknownProviderAlgorithmIsNotAvailable) {
    for (const char* Id : {"DES", "aes", "chacha20_poly1305", ""}) {
        // The identifier goes into the message as given, so the empty one leaves two spaces in a
        // row: "algorithm  is not available (-1)". Key, nonce and data have valid lengths, which
        // leaves the name as the only fault.
        const std::string Message = "algorithm " + std::string(Id) + " is not available (-1)";
        EXPECT_TRUE(
            RaisesCrypto([&] { (void)AeadEncrypt(Id, {}, Bytes(32), Bytes(12), {}); }, Message));
        EXPECT_TRUE(RaisesCrypto(
            [&] { (void)AeadDecrypt(Id, Bytes(16), Bytes(32), Bytes(12), {}); }, Message));
    }
}

TEST(AeadEncrypt, MachineWithoutChaChaRefusesItButKeepsAes) {
    // The AEAD calls consult the same look-up as ProviderAvailable, so this guard is enough to
    // imitate a machine without ChaCha20-Poly1305.
    const TProviderLookupGuard OnlyAes([](std::string_view Id) { return Id == "AES"; });
    EXPECT_TRUE(
        RaisesCrypto([] { (void)AeadEncrypt("CHACHA20_POLY1305", {}, Bytes(32), Bytes(12), {}); },
                     "algorithm CHACHA20_POLY1305 is not available (-1)"));
    const Bytes Sealed = AeadEncrypt("AES", ToBytes("still here"), Bytes(32), Bytes(12), {});
    EXPECT_EQ(AeadDecrypt("AES", Sealed, Bytes(32), Bytes(12), {}), ToBytes("still here"));
}

// ---- HmacSha256 ----

TEST(HmacSha256, EmptyDataAndEmptyKeyStillGiveTheFullMac) {
    EXPECT_EQ(ToHex(HmacSha256(ToBytes("key"), {})),
              "5d5d139563c95b5967b9bd9a8c9b233a9dedb45072794cd232dc1b74832607d0");
    // HMAC fills a short key with zeros up to the 64-byte SHA-256 block, so an empty key is valid
    // and still gives 32 bytes, or 64 hex digits.
    EXPECT_EQ(ToHex(HmacSha256({}, {})),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(HmacSha256, KeyAndDataBothCount) {
    const Bytes Mac = HmacSha256(ToBytes("k"), ToBytes("data"));
    EXPECT_EQ(Mac.size(), 32u);
    EXPECT_NE(HmacSha256(ToBytes("K"), ToBytes("data")), Mac);
    EXPECT_NE(HmacSha256(ToBytes("k"), ToBytes("Data")), Mac);
}

// ---- AesCbc ----

TEST(AesCbc, IvLengthIsCheckedBeforeTheData) {
    // The data is empty, which is an error of its own, so the IV message shows that the IV is
    // checked first.
    for (std::size_t Length : {0u, 12u, 15u, 17u, 32u})
        EXPECT_TRUE(RaisesCrypto([&] { (void)AesCbc(true, Bytes(32), Bytes(Length), Bytes{}); },
                                 "CBC IV must be 16 bytes"))
            << Length;
}

// AesCbc adds no padding, so the caller must bring whole blocks, and no data at all is refused as
// well. The IV is valid here so that the data check is reached.
TEST(AesCbc, DataMustBeWholeNonEmptyBlocks) {
    for (bool Encrypt : {true, false})
        for (std::size_t Length : {0u, 1u, 15u, 17u, 33u})
            EXPECT_TRUE(
                RaisesCrypto([&] { (void)AesCbc(Encrypt, Bytes(32), Bytes(16), Bytes(Length)); },
                             "CBC data must be a non-empty multiple of 16 bytes"))
                << Length;
}

TEST(AesCbc, ChainsBlocksAndRoundTripsWithoutTouchingTheIv) {
    const Bytes Key = Pattern(32, 0x21);
    const Bytes Iv = Pattern(16, 0x77);
    // CBC uses each ciphertext block as the IV of the next, and some providers write that running
    // value back into the IV buffer. The copy shows that the caller's IV is kept out of this.
    const Bytes IvCopy = Iv;
    const Bytes Data(48, 0x5A); // three equal blocks
    const Bytes Ct = AesCbc(true, Key, Iv, Data);
    // Equal sizes confirm that no padding was added, and make the slices up to begin() + 32 valid.
    ASSERT_EQ(Ct.size(), Data.size());
    EXPECT_EQ(Iv, IvCopy);
    // Chaining makes equal plaintext blocks encrypt differently.
    EXPECT_NE(Bytes(Ct.begin(), Ct.begin() + 16), Bytes(Ct.begin() + 16, Ct.begin() + 32));
    EXPECT_EQ(AesCbc(false, Key, Iv, Ct), Data);
    EXPECT_EQ(Iv, IvCopy);
    EXPECT_NE(AesCbc(true, Key, Pattern(16, 0x78), Data), Ct);
}

TEST(AesCbc, KeyLengthPicksTheAesVariantOrIsRefused) {
    const Bytes Iv(16, 0);
    const Bytes Data(16, 1);
    const Bytes A = AesCbc(true, Bytes(16, 9), Iv, Data);
    // 24 bytes select AES-192 here, although the AEAD calls refuse that length.
    const Bytes B = AesCbc(true, Bytes(24, 9), Iv, Data);
    const Bytes C = AesCbc(true, Bytes(32, 9), Iv, Data);
    EXPECT_NE(A, B);
    EXPECT_NE(B, C);
    EXPECT_NE(A, C);
    // The IV and data are valid, so the refusal comes from the key step, with the error that
    // ChaCha20-Poly1305 gives for a 16-byte key.
    for (std::size_t Length : {0u, 15u, 20u, 33u, 64u})
        EXPECT_TRUE(RaisesCrypto([&] { (void)AesCbc(true, Bytes(Length, 9), Iv, Data); },
                                 "BCryptGenerateSymmetricKey failed (-3)"))
            << Length;
}

} // namespace
