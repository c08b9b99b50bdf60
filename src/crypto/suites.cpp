#include "crypto/suites.h"

#include "common/ascii.h"
#include "crypto/crypto.h"

#include <array>

namespace haw {

namespace {

struct TCipherRow {
    std::string_view Id;
    std::string_view DisplayName;
    int KeyBytes;
    int NonceBytes;
    int TagBytes;
    std::string_view ProviderAlg;
};

// Table order is the order of the cipher picker.
constexpr std::array<TCipherRow, 3> Catalogue{{
    {"aes-256-gcm", "AES-256-GCM (recommended)", 32, 12, 16, "AES"},
    {"aes-256-cbc-hmac", "AES-256-CBC + HMAC-SHA256", 64, 16, 32, "AES"},
    {"chacha20-poly1305", "ChaCha20-Poly1305", 32, 12, 16, "CHACHA20_POLY1305"},
}};

const TCipherRow* FindCipher(std::string_view Id) noexcept {
    for (const TCipherRow& Row : Catalogue)
        if (AsciiSameText(Id, Row.Id))
            return &Row;
    return nullptr;
}

} // namespace

std::vector<std::string> CipherIds() {
    std::vector<std::string> Ids;
    Ids.reserve(Catalogue.size());
    for (const TCipherRow& Row : Catalogue)
        Ids.emplace_back(Row.Id);
    return Ids;
}

bool IsKnownCipher(std::string_view Id) noexcept {
    return FindCipher(Id) != nullptr;
}

bool IsCipherAvailable(std::string_view Id) noexcept {
    const TCipherRow* Row = FindCipher(Id);
    return Row != nullptr && ProviderAvailable(Row->ProviderAlg);
}

std::string CipherDisplayName(std::string_view Id) {
    const TCipherRow* Row = FindCipher(Id);
    return std::string(Row != nullptr ? Row->DisplayName : Id);
}

int CipherKeyBytes(std::string_view Id) noexcept {
    const TCipherRow* Row = FindCipher(Id);
    return Row != nullptr ? Row->KeyBytes : 0;
}

int CipherNonceBytes(std::string_view Id) noexcept {
    const TCipherRow* Row = FindCipher(Id);
    return Row != nullptr ? Row->NonceBytes : 0;
}

int CipherTagBytes(std::string_view Id) noexcept {
    const TCipherRow* Row = FindCipher(Id);
    return Row != nullptr ? Row->TagBytes : 0;
}

Bytes CipherEncrypt(std::string_view Cipher, const Bytes& Plain, const Bytes& Key,
                    const Bytes& Nonce, const Bytes& Aad) {
    if (AsciiSameText(Cipher, "aes-256-gcm"))
        return AeadEncrypt("AES", Plain, Key, Nonce, Aad);
    if (AsciiSameText(Cipher, "chacha20-poly1305"))
        return AeadEncrypt("CHACHA20_POLY1305", Plain, Key, Nonce, Aad);
    if (AsciiSameText(Cipher, "aes-256-cbc-hmac"))
        return CbcHmacEncrypt(Plain, Key, Nonce, Aad);
    throw EHawCrypto("Unknown cipher: " + std::string(Cipher));
}

Bytes CipherDecrypt(std::string_view Cipher, const Bytes& Sealed, const Bytes& Key,
                    const Bytes& Nonce, const Bytes& Aad) {
    if (AsciiSameText(Cipher, "aes-256-gcm"))
        return AeadDecrypt("AES", Sealed, Key, Nonce, Aad);
    if (AsciiSameText(Cipher, "chacha20-poly1305"))
        return AeadDecrypt("CHACHA20_POLY1305", Sealed, Key, Nonce, Aad);
    if (AsciiSameText(Cipher, "aes-256-cbc-hmac"))
        return CbcHmacDecrypt(Sealed, Key, Nonce, Aad);
    throw EHawCrypto("Unknown cipher: " + std::string(Cipher));
}

} // namespace haw
