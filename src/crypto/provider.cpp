#include "crypto/provider.h"

#include "crypto/crypto.h"

#include <mutex>
#include <openssl/err.h>
#include <utility>

namespace haw {

namespace {

#ifdef HAW_TEST_SEAMS
std::mutex GLookupMutex;
TProviderLookup GLookupSeam;

TProviderLookup CurrentLookupSeam() {
    std::lock_guard<std::mutex> Lock(GLookupMutex);
    return GLookupSeam;
}
#endif

// AES takes its key size from the key, as the platform provider does; ChaCha20-Poly1305 has
// only one.
const char* AeadCipherName(std::string_view AlgId, std::size_t KeyLength) noexcept {
    if (AlgId == provider::AlgAes)
        return KeyLength == 16 ? "AES-128-GCM" : "AES-256-GCM";
    if (AlgId == provider::AlgChaCha)
        return "ChaCha20-Poly1305";
    return nullptr;
}

} // namespace

#ifdef HAW_TEST_SEAMS
void SetProviderLookupForTesting(TProviderLookup Lookup) {
    std::lock_guard<std::mutex> Lock(GLookupMutex);
    GLookupSeam = std::move(Lookup);
}
#endif

namespace provider {

bool LookupProvider(std::string_view AlgId) noexcept {
    try {
#ifdef HAW_TEST_SEAMS
        if (TProviderLookup Seam = CurrentLookupSeam())
            return Seam(AlgId);
#endif
        const char* Name = AeadCipherName(AlgId, 32);
        if (Name == nullptr)
            return false;
        TCipher Cipher(EVP_CIPHER_fetch(nullptr, Name, nullptr));
        ERR_clear_error();
        return Cipher != nullptr;
    } catch (...) {
        return false;
    }
}

TCipher FetchAeadCipher(std::string_view AlgId, std::size_t KeyLength) {
    const char* Name = AeadCipherName(AlgId, KeyLength);
    if (Name == nullptr)
        return {};
#ifdef HAW_TEST_SEAMS
    if (TProviderLookup Seam = CurrentLookupSeam(); Seam && !Seam(AlgId))
        return {};
#endif
    return TCipher(EVP_CIPHER_fetch(nullptr, Name, nullptr));
}

TCipher FetchAesCbc(std::size_t KeyLength) {
    const char* Name = KeyLength == 16   ? "AES-128-CBC"
                       : KeyLength == 24 ? "AES-192-CBC"
                                         : "AES-256-CBC";
    return TCipher(EVP_CIPHER_fetch(nullptr, Name, nullptr));
}

TMac FetchHmac() {
    return TMac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
}

TMd FetchSha256() {
    return TMd(EVP_MD_fetch(nullptr, "SHA256", nullptr));
}

void RaiseStatus(std::string_view What, int Status) {
    ERR_clear_error();
    throw EHawCrypto(std::string(What) + " (" + std::to_string(Status) + ")");
}

} // namespace provider
} // namespace haw
