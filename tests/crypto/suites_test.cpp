// The cipher catalogue and the per-cipher dispatch.
#include "common/ascii.h"
#include "crypto/suites.h"
#include "raises.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace haw;
using namespace haw::test;

// One catalogue row as the tests expect it, typed in as literals so that the catalogue is checked
// against something other than itself. TagBytes also selects the construction: 32 means CBC with
// HMAC, and the 16 of the other rows means an AEAD call. A new row with a 32-byte tag would
// therefore be tested as CBC-HMAC.
struct TRow {
    const char* Id;
    const char* DisplayName;
    int KeyBytes;
    int NonceBytes;
    int TagBytes;
    int KeyBits;
    const char* ProviderAlg;
};

const TRow Rows[] = {
    {"aes-256-gcm", "AES-256-GCM (recommended)", 32, 12, 16, 256, "AES"},
    {"aes-256-cbc-hmac", "AES-256-CBC + HMAC-SHA256", 64, 16, 32, 512, "AES"},
    {"chacha20-poly1305", "ChaCha20-Poly1305", 32, 12, 16, 256, "CHACHA20_POLY1305"},
};

// The identifier as written, in capitals, and with every other letter raised.
std::vector<std::string> Spellings(const std::string& Id) {
    std::string Mixed = Id;
    // A step of two raises the characters at even positions, so "aes-256-gcm" becomes
    // "AeS-256-GcM"; digits and hyphens have no capital and stay as they are.
    for (std::size_t I = 0; I < Mixed.size(); I += 2)
        Mixed[I] = AsciiUpper(Mixed[I]);
    return {Id, AsciiUpperCase(Id), Mixed};
}

// ---- catalogue ----

TEST(CipherCatalogue, ListsTheThreeCiphersInPickerOrder) {
    std::vector<std::string> First = CipherIds();
    EXPECT_EQ(First,
              (std::vector<std::string>{"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"}));
    First.clear();
    EXPECT_EQ(CipherIds().size(), 3u) << "each call must build its own list";
}

TEST(CipherCatalogue, AnyAsciiLetterCaseNamesTheSameRow) {
    for (const TRow& R : Rows)
        for (const std::string& Id : Spellings(R.Id)) {
            SCOPED_TRACE(Id);
            EXPECT_TRUE(IsKnownCipher(Id));
            EXPECT_TRUE(IsCipherAvailable(Id));
            EXPECT_EQ(CipherDisplayName(Id), R.DisplayName);
            // This has to be ASSERT, because the next lines dereference the pointer; an EXPECT
            // would carry on and crash on a null result.
            ASSERT_NE(FindCipher(Id), nullptr);
            // However the caller spelled it, the row found carries the lower-case catalogue
            // identifier.
            EXPECT_EQ(FindCipher(Id)->Id, R.Id);
            EXPECT_EQ(FindCipher(Id)->Kind,
                      R.TagBytes == 32 ? TCipherKind::ckCbcHmac : TCipherKind::ckAead);
            EXPECT_EQ(FindCipher(Id)->ProviderAlg, R.ProviderAlg);
            EXPECT_EQ(CipherKeyBytes(Id), R.KeyBytes);
            EXPECT_EQ(CipherKeyBytes(Id) * 8, R.KeyBits);
            EXPECT_EQ(CipherNonceBytes(Id), R.NonceBytes);
            EXPECT_EQ(CipherTagBytes(Id), R.TagBytes);
        }
}

// An unknown identifier is echoed back as its own display name and has size 0 for key, nonce and
// tag. The list includes the provider algorithm names, which are not identifiers. The literal that
// begins with a capital A acute is split in two because a hex escape takes in every hex digit that
// follows, and the next letter is an "e".
TEST(CipherCatalogue, UnknownIdentifiersGetNeutralAnswers) {
    // Nothing is trimmed, and only A-Z/a-z fold: a leading space or a non-ASCII letter is unknown.
    for (const char* Id : {"", " aes-256-gcm", "aes-256-gcm ", "aes-256-gcm\n", "aes-128-gcm",
                           "aes_256_gcm", "AES", "CHACHA20_POLY1305", "chacha20",
                           "\xC3\x81"
                           "es-256-gcm",
                           "Blowfish"}) {
        SCOPED_TRACE(std::string("\"") + Id + "\"");
        EXPECT_FALSE(IsKnownCipher(Id));
        EXPECT_FALSE(IsCipherAvailable(Id));
        EXPECT_EQ(CipherDisplayName(Id), Id);
        EXPECT_EQ(CipherKeyBytes(Id), 0);
        EXPECT_EQ(CipherNonceBytes(Id), 0);
        EXPECT_EQ(CipherTagBytes(Id), 0);
    }
}

