// Random bytes, the provider look-up, the key derivation, HMAC, raw AES-CBC and padding.
#include "crypto/crypto.h"

#include "common/wipe.h"
#include "crypto/pbkdf2_fast.h"
#include "crypto/provider.h"
#include "crypto/steps.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <span>
#include <utility>

namespace haw {

using namespace steps;

// ---- random bytes and provider look-up ----

#ifdef HAW_TEST_SEAMS
namespace {

std::mutex GRandomMutex;
TRandomSource GRandomSeam;

} // namespace

void SetRandomSourceForTesting(TRandomSource Source) {
    std::lock_guard<std::mutex> Lock(GRandomMutex);
    GRandomSeam = std::move(Source);
}
#endif

Bytes RandomBytes(int Count) {
    if (Count <= 0)
        return {};
#ifdef HAW_TEST_SEAMS
    TRandomSource Seam;
    {
        std::lock_guard<std::mutex> Lock(GRandomMutex);
        Seam = GRandomSeam;
    }
    if (Seam)
        return Seam(Count);
#endif
    Bytes Result(static_cast<std::size_t>(Count));
    if (RAND_bytes(Result.data(), Count) != 1)
        RaiseStatus("BCryptGenRandom failed", stRandomFailed);
    return Result;
}

bool ProviderAvailable(std::string_view AlgId) noexcept {
    return LookupProvider(AlgId);
}

// ---- key derivation ----

void Pbkdf2Sha256Into(std::string_view Phrase, const Bytes& Salt, int Iterations,
                      std::span<std::uint8_t> Key) {
    if (Iterations <= 0)
        throw EHawCrypto("Invalid iteration count");
    if (Key.empty() || Key.size() > 64)
        throw EHawCrypto("Invalid key length");
    TMd Sha256 = FetchSha256();
    if (!Sha256)
        RaiseStatus("BCryptOpenAlgorithmProvider(SHA256) failed", stAlgorithmUnavailable);
    if (Phrase.size() > INT_MAX || Salt.size() > INT_MAX)
        RaiseStatus("BCryptDeriveKeyPBKDF2 failed", stParameterRejected);
    // The phrase is passed in place: a copy would be one more secret to wipe.
    Pbkdf2HmacSha256Fast(reinterpret_cast<const std::uint8_t*>(Phrase.data()), Phrase.size(),
                         Ptr(Salt), Salt.size(), static_cast<std::uint32_t>(Iterations), Key.data(),
                         Key.size());
}

Bytes Pbkdf2Sha256(std::string_view Phrase, const Bytes& Salt, int Iterations, int KeyLength) {
    // Out of range, the derivation refuses the length after the iterations, in its own words.
    Bytes Result(static_cast<std::size_t>(std::clamp(KeyLength, 0, 65)));
    TWipeUnlessKept Guard(Result);
    Pbkdf2Sha256Into(Phrase, Salt, Iterations, Result);
    Guard.Keep();
    return Result;
}

// ---- HMAC and raw CBC ----

Bytes HmacSha256(TKeyView Key, const Bytes& Data) {
    return HmacSha256Pieces(Key, {Piece(Data)});
}

Bytes AesCbc(bool Encrypt, TKeyView Key, const Bytes& Iv, const Bytes& Data) {
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    if (Data.empty() || Data.size() % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
    Bytes Result(Data.size());
    TWipeUnlessKept Guard(Result);
    AesCbcInto(Encrypt, Key, Iv, Data.data(), Data.size(), Result.data());
    Guard.Keep();
    return Result;
}

Bytes Pkcs7Pad(const Bytes& Data) {
    const std::size_t Pad = CbcBlockBytes - Data.size() % CbcBlockBytes;
    Bytes Result;
    // One allocation, so no stray copy of the plaintext is left in a freed block.
    Result.reserve(Data.size() + Pad);
    Result.insert(Result.end(), Data.begin(), Data.end());
    Result.insert(Result.end(), Pad, static_cast<std::uint8_t>(Pad));
    return Result;
}

Bytes Pkcs7Unpad(const Bytes& Data) {
    const std::size_t Pad = Pkcs7PadLength(Piece(Data));
    return Bytes(Data.begin(), Data.end() - static_cast<std::ptrdiff_t>(Pad));
}

bool ConstantTimeEqual(const Bytes& A, const Bytes& B) noexcept {
    if (A.size() != B.size())
        return false;
    if (A.empty())
        return true;
    return CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

} // namespace haw
