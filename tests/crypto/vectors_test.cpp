// Known-answer tests: a few RFC and NIST vectors typed in here, which run everywhere, and every
// applicable case of the public vector files under HAW_VECTORS_DIR, which skip when that folder
// is missing (and fail on CI). Each file test prints how many cases of the file it ran.
#include "common/utf8.h"
#include "crypto/crypto.h"
#include "raises.h"
#include "support/public_vectors.h"
#include "support/test_bytes.h"

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace haw;
using namespace haw::test;

// A phrase is text, so only passwords of strict UTF-8 apply. The program's own checker decides:
// its own tests pin it, and the counts below pin which cases it lets through.
bool IsTextPhrase(const Bytes& Password) {
    // npos means that no offending byte was found, so an empty password counts as text too.
    return FindInvalidUtf8(ToString(Password)) == std::string_view::npos;
}

// ---- typed-in vectors ----

TEST(TypedVectors, Rfc8439AeadExample) {
    const Bytes Key = FromHex("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
    const Bytes Nonce = FromHex("070000004041424344454647");
    const Bytes Aad = FromHex("50515253c0c1c2c3c4c5c6c7");
    const Bytes Plain =
        ToBytes("Ladies and Gentlemen of the class of '99: If I could offer you only one tip for "
                "the future, sunscreen would be it.");
    // The last literal is the 16-byte tag. AeadEncrypt returns ciphertext and tag as one run of
    // bytes, and AeadDecrypt expects the same layout.
    const std::string Sealed =
        "d31a8d34648e60db7b86afbc53ef7ec2a4aded51296e08fea9e2b5a736ee62d63dbea45e8ca9671282fafb69d"
        "a92728b1a71de0a9e060b2905d6a5b67ecd3b3692ddbd7f2d778b8c9803aee328091b58fab324e4fad6759455"
        "85808b4831d7bc3ff4def08e4b7a9de576d26586cec64b6116"
        "1ae10b594f09e26a7e902ecbd0600691";
    EXPECT_EQ(ToHex(AeadEncrypt("CHACHA20_POLY1305", Plain, Key, Nonce, Aad)), Sealed);
    EXPECT_EQ(AeadDecrypt("CHACHA20_POLY1305", FromHex(Sealed), Key, Nonce, Aad), Plain);
}

TEST(TypedVectors, GcmSpecificationTestCase4) {
    // AES-128-GCM with additional data, from the original GCM paper (McGrew and Viega).
    const Bytes Key = FromHex("feffe9928665731c6d6a8f9467308308");
    // The key above has 16 bytes, so the name "AES" covers more than one key size and the length
    // of the key decides which AES is run.
    const Bytes Nonce = FromHex("cafebabefacedbaddecaf888");
    const Bytes Aad = FromHex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
    // 60 bytes, which is three whole blocks and 12 bytes of a fourth, so the handling of a partial
    // last block is covered as well.
    const Bytes Plain =
        FromHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c"
                "95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39");
    const std::string Sealed =
        "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d5"
        "14b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091"
        "5bc94fbc3221a5db94fae95ae7121a47";
    EXPECT_EQ(ToHex(AeadEncrypt("AES", Plain, Key, Nonce, Aad)), Sealed);
    EXPECT_EQ(AeadDecrypt("AES", FromHex(Sealed), Key, Nonce, Aad), Plain);
}