TEST(CipherCatalogue, AvailabilityAsksTheRowsProviderAfreshEachTime) {
    std::vector<std::string> Asked;
    const TProviderLookupGuard Lookup([&Asked](std::string_view Alg) {
        Asked.emplace_back(Alg);
        return true;
    });
    for (const TRow& R : Rows) {
        // The log is emptied for each row, so the expected list holds exactly two entries: one per
        // call, whatever the letter case. A cached answer would leave fewer.
        Asked.clear();
        EXPECT_TRUE(IsCipherAvailable(AsciiUpperCase(R.Id)));
        EXPECT_TRUE(IsCipherAvailable(R.Id));
        EXPECT_EQ(Asked, (std::vector<std::string>{R.ProviderAlg, R.ProviderAlg})) << R.Id;
    }
    Asked.clear();
    EXPECT_FALSE(IsCipherAvailable("serpent"));
    EXPECT_FALSE(IsCipherAvailable(""));
    EXPECT_TRUE(Asked.empty()) << "an unknown identifier must not open a provider";
}

TEST(CipherCatalogue, MachineWithoutChaChaOffersOnlyTheAesCiphers) {
    const TMissingProvider NoChaCha("CHACHA20_POLY1305");
    EXPECT_TRUE(IsCipherAvailable("aes-256-gcm"));
    EXPECT_TRUE(IsCipherAvailable("aes-256-cbc-hmac"));
    EXPECT_FALSE(IsCipherAvailable("chacha20-poly1305"));
    // Known and available are separate questions: a missing provider changes the second answer but
    // not the first.
    EXPECT_TRUE(IsKnownCipher("chacha20-poly1305"));
    // An empty look-up removes the simulated gap while the guard is still in scope. The answer
    // must change at once, which also requires that the machine running the test really offers
    // ChaCha20-Poly1305.
    SetProviderLookupForTesting({});
    EXPECT_TRUE(IsCipherAvailable("chacha20-poly1305"));
}

TEST(CipherCatalogue, MachineWithoutAesOffersOnlyChaCha) {
    // Both AES rows ask for the same provider name, so refusing that one name takes both away.
    const TProviderLookupGuard OnlyChaCha(
        [](std::string_view Alg) { return Alg == "CHACHA20_POLY1305"; });
    EXPECT_FALSE(IsCipherAvailable("aes-256-gcm"));
    EXPECT_FALSE(IsCipherAvailable("aes-256-cbc-hmac"));
    EXPECT_TRUE(IsCipherAvailable("chacha20-poly1305"));
}

// ---- dispatch ----

// What each identifier must be routed to, computed with the primitives directly.
// The catalogue's stream, run over the whole text at once.
Bytes CipherEncrypt(std::string_view Id, const Bytes& Plain, const Bytes& Key, const Bytes& Nonce,
                    const Bytes& Aad) {
    TEncryptStream Stream = CipherEncryptStream(Id, Key, Nonce, Aad);
    // Room for the worst case: the text plus the extra bytes that Update and Finish may each
    // write. The buffer is cut to the length really written at the end.
    Bytes Out(Plain.size() + TEncryptStream::MaxUpdateExtra + TEncryptStream::MaxFinishBytes);
    std::size_t N = Stream.Update(Plain.data(), Plain.size(), Out.data());
    // Finish writes directly behind the output of Update. Its argument uses the old N, since the
    // addition takes place after the call has returned.
    N += Stream.Finish(Out.data() + N);
    Out.resize(N);
    return Out;
}

// The catalogue's in-place opening, on a copy.
Bytes CipherDecrypt(std::string_view Id, const Bytes& Sealed, const Bytes& Key, const Bytes& Nonce,
                    const Bytes& Aad) {
    // Opening overwrites its buffer, so it works on a copy and the caller's sealed bytes can be
    // used again. The value returned is the plaintext length, which cuts off the rest of the
    // buffer.
    Bytes Buffer = Sealed;
    Buffer.resize(CipherDecryptInPlace(Id, Buffer, Key, Nonce, Aad));
    return Buffer;
}

// Seals with the primitives alone, without asking the catalogue, so an identifier routed to the
// wrong cipher shows up as different bytes.
Bytes ExpectedSeal(const TRow& R, const Bytes& Plain, const Bytes& Key, const Bytes& Nonce,
                   const Bytes& Aad) {
    if (R.TagBytes == 32)
        return CbcHmacEncrypt(Plain, Key, Nonce, Aad);
    return AeadEncrypt(R.ProviderAlg, Plain, Key, Nonce, Aad);
}

