/*
 * Checks the fast PBKDF2-HMAC-SHA256 derivation against fixed answers and against OpenSSL's own
 * implementation. The parameterized tests hand their inputs to Derive, which adds the engine under
 * test and goes through Fast, where guard bytes behind the key reveal an overrun. Reference
 * computes the same key with OpenSSL for inputs that have no published answer, once over a grid of
 * boundary lengths and once over random inputs. The null pointer test calls the derivation
 * directly. Random failures print their seed and inputs so that they can be replayed.
 */
#include "common/bytes.h"
#include "crypto/pbkdf2_fast.h"
#include "support/public_vectors.h"
#include "support/test_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using haw::Bytes;
using haw::test::FromHex;
using haw::test::JsonHex;
using haw::test::JsonInt;
using haw::test::JsonItems;
using haw::test::JsonText;
using haw::test::TJson;
using haw::test::ToHex;

constexpr std::uint8_t Canary = 0xA5;
constexpr std::size_t CanaryLen = 16;

// Runs the fast derivation into a buffer with guard bytes after it, and fails the test if any of
// them was touched.
Bytes Fast(haw::TKdfEngine Engine, const Bytes& Pass, const Bytes& Salt, std::uint32_t Iterations,
           std::size_t Len) {
    // The buffer is longer than the key by CanaryLen, and the derivation is told only Len, so any
    // change behind that point is an overrun.
    Bytes Buffer(Len + CanaryLen, Canary);
    // Empty inputs are passed as null pointers with length 0, so every empty phrase or salt in
    // these tests also checks that null is accepted.
    haw::Pbkdf2HmacSha256Fast(Pass.empty() ? nullptr : Pass.data(), Pass.size(),
                              Salt.empty() ? nullptr : Salt.data(), Salt.size(), Iterations,
                              Buffer.data(), Len, Engine);
    for (std::size_t I = Len; I < Buffer.size(); ++I)
        EXPECT_EQ(Buffer[I], Canary) << "wrote past the key at byte " << I;
    // The guard bytes are cut off only after they have been checked; callers get exactly Len
    // bytes.
    Buffer.resize(Len);
    return Buffer;
}

Bytes Reference(const Bytes& Pass, const Bytes& Salt, int Iterations, std::size_t Len) {
    // data() of an empty vector may be null. This byte gives OpenSSL a valid address instead, and
    // with a length of 0 its value does not matter.
    static const std::uint8_t Empty = 0;
    Bytes Out(Len);
    const int Ok = PKCS5_PBKDF2_HMAC(
        reinterpret_cast<const char*>(Pass.empty() ? &Empty : Pass.data()),
        static_cast<int>(Pass.size()), Salt.empty() ? &Empty : Salt.data(),
        static_cast<int>(Salt.size()), Iterations, EVP_sha256(), static_cast<int>(Len), Out.data());
    if (Ok != 1)
        throw std::runtime_error("PKCS5_PBKDF2_HMAC failed");
    return Out;
}

// Gives the inputs in full as hex, so a failing case can be repeated without the generator.
std::string Describe(const Bytes& Pass, const Bytes& Salt, int Iterations, std::size_t Len) {
    std::ostringstream S;
    S << "phrase " << Pass.size() << " bytes " << ToHex(Pass) << ", salt " << Salt.size()
      << " bytes " << ToHex(Salt) << ", " << Iterations << " iterations, key " << Len << " bytes";
    return S.str();
}

Bytes Text(std::string_view S) {
    return Bytes(S.begin(), S.end());
}

// Every test runs once per compression engine; an engine this CPU lacks is skipped, not faked.
class Pbkdf2Fast : public testing::TestWithParam<haw::TKdfEngine> {
protected:
    // A skip in SetUp keeps the test body from running, so Derive is not called with an engine the
    // CPU lacks.
    void SetUp() override {
        if (!haw::KdfEngineAvailable(GetParam()))
            GTEST_SKIP() << "this CPU has no SHA extensions";
    }
    static Bytes Derive(const Bytes& Pass, const Bytes& Salt, std::uint32_t Iterations,
                        std::size_t Len) {
        return Fast(GetParam(), Pass, Salt, Iterations, Len);
    }
};