TEST(TypedVectors, Rfc4231HmacSha256) {
    struct TRow {
        Bytes Key;
        std::string Data;
        const char* Mac;
    };
    // The keys have 20, 4 and 131 bytes. The last is longer than the 64-byte block of SHA-256, so
    // HMAC must hash it down before use.
    const TRow Rows[] = {
        {Bytes(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {ToBytes("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const TRow& R : Rows)
        EXPECT_EQ(ToHex(HmacSha256(R.Key, ToBytes(R.Data))), R.Mac) << R.Data;
}

TEST(TypedVectors, NistSp80038aF25CbcAes256) {
    const Bytes Key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes Iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes Plain =
        FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c"
                "46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string Cipher = "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39"
                               "f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
    // The first argument chooses the direction: true encrypts, false decrypts. AesCbc adds no
    // padding itself, so these 64 bytes give exactly 64 bytes back; padding is left to Pkcs7Pad
    // and Pkcs7Unpad.
    EXPECT_EQ(ToHex(AesCbc(true, Key, Iv, Plain)), Cipher);
    EXPECT_EQ(AesCbc(false, Key, Iv, FromHex(Cipher)), Plain);
}

TEST(TypedVectors, Rfc7914Pbkdf2SecondVector) {
    // 64 bytes need two 32-byte output blocks of HMAC-SHA-256, so the block counter of PBKDF2 is
    // exercised too. It is also the longest key the function grants: the Wycheproof test below
    // expects 65 to be refused.
    EXPECT_EQ(ToHex(Pbkdf2Sha256("Password", ToBytes("NaCl"), 80000, 64)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb"
              "841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

// ---- Wycheproof AEAD files ----

struct TAeadCounts {
    // Valid and Invalid count only the cases with a 128- or 256-bit key and a 96-bit nonce.
    // Everything else goes to one of the counters below.
    int Valid = 0;
    int Invalid = 0;
    int NoNonce = 0;
    int BadKey = 0;
    // Counts valid cases with an unusual nonce length that were sealed and then opened again. Its
    // counterpart below takes both the valid cases that were refused and the invalid ones.
    int OtherNonceOpened = 0;
    int OtherNonceRefused = 0;
    // RunAeadFile adds one to exactly one counter per case, so comparing this sum with the number
    // of tests the file declares shows whether a case was left out.
    int Total() const {
        return Valid + Invalid + NoNonce + BadKey + OtherNonceOpened + OtherNonceRefused;
    }
};

// True only for an EHawCrypto that is not an EHawAuth; the message is not looked at. The EHawAuth
// handler must stand first, or a tag mismatch could be taken for an ordinary refusal. Returning
// normally gives false, and foreign exceptions pass through to the caller.
bool RaisesNonAuthCrypto(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const EHawAuth&) {
        return false;
    } catch (const EHawCrypto&) {
        return true;
    }
    return false;
}

// Sorts each case by key size, then by nonce length, and checks it by the rule of its class. The
// order of the branches follows the order of the checks expected from the primitives: a case with
// both a bad key and an empty nonce must complain about the key.
void RunAeadFile(const char* Alg, const TJson& Doc, TAeadCounts& Counts) {
    for (const TJson& Group : JsonItems(Doc, "testGroups")) {
        const auto KeySize = JsonInt(Group, "keySize");
        const auto IvSize = JsonInt(Group, "ivSize");
        // A failed ASSERT leaves only this function, not the test that called it. The caller goes
        // on to its totals, which then fall short as well.
        ASSERT_EQ(JsonInt(Group, "tagSize"), 128);
        for (const TJson& T : JsonItems(Group, "tests")) {
            const Bytes Key = JsonHex(T, "key"), Nonce = JsonHex(T, "iv"), Aad = JsonHex(T, "aad"),
                        Msg = JsonHex(T, "msg");
            const Bytes Sealed = Concat(JsonHex(T, "ct"), JsonHex(T, "tag"));
            // Any result other than "valid" is handled as invalid, so a file with a third kind of
            // result would have those cases tested as ones to refuse.
            const bool Valid = JsonText(T, "result") == "valid";
            SCOPED_TRACE("tcId " + std::to_string(JsonInt(T, "tcId")));
            auto Seal = [&] { (void)AeadEncrypt(Alg, Msg, Key, Nonce, Aad); };
            auto Open = [&] { (void)AeadDecrypt(Alg, Sealed, Key, Nonce, Aad); };
            if (KeySize != 128 && KeySize != 256) {
                EXPECT_TRUE(RaisesCrypto(Seal, "AEAD key must be 128 or 256 bits"));
                // Opening looks at the length before the key: input shorter than the 16-byte tag
                // is reported as too short even when the key is unusable too. Sealing has no such
                // check, so its message is always the one about the key.
                EXPECT_TRUE(RaisesCrypto(Open, Sealed.size() < 16
                                                   ? "Ciphertext too short"
                                                   : "AEAD key must be 128 or 256 bits"));
                ++Counts.BadKey;
            } else if (IvSize == 0) {
                EXPECT_TRUE(RaisesCrypto(Seal, "Nonce must not be empty"));
                EXPECT_TRUE(RaisesCrypto(Open, Sealed.size() < 16 ? "Ciphertext too short"
                                                                  : "Nonce must not be empty"));
                ++Counts.NoNonce;
            } else if (IvSize == 96) {
                if (Valid) {
                    EXPECT_EQ(ToHex(AeadEncrypt(Alg, Msg, Key, Nonce, Aad)), ToHex(Sealed));
                    EXPECT_EQ(ToHex(AeadDecrypt(Alg, Sealed, Key, Nonce, Aad)), ToHex(Msg));
                    ++Counts.Valid;
                } else {
                    // Key and nonce have proper sizes here, so the only acceptable refusal is the
                    // tag mismatch.
                    EXPECT_TRUE(RaisesAuthMismatch(Open));
                    ++Counts.Invalid;
                }
            } else {
                // Not a size the notes use: an EHawCrypto, or the right answer, never a crash.
                Bytes Out;
                bool Refused = false;
                try {
                    Out = AeadEncrypt(Alg, Msg, Key, Nonce, Aad);
                } catch (const EHawAuth&) {
                    // Sealing has no tag to verify, so this kind of exception would mislead
                    // callers. Refused stays false, and the case still runs through the checks
                    // below.
                    ADD_FAILURE() << "sealing raised EHawAuth";
                } catch (const EHawCrypto&) {
                    Refused = true;
                }
                if (!Valid) {
                    // The case must already fail when sealing, because its nonce length is what
                    // makes it unusable. For opening, either kind of exception will do.
                    EXPECT_TRUE(Refused) << "an invalid case was sealed";
                    EXPECT_THROW(Open(), EHawCrypto);
                    ++Counts.OtherNonceRefused;
                } else if (Refused) {
                    // If sealing refuses this nonce length, opening must refuse it for the same
                    // reason. A tag mismatch would wrongly suggest that the data or the key was
                    // bad.
                    EXPECT_TRUE(RaisesNonAuthCrypto(Open)) << "opening must be refused alike";
                    ++Counts.OtherNonceRefused;
                } else {
                    EXPECT_EQ(ToHex(Out), ToHex(Sealed));
                    EXPECT_EQ(ToHex(AeadDecrypt(Alg, Sealed, Key, Nonce, Aad)), ToHex(Msg));
                    ++Counts.OtherNonceOpened;
                }
            }
        }
    }
}

std::string Describe(const TAeadCounts& C) {
    std::ostringstream S;
    S << C.Valid + C.Invalid << " applicable cases run (" << C.Valid << " valid, " << C.Invalid
      << " invalid); also " << C.NoNonce << " without nonce and " << C.BadKey
      << " with an unusable key refused, " << C.OtherNonceOpened + C.OtherNonceRefused
      << " with other nonce lengths (" << C.OtherNonceOpened << " sealed and opened, "
      << C.OtherNonceRefused << " refused)";
    return S.str();
}

TEST(WycheproofVectors, AesGcm) {
    const std::string File = "wycheproof/aes_gcm_test.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    TAeadCounts Counts;
    RunAeadFile("AES", *Doc, Counts);
    ReportCount("aes_gcm_test.json", Describe(Counts));
    // The exact counts guard against a file that was replaced or cut short and against a branch
    // that silently takes over cases from another. When the vector file is updated, these numbers
    // have to be counted again.
    EXPECT_EQ(Counts.Valid, 79);
    EXPECT_EQ(Counts.Invalid, 54);
    EXPECT_EQ(Counts.Total(), JsonInt(*Doc, "numberOfTests"));
}

TEST(WycheproofVectors, ChaCha20Poly1305) {
    const std::string File = "wycheproof/chacha20_poly1305_test.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    TAeadCounts Counts;
    RunAeadFile("CHACHA20_POLY1305", *Doc, Counts);
    ReportCount("chacha20_poly1305_test.json", Describe(Counts));
    EXPECT_EQ(Counts.Valid, 256);
    EXPECT_EQ(Counts.Invalid, 60);
    // Pinned for this cipher only. The AES test leaves the count open, since GCM itself allows
    // other nonce lengths and either outcome is accepted there.
    EXPECT_EQ(Counts.OtherNonceOpened, 0) << "only 96-bit nonces may seal";
    EXPECT_EQ(Counts.Total(), JsonInt(*Doc, "numberOfTests"));
}

// ---- Wycheproof HMAC, AES-CBC, PBKDF2 ----

TEST(WycheproofVectors, HmacSha256FullTag) {
    const std::string File = "wycheproof/hmac_sha256_test.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Valid = 0, Invalid = 0, Truncated = 0;
    for (const TJson& Group : JsonItems(*Doc, "testGroups")) {
        // The tag size belongs to the group, so a whole group is either compared or counted as
        // truncated.
        const bool FullTag = JsonInt(Group, "tagSize") == 256;
        for (const TJson& T : JsonItems(Group, "tests")) {
            if (!FullTag) {
                ++Truncated; // our MAC is never truncated
                continue;
            }
            SCOPED_TRACE("tcId " + std::to_string(JsonInt(T, "tcId")));
            const std::string Mac = ToHex(HmacSha256(JsonHex(T, "key"), JsonHex(T, "msg")));
            if (JsonText(T, "result") == "valid") {
                EXPECT_EQ(Mac, JsonText(T, "tag"));
                ++Valid;
            } else {
                // An invalid case carries a tag that does not belong to its message, so the MAC
                // computed here has to differ from it. Both comparisons are made on hex text and
                // depend on ToHex using the same letter case as the file.
                EXPECT_NE(Mac, JsonText(T, "tag"));
                ++Invalid;
            }
        }
    }
    ReportCount("hmac_sha256_test.json",
                std::to_string(Valid + Invalid) + " full-tag cases run (" + std::to_string(Valid) +
                    " valid, " + std::to_string(Invalid) + " invalid); " +
                    std::to_string(Truncated) + " truncated-tag cases do not apply");
    EXPECT_EQ(Valid, 33);
    EXPECT_EQ(Invalid, 54);
}

TEST(WycheproofVectors, AesCbcPkcs5With256BitKeys) {
    const std::string File = "wycheproof/aes_cbc_pkcs5_test.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Valid = 0, NotBlocks = 0, PaddingRefused = 0, PaddingAccepted = 0, OtherKeys = 0;
    // The file supplies only the AES key. The MAC key is made up by the test and can be any fixed
    // 32 bytes, because the tag is computed here with the same key.
    const Bytes MacKey = Pattern(32, 0xC0);
    for (const TJson& Group : JsonItems(*Doc, "testGroups")) {
        if (JsonInt(Group, "keySize") != 256) {
            OtherKeys += static_cast<int>(JsonItems(Group, "tests").size());
            continue;
        }
        for (const TJson& T : JsonItems(Group, "tests")) {
            SCOPED_TRACE("tcId " + std::to_string(JsonInt(T, "tcId")));
            const Bytes Key = JsonHex(T, "key"), Iv = JsonHex(T, "iv"), Msg = JsonHex(T, "msg"),
                        Ct = JsonHex(T, "ct");
            if (JsonText(T, "result") == "valid") {
                // The file's ciphertext includes the padding, so the message is padded before
                // AesCbc. A message of whole blocks gains one more full block: 16 bytes become 32.
                EXPECT_EQ(ToHex(AesCbc(true, Key, Iv, Pkcs7Pad(Msg))), JsonText(T, "ct"));
                EXPECT_EQ(ToHex(Pkcs7Unpad(AesCbc(false, Key, Iv, Ct))), JsonText(T, "msg"));
                ++Valid;
                continue;
            }
            // This has to come before the padding checks: they decrypt the ciphertext and read its
            // last byte, which needs at least one whole block.
            if (Ct.empty() || Ct.size() % 16 != 0) {
                EXPECT_TRUE(RaisesCrypto([&] { (void)AesCbc(false, Key, Iv, Ct); },
                                         "CBC data must be a non-empty multiple of 16 bytes"));
                ++NotBlocks;
                continue;
            }
            // The same ciphertext behind a good tag, so CbcHmacDecrypt reaches the padding.
            const Bytes Sealed = Concat(Ct, HmacSha256(MacKey, Concat(Iv, Ct)));
            // The 64-byte key is the AES key followed by the MAC key. With the halves swapped, the
            // tag would not match and the padding would not be reached.
            const Bytes Key64 = Concat(Key, MacKey);
            // The last decrypted byte states how many bytes of padding to remove. Only 1 to 16
            // makes sense: 0 would mean no padding, and 17 would reach beyond the block.
            const std::uint8_t Last = AesCbc(false, Key, Iv, Ct).back();
            if (Last == 0 || Last > 16) {
                EXPECT_TRUE(RaisesCrypto([&] { (void)Pkcs7Unpad(AesCbc(false, Key, Iv, Ct)); },
                                         "Bad CBC padding"));
                // The same refusal must come out of the full opening. As the tag is good, the
                // error is about the padding and not an authentication mismatch.
                EXPECT_TRUE(RaisesCrypto([&] { (void)CbcHmacDecrypt(Sealed, Key64, Iv, {}); },
                                         "Bad CBC padding"));
                ++PaddingRefused;
            } else {
                // Accepted by design: only the last padding byte is examined (ANSI X.923,
                // ISO 10126 and other malformed fillers ending in 1..16 pass). The tag, not the
                // padding, is what protects a note.
                const Bytes Opened = CbcHmacDecrypt(Sealed, Key64, Iv, {});
                // With 32 bytes of ciphertext and a last byte of 5, 27 bytes remain. A single
                // block ending in 16 opens to an empty text.
                EXPECT_EQ(Opened.size(), Ct.size() - Last);
                ++PaddingAccepted;
            }
        }
    }
    ReportCount("aes_cbc_pkcs5_test.json",
                std::to_string(Valid + NotBlocks + PaddingRefused + PaddingAccepted) +
                    " cases with 256-bit keys run (" + std::to_string(Valid) +
                    " valid; invalid: " + std::to_string(NotBlocks) + " not whole blocks, " +
                    std::to_string(PaddingRefused) + " refused as bad padding, " +
                    std::to_string(PaddingAccepted) + " accepted by design, last byte 1..16); " +
                    std::to_string(OtherKeys) + " cases with other key sizes do not apply");
    EXPECT_EQ(Valid, 24);
    EXPECT_EQ(NotBlocks, 1);
    EXPECT_EQ(PaddingRefused, 32);
    EXPECT_EQ(PaddingAccepted, 15);
}

TEST(WycheproofVectors, Pbkdf2HmacSha256) {
    const std::string File = "wycheproof/pbkdf2_hmacsha256_test.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Derived = 0, TooLong = 0, NotUtf8 = 0;
    for (const TJson& Group : JsonItems(*Doc, "testGroups"))
        for (const TJson& T : JsonItems(Group, "tests")) {
            SCOPED_TRACE("tcId " + std::to_string(JsonInt(T, "tcId")));
            // The loop has no branch for invalid cases, so one appearing in the file must stop the
            // test instead of being compared as valid.
            ASSERT_EQ(JsonText(T, "result"), "valid");
            const std::string Phrase = ToString(JsonHex(T, "password"));
            const Bytes Salt = JsonHex(T, "salt");
            const int Iterations = static_cast<int>(JsonInt(T, "iterationCount"));
            const int Length = static_cast<int>(JsonInt(T, "dkLen"));
            // The length is tested before the password, so a case that is both too long and not
            // UTF-8 counts as too long. The refusal is expected whatever the password holds.
            if (Length > 64) {
                EXPECT_TRUE(
                    RaisesCrypto([&] { (void)Pbkdf2Sha256(Phrase, Salt, Iterations, Length); },
                                 "Invalid key length"));
                ++TooLong;
            } else if (!IsTextPhrase(ToBytes(Phrase))) {
                ++NotUtf8; // no text phrase turns into these bytes
            } else {
                EXPECT_EQ(ToHex(Pbkdf2Sha256(Phrase, Salt, Iterations, Length)), JsonText(T, "dk"));
                ++Derived;
            }
        }
    ReportCount("pbkdf2_hmacsha256_test.json",
                std::to_string(Derived) + " cases derived (UTF-8 password, dkLen 1..64); " +
                    std::to_string(TooLong) + " with dkLen 65 refused as \"Invalid key length\"; " +
                    std::to_string(NotUtf8) + " with non-UTF-8 passwords do not apply");
    // Each case lands in exactly one of the three counters, so 31 + 16 + 13 = 60 cases are
    // accounted for.
    EXPECT_EQ(Derived, 31);
    EXPECT_EQ(TooLong, 16);
    EXPECT_EQ(NotUtf8, 13);
}

// ---- RFC and NIST files ----

TEST(RfcVectors, Rfc7914Pbkdf2) {
    const std::string File = "rfc/rfc7914_pbkdf2_hmac_sha256.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    // Counting the cases keeps an empty or shortened list from passing, since the loop would then
    // have nothing to compare. The other RFC and NIST file tests do the same.
    int Run = 0;
    for (const TJson& T : JsonItems(*Doc, "tests")) {
        EXPECT_EQ(ToHex(Pbkdf2Sha256(ToString(JsonHex(T, "password")), JsonHex(T, "salt"),
                                     static_cast<int>(JsonInt(T, "iterations")),
                                     static_cast<int>(JsonInt(T, "dkLen")))),
                  JsonText(T, "dk"));
        ++Run;
    }
    ReportCount("rfc7914_pbkdf2_hmac_sha256.json", std::to_string(Run) + " run");
    EXPECT_EQ(Run, 2);
}

TEST(RfcVectors, Rfc4231Hmac) {
    const std::string File = "rfc/rfc4231_hmac_sha256.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Run = 0;
    for (const TJson& T : JsonItems(*Doc, "tests")) {
        SCOPED_TRACE("test case " + std::to_string(JsonInt(T, "tc")));
        std::string Mac = ToHex(HmacSha256(JsonHex(T, "key"), JsonHex(T, "data")));
        // Checked before the cut below: resizing a string that is too short would fill it up with
        // zero characters instead of shortening it.
        ASSERT_EQ(Mac.size(), 64u);
        // truncatedTo counts bytes while Mac is hex text, hence the factor of two: 16 bytes keep
        // the first 32 characters. HmacSha256 itself always yields the full MAC.
        if (T.contains("truncatedTo"))
            Mac.resize(static_cast<std::size_t>(JsonInt(T, "truncatedTo")) * 2);
        EXPECT_EQ(Mac, JsonText(T, "mac"));
        ++Run;
    }
    ReportCount("rfc4231_hmac_sha256.json", std::to_string(Run) + " run");
    EXPECT_EQ(Run, 7);
}

TEST(RfcVectors, Rfc8439ChaCha20Poly1305) {
    const std::string File = "rfc/rfc8439_chacha20_poly1305.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Run = 0;
    for (const TJson& T : JsonItems(*Doc, "tests")) {
        const Bytes Key = JsonHex(T, "key"), Nonce = JsonHex(T, "nonce"), Aad = JsonHex(T, "aad");
        // In this file ciphertext and tag are already joined in "sealed", so there is nothing to
        // concatenate as there is with the Wycheproof cases.
        EXPECT_EQ(ToHex(AeadEncrypt("CHACHA20_POLY1305", JsonHex(T, "plaintext"), Key, Nonce, Aad)),
                  JsonText(T, "sealed"));
        EXPECT_EQ(ToHex(AeadDecrypt("CHACHA20_POLY1305", JsonHex(T, "sealed"), Key, Nonce, Aad)),
                  JsonText(T, "plaintext"));
        ++Run;
    }
    ReportCount("rfc8439_chacha20_poly1305.json", std::to_string(Run) + " run");
    EXPECT_EQ(Run, 1);
}

TEST(RfcVectors, NistSp80038aCbcAes256) {
    const std::string File = "rfc/nist_sp800_38a_cbc_aes256.json";
    const auto Doc = LoadVectors(File);
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip
    int Run = 0;
    for (const TJson& T : JsonItems(*Doc, "tests")) {
        const Bytes Key = JsonHex(T, "key"), Iv = JsonHex(T, "iv");
        // The plaintext goes in without padding, so it has to be whole blocks, and the output has
        // the same length.
        EXPECT_EQ(ToHex(AesCbc(true, Key, Iv, JsonHex(T, "plaintext"))), JsonText(T, "ciphertext"));
        EXPECT_EQ(ToHex(AesCbc(false, Key, Iv, JsonHex(T, "ciphertext"))),
                  JsonText(T, "plaintext"));
        ++Run;
    }
    ReportCount("nist_sp800_38a_cbc_aes256.json", std::to_string(Run) + " run");
    EXPECT_EQ(Run, 1);
}

// ---- which Wycheproof passwords apply ----

TEST(WycheproofApplicability, TextPhrasesAreStrictUtf8) {
    // One character each of two, three and four bytes, next to plain ASCII. The line after it
    // takes both ends of the ASCII range; a zero byte is valid UTF-8 and must not end the check
    // early.
    EXPECT_TRUE(IsTextPhrase(ToBytes("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")));
    EXPECT_TRUE(IsTextPhrase(Bytes{0x00, 0x7F}));
    // The ways to break strict UTF-8: a byte that cannot occur (FF), overlong forms (C0 80 and E0
    // 80 80), sequences cut short (C3 and E2 82), a surrogate (ED A0 80 is U+D800), a value past
    // the last code point (F4 90 80 80 is U+110000) and a continuation byte on its own (80). A
    // lenient checker would let some of these through and shift the PBKDF2 counts above.
    for (const Bytes& Bad :
         {Bytes{0xFF}, Bytes{0xC0, 0x80}, Bytes{0xC3}, Bytes{0xE2, 0x82}, Bytes{0xED, 0xA0, 0x80},
          Bytes{0xF4, 0x90, 0x80, 0x80}, Bytes{0x80}, Bytes{0xE0, 0x80, 0x80}})
        EXPECT_FALSE(IsTextPhrase(Bad)) << ToHex(Bad);
}

} // namespace
