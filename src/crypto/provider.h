// The thin layer over OpenSSL 3 libcrypto that crypto.cpp builds on: owning handles, the
// provider look-up behind ProviderAvailable, and the status numbers of "(%d)" messages.
// Private to src/crypto; nothing outside it includes OpenSSL.
#pragma once

#include <cstddef>
#include <memory>
#include <openssl/evp.h>
#include <string>
#include <string_view>

namespace haw::provider {

// OpenSSL reports most failures without a status number of its own, so each kind of failing
// step shows a fixed negative number in the "(%d)" messages. Users may quote them in reports:
// never renumber.
enum TStatus : int {
    stAlgorithmUnavailable = -1, // the algorithm could not be fetched from any loaded provider
    stOutOfMemory = -2,          // a context could not be allocated
    stKeyRejected = -3,          // the key has a length the algorithm does not take, or was refused
    stParameterRejected = -4,    // a nonce, IV, tag or other parameter was refused
    stOperationFailed = -5,      // an update, final or derive step failed
    stRandomFailed = -6,         // the system's random generator gave no bytes
};

struct TCipherFree {
    void operator()(EVP_CIPHER* P) const noexcept { EVP_CIPHER_free(P); }
};
struct TCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* P) const noexcept { EVP_CIPHER_CTX_free(P); }
};
struct TMacFree {
    void operator()(EVP_MAC* P) const noexcept { EVP_MAC_free(P); }
};
struct TMacCtxFree {
    void operator()(EVP_MAC_CTX* P) const noexcept { EVP_MAC_CTX_free(P); }
};
struct TMdFree {
    void operator()(EVP_MD* P) const noexcept { EVP_MD_free(P); }
};

using TCipher = std::unique_ptr<EVP_CIPHER, TCipherFree>;
using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxFree>;
using TMac = std::unique_ptr<EVP_MAC, TMacFree>;
using TMacCtx = std::unique_ptr<EVP_MAC_CTX, TMacCtxFree>;
using TMd = std::unique_ptr<EVP_MD, TMdFree>;

// Provider algorithm identifiers, matched exactly as the platform names them.
inline constexpr std::string_view AlgAes = "AES";
inline constexpr std::string_view AlgChaCha = "CHACHA20_POLY1305";

// True when the identifier may be used here: the test seam decides if one is set, otherwise
// an OpenSSL cipher for it must be fetchable.
[[nodiscard]] bool LookupProvider(std::string_view AlgId) noexcept;

// The AEAD cipher for a provider identifier and key length, or null when the identifier is not
// one we provide or the look-up refuses it. AES picks its key size from the key; a key length
// the cipher cannot take still yields a cipher, so the key step reports it.
[[nodiscard]] TCipher FetchAeadCipher(std::string_view AlgId, std::size_t KeyLength);

// AES-CBC for the key's size (16, 24 or 32 bytes); other sizes get AES-256-CBC, whose key step
// then refuses them.
[[nodiscard]] TCipher FetchAesCbc(std::size_t KeyLength);

[[nodiscard]] TMac FetchHmac();
[[nodiscard]] TMd FetchSha256();

// Raises EHawCrypto with "What (Status)", after dropping OpenSSL's queued errors so they do not
// leak into later calls on this thread.
[[noreturn]] void RaiseStatus(std::string_view What, int Status);

} // namespace haw::provider