TEST(CipherDispatch, RoutesEveryIdentifierInAnyCaseToItsCipher) {
    const Bytes Plain = ToBytes("dispatch me");
    const Bytes Aad = ToBytes("header line");
    for (const TRow& R : Rows) {
        const Bytes Key = Pattern(static_cast<std::size_t>(R.KeyBytes), 0x31);
        const Bytes Nonce = Pattern(static_cast<std::size_t>(R.NonceBytes), 0x71);
        const Bytes Expected = ExpectedSeal(R, Plain, Key, Nonce, Aad);
        for (const std::string& Id : Spellings(R.Id)) {
            SCOPED_TRACE(Id);
            const Bytes Sealed = CipherEncrypt(Id, Plain, Key, Nonce, Aad);
            EXPECT_EQ(Sealed, Expected);
            // A lower bound, since CBC pads. The 11 bytes of text give 11 + 16 = 27 with an AEAD
            // cipher, but 16 + 32 = 48 with CBC-HMAC, where the bound is 43.
            EXPECT_GE(Sealed.size(), Plain.size() + static_cast<std::size_t>(R.TagBytes));
            EXPECT_EQ(CipherDecrypt(Id, Sealed, Key, Nonce, Aad), Plain);
        }
    }
}

// The message must repeat the identifier unchanged, even when it is empty or has a leading space.
// "aes-256-gcm-siv" shows that starting with a known identifier is not enough.
TEST(CipherDispatch, UnknownCipherIsNamedAsGiven) {
    for (const char* Id : {"Blowfish", "", " aes-256-gcm", "AES", "aes-256-gcm-siv"}) {
        const std::string Message = std::string("Unknown cipher: ") + Id;
        EXPECT_TRUE(
            RaisesCrypto([&] { (void)CipherEncrypt(Id, {}, Bytes(32), Bytes(12), {}); }, Message));
        EXPECT_TRUE(RaisesCrypto(
            [&] { (void)CipherDecrypt(Id, Bytes(48), Bytes(32), Bytes(12), {}); }, Message));
    }
}

TEST(CipherDispatch, FailuresOfTheCiphersPassThroughUnchanged) {
    // Three things are wrong here: 15 bytes cannot hold a 16-byte tag, the key has 24 bytes and
    // the nonce is empty. The message pins that the length of the ciphertext is checked first.
    EXPECT_TRUE(
        RaisesCrypto([] { (void)CipherDecrypt("aes-256-gcm", Bytes(15), Bytes(24), Bytes{}, {}); },
                     "Ciphertext too short"));
    EXPECT_TRUE(
        RaisesCrypto([] { (void)CipherEncrypt("CHACHA20-POLY1305", {}, Bytes(32), Bytes{}, {}); },
                     "Nonce must not be empty"));
    EXPECT_TRUE(
        RaisesCrypto([] { (void)CipherEncrypt("aes-256-cbc-hmac", {}, Bytes(32), Bytes(16), {}); },
                     "CBC-HMAC key must be 64 bytes"));
    // 47 is one byte short of the smallest sealed text, a 16-byte padded block plus the 32-byte
    // tag.
    EXPECT_TRUE(RaisesCrypto(
        [] { (void)CipherDecrypt("aes-256-cbc-hmac", Bytes(47), Bytes(64), Bytes(16), {}); },
        "Ciphertext too short"));
    for (const TRow& R : Rows) {
        const Bytes Key(static_cast<std::size_t>(R.KeyBytes), 1);
        const Bytes Nonce(static_cast<std::size_t>(R.NonceBytes), 2);
        const Bytes Sealed = CipherEncrypt(R.Id, ToBytes("x"), Key, Nonce, {});
        // The wrong key has the right length, so it passes the size checks and is refused by the
        // tag.
        EXPECT_TRUE(RaisesAuthMismatch([&] {
            (void)CipherDecrypt(R.Id, Sealed, Bytes(Key.size(), 9), Nonce, {});
        })) << R.Id;
    }
}

// Both ciphers take the same key, nonce and tag sizes, and both results here have 5 + 16 = 21
// bytes. No length check can tell them apart, so only the tag can refuse the wrong one.
TEST(CipherDispatch, TheTwoAeadCiphersDoNotOpenEachOthersNotes) {
    const Bytes Key(32, 5), Nonce(12, 6);
    const Bytes Gcm = CipherEncrypt("aes-256-gcm", ToBytes("cross"), Key, Nonce, {});
    const Bytes ChaCha = CipherEncrypt("chacha20-poly1305", ToBytes("cross"), Key, Nonce, {});
    EXPECT_NE(Gcm, ChaCha);
    EXPECT_TRUE(
        RaisesAuthMismatch([&] { (void)CipherDecrypt("chacha20-poly1305", Gcm, Key, Nonce, {}); }));
    EXPECT_TRUE(
        RaisesAuthMismatch([&] { (void)CipherDecrypt("aes-256-gcm", ChaCha, Key, Nonce, {}); }));
}

} // namespace