// The engines are named outright instead of using keAutomatic, so a failure shows which one is
// wrong. The function at the end supplies the suffix of the test name; googletest requires these
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Engines, Pbkdf2Fast,
                         testing::Values(haw::TKdfEngine::keOpenSslTransform,
                                         haw::TKdfEngine::keShaExtensions),
                         [](const testing::TestParamInfo<haw::TKdfEngine>& Info) {
                             return Info.param == haw::TKdfEngine::keShaExtensions
                                        ? std::string("ShaExtensions")
                                        : std::string("OpenSslTransform");
                         });

struct TKnownAnswer {
    const char* Name;
    const char* Pass;
    const char* Salt;
    std::uint32_t Iterations;
    const char* Key;
};

TEST_P(Pbkdf2Fast, MatchesRfc7914VectorsAndTheirPrefixes) {
    // Each key is 64 bytes, two SHA-256 outputs, so the second output block with its own block
    // index is checked too.
    const TKnownAnswer Rows[] = {
        {"c=1", "passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"c=80000", "Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const auto& Row : Rows) {
        const Bytes Expected = FromHex(Row.Key);
        // A shorter key is a prefix of a longer one; these lengths cut at and across the
        // 32-byte block boundary.
        for (const std::size_t Len :
             {std::size_t{64}, std::size_t{63}, std::size_t{33}, std::size_t{32}, std::size_t{1}}) {
            const Bytes Key = Derive(Text(Row.Pass), Text(Row.Salt), Row.Iterations, Len);
            EXPECT_EQ(ToHex(Key), ToHex(Bytes(Expected.begin(), Expected.begin() + Len)))
                << Row.Name << ", key " << Len << " bytes";
        }
    }
}

TEST_P(Pbkdf2Fast, MatchesWycheproofVectors) {
    const auto Doc = haw::test::LoadVectors("wycheproof/pbkdf2_hmacsha256_test.json");
    if (!Doc)
        return; // LoadVectors has recorded a skip, or a failure where it must not skip

    // Compared at the end with the number the file states, so groups or tests lost while reading
    // cannot pass unnoticed.
    int Count = 0;
    for (const TJson& Group : JsonItems(*Doc, "testGroups")) {
        for (const TJson& Test : JsonItems(Group, "tests")) {
            ++Count;
            const int Id = static_cast<int>(JsonInt(Test, "tcId"));
            // The loop only knows how to check a key that should match, so a case with another
            // verdict stops the test.
            ASSERT_EQ(JsonText(Test, "result"), "valid") << "tcId " << Id;
            // Raw password bytes: the non-UTF-8 and over-long cases still check the derivation.
            const Bytes Key = Derive(JsonHex(Test, "password"), JsonHex(Test, "salt"),
                                     static_cast<std::uint32_t>(JsonInt(Test, "iterationCount")),
                                     static_cast<std::size_t>(JsonInt(Test, "dkLen")));
            EXPECT_EQ(ToHex(Key), JsonText(Test, "dk")) << "tcId " << Id;
        }
    }
    EXPECT_EQ(Count, static_cast<int>(JsonInt(*Doc, "numberOfTests")));
}

TEST_P(Pbkdf2Fast, AgreesWithOpenSslAcrossPaddingAndBlockBoundaries) {
    // Phrases around the HMAC key block (64) and a hashed key; salts where salt + 4 + the key
    // block crosses the padding (51/52) and block (59/60) limits; keys around the 32-byte blocks.
    const std::size_t PassLens[] = {0, 1, 32, 55, 56, 63, 64, 65, 127, 128, 200};
    // SHA-256 padding takes at least 9 bytes, and the block index adds 4 to the salt. A salt of 51
    // gives 51 + 4 + 9 = 64 and just fits; 52 needs another block. With 60 the salt and index fill
    // a block exactly.
    const std::size_t SaltLens[] = {0, 1, 16, 51, 52, 55, 56, 59, 60, 100};
    const std::size_t KeyLens[] = {1, 31, 32, 33, 63, 64, 65, 97};
    // The seed is fixed, so this grid uses the same bytes on every run.
    std::mt19937 Gen(7914);
    std::uniform_int_distribution<int> Byte(0, 255);
    for (const auto PassLen : PassLens)
        for (const auto SaltLen : SaltLens)
            for (const auto KeyLen : KeyLens) {
                Bytes Pass(PassLen), Salt(SaltLen);
                for (auto& B : Pass)
                    B = static_cast<std::uint8_t>(Byte(Gen));
                for (auto& B : Salt)
                    B = static_cast<std::uint8_t>(Byte(Gen));
                // Two iterations are the fewest that feed one HMAC result into the next, and they
                // keep the 11 * 10 * 8 = 880 combinations quick.
                ASSERT_EQ(ToHex(Derive(Pass, Salt, 2, KeyLen)),
                          ToHex(Reference(Pass, Salt, 2, KeyLen)))
                    << Describe(Pass, Salt, 2, KeyLen);
            }
}

struct TRandomPlan {
    const char* Name;
    int Cases;
    // Must not be empty: the upper bound of Pick is size() - 1, which would wrap around.
    std::vector<int> Iterations;
};

TEST_P(Pbkdf2Fast, AgreesWithOpenSslOnRandomInputs) {
    const TRandomPlan Plans[] = {
        {"few iterations", 600, {1, 2, 3}},
        {"many iterations", 12, {1000, 4097}},
    };
    // A new seed each run widens the search; HAW_KDF_SEED replays the one a failure printed.
    const char* Forced = std::getenv("HAW_KDF_SEED");
    // A value in HAW_KDF_SEED that does not start with a number makes std::stoul throw, which
    // fails the test.
    const std::uint32_t Seed =
        Forced ? static_cast<std::uint32_t>(std::stoul(Forced)) : std::random_device{}();
    std::mt19937 Gen(Seed);
    // Keys start at 1 byte and end at 64, so one or two output blocks are derived. The standard
    // leaves the algorithm of these distributions open, so a seed gives the same inputs only with
    // the same standard library.
    std::uniform_int_distribution<std::size_t> PassLen(0, 200), SaltLen(0, 100), KeyLen(1, 64);
    std::uniform_int_distribution<int> Byte(0, 255);
    for (const auto& Plan : Plans) {
        std::uniform_int_distribution<std::size_t> Pick(0, Plan.Iterations.size() - 1);
        for (int N = 0; N < Plan.Cases; ++N) {
            Bytes Pass(PassLen(Gen)), Salt(SaltLen(Gen));
            for (auto& B : Pass)
                B = static_cast<std::uint8_t>(Byte(Gen));
            for (auto& B : Salt)
                B = static_cast<std::uint8_t>(Byte(Gen));
            // The order of the draws is part of what a seed means: lengths, phrase, salt,
            // iteration count, key length. Moving one of them changes every case that follows.
            const int Iterations = Plan.Iterations[Pick(Gen)];
            const std::size_t Len = KeyLen(Gen);
            // Stops at the first mismatch, so the message describes a single case.
            ASSERT_EQ(ToHex(Derive(Pass, Salt, static_cast<std::uint32_t>(Iterations), Len)),
                      ToHex(Reference(Pass, Salt, Iterations, Len)))
                << Plan.Name << ", seed " << Seed << ": " << Describe(Pass, Salt, Iterations, Len);
        }
    }
}

TEST_P(Pbkdf2Fast, AcceptsNullPointersForEmptyPhraseAndSalt) {
    for (const std::size_t Len : {std::size_t{32}, std::size_t{64}}) {
        // 32 and 64 bytes take one and two output blocks, so the empty salt is used with more than
        // one block index.
        Bytes Key(Len);
        haw::Pbkdf2HmacSha256Fast(nullptr, 0, nullptr, 0, 3, Key.data(), Key.size(), GetParam());
        EXPECT_EQ(ToHex(Key), ToHex(Reference({}, {}, 3, Len))) << "key " << Len << " bytes";
    }
}

} // namespace
