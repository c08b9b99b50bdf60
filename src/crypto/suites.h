// The cipher catalogue: the three ciphers a note can name, their sizes and kinds, and the one
// place that dispatches on a cipher's kind to seal and open bytes with it.
#pragma once

#include "common/bytes.h"
#include "crypto/crypto.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

enum class TCipherKind : std::uint8_t {
    ckAead,    // one AEAD primitive: ciphertext, then a 16-byte tag
    ckCbcHmac, // AES-256-CBC, then HMAC-SHA256 over it (encrypt-then-MAC)
};

// One row of the catalogue.
struct THawCipher {
    std::string_view Id; // lower case, as notes write it
    std::string_view DisplayName;
    int KeyBytes;
    int NonceBytes;
    int TagBytes;
    TCipherKind Kind;
    std::string_view ProviderAlg; // the provider algorithm it needs ("AES", "CHACHA20_POLY1305")
};

// The row for Id in any ASCII letter case, or null.
[[nodiscard]] const THawCipher* FindCipher(std::string_view Id) noexcept;

[[nodiscard]] std::vector<std::string> CipherIds(); // in the order of the cipher picker
[[nodiscard]] bool IsKnownCipher(std::string_view Id) noexcept;
[[nodiscard]] bool IsCipherAvailable(std::string_view Id) noexcept;
[[nodiscard]] std::string CipherDisplayName(std::string_view Id);
[[nodiscard]] int CipherKeyBytes(std::string_view Id) noexcept;
[[nodiscard]] int CipherNonceBytes(std::string_view Id) noexcept;
[[nodiscard]] int CipherTagBytes(std::string_view Id) noexcept;

// The cipher named by Id as an encrypting or decrypting stream, and its in-place decryption (see
// AeadDecryptInPlace). An unknown Id raises EHawCrypto "Unknown cipher: <Id>"; the ciphers' own
// failures pass through unchanged.
[[nodiscard]] TEncryptStream CipherEncryptStream(std::string_view Id, TKeyView Key,
                                                 const Bytes& Nonce, const Bytes& Aad);
[[nodiscard]] TDecryptStream CipherDecryptStream(std::string_view Id, TKeyView Key,
                                                 const Bytes& Nonce, const Bytes& Aad);
// The recast from plaintext decrypted with From to what To decrypts (see TDecryptRecast).
[[nodiscard]] TDecryptRecast CipherDecryptRecast(std::string_view Id, TKeyView From, TKeyView To,
                                                 const Bytes& Nonce);
std::size_t CipherDecryptInPlace(std::string_view Id, std::span<std::uint8_t> Sealed, TKeyView Key,
                                 const Bytes& Nonce, const Bytes& Aad);

} // namespace haw
