/*
 * Holds the fixed table of ciphers and turns a cipher's Id into its properties or into a running
 * operation. Lookups go through FindCipher, which ignores ASCII case. Queries about a cipher
 * tolerate an unknown Id and answer with a neutral value, while the functions that encrypt,
 * decrypt or recast go through RequireCipher and throw. Those then pick the AEAD or the CBC-HMAC
 * implementation by the row's Kind and leave the key and nonce checks to it.
 */
#include "crypto/suites.h"

#include "common/ascii.h"
#include "common/note_policy.h"

#include <array>

namespace haw {

namespace {

// Table order is the order of the cipher picker.
// Display names that are words are marked for the editor's translation; identifiers are not.
constexpr std::array<THawCipher, 3> Catalogue{{
    {"aes-256-gcm", HAW_TRANSLATE_NOOP("haw::msg", "AES-256-GCM (recommended)"), 32, 12, 16,
     TCipherKind::ckAead, "AES"},
    {"aes-256-cbc-hmac", "AES-256-CBC + HMAC-SHA256", 64, 16, 32, TCipherKind::ckCbcHmac, "AES"},
    {"chacha20-poly1305", "ChaCha20-Poly1305", 32, 12, 16, TCipherKind::ckAead,
     "CHACHA20_POLY1305"},
}};

// The reference points into the static Catalogue, so it stays valid for the whole run.
const THawCipher& RequireCipher(std::string_view Id) {
    const THawCipher* Row = FindCipher(Id);
    if (Row == nullptr)
        throw EHawCrypto("Unknown cipher: " + std::string(Id));
    return *Row;
}

} // namespace

// Matches the Id, not the display name: "AES-256-GCM" finds the first row, "AES-256-GCM
// (recommended)" finds none. The caller does not own the row.
const THawCipher* FindCipher(std::string_view Id) noexcept {
    for (const THawCipher& Row : Catalogue)
        if (AsciiSameText(Id, Row.Id))
            return &Row;
    return nullptr;
}

std::vector<std::string> CipherIds() {
    std::vector<std::string> Ids;
    Ids.reserve(Catalogue.size());
    for (const THawCipher& Row : Catalogue)
        Ids.emplace_back(Row.Id);
    return Ids;
}

bool IsKnownCipher(std::string_view Id) noexcept {
    return FindCipher(Id) != nullptr;
}

// A listed cipher can still be unavailable if the provider lacks its algorithm. Both AES rows ask
// for "AES", so they share one answer.
bool IsCipherAvailable(std::string_view Id) noexcept {
    const THawCipher* Row = FindCipher(Id);
    return Row != nullptr && ProviderAvailable(Row->ProviderAlg);
}

// An unknown Id comes back as it was given, so there is still something to show.
std::string CipherDisplayName(std::string_view Id) {
    const THawCipher* Row = FindCipher(Id);
    return std::string(Row != nullptr ? Row->DisplayName : Id);
}

// 0 means an unknown Id. For aes-256-cbc-hmac the 64 covers both the encryption and the MAC key.
int CipherKeyBytes(std::string_view Id) noexcept {
    const THawCipher* Row = FindCipher(Id);
    return Row != nullptr ? Row->KeyBytes : 0;
}

int CipherNonceBytes(std::string_view Id) noexcept {
    const THawCipher* Row = FindCipher(Id);
    return Row != nullptr ? Row->NonceBytes : 0;
}

int CipherTagBytes(std::string_view Id) noexcept {
    const THawCipher* Row = FindCipher(Id);
    return Row != nullptr ? Row->TagBytes : 0;
}

TEncryptStream CipherEncryptStream(std::string_view Id, TKeyView Key, const Bytes& Nonce,
                                   const Bytes& Aad) {
    const THawCipher& Row = RequireCipher(Id);
    // CBC-HMAC breaks out to the final return, so every path returns a value. A new kind needs its
    // own case here and in the functions below, or it would run as CBC-HMAC.
    switch (Row.Kind) {
    case TCipherKind::ckAead:
        return TEncryptStream::Aead(Row.ProviderAlg, Key, Nonce, Aad);
    case TCipherKind::ckCbcHmac:
        break;
    }
    return TEncryptStream::CbcHmac(Key, Nonce, Aad);
}

TDecryptStream CipherDecryptStream(std::string_view Id, TKeyView Key, const Bytes& Nonce,
                                   const Bytes& Aad) {
    const THawCipher& Row = RequireCipher(Id);
    switch (Row.Kind) {
    case TCipherKind::ckAead:
        return TDecryptStream::Aead(Row.ProviderAlg, Key, Nonce, Aad);
    case TCipherKind::ckCbcHmac:
        break;
    }
    return TDecryptStream::CbcHmac(Key, Nonce, Aad);
}

TDecryptRecast CipherDecryptRecast(std::string_view Id, TKeyView From, TKeyView To,
                                   const Bytes& Nonce) {
    const THawCipher& Row = RequireCipher(Id);
    switch (Row.Kind) {
    case TCipherKind::ckAead:
        return TDecryptRecast::Aead(Row.ProviderAlg, From, To, Nonce);
    case TCipherKind::ckCbcHmac:
        break;
    }
    // No ProviderAlg is passed on this path, as the CBC-HMAC functions take no algorithm name.
    return TDecryptRecast::CbcHmac(From, To, Nonce);
}

std::size_t CipherDecryptInPlace(std::string_view Id, std::span<std::uint8_t> Sealed, TKeyView Key,
                                 const Bytes& Nonce, const Bytes& Aad) {
    const THawCipher& Row = RequireCipher(Id);
    switch (Row.Kind) {
    case TCipherKind::ckAead:
        return AeadDecryptInPlace(Row.ProviderAlg, Sealed, Key, Nonce, Aad);
    case TCipherKind::ckCbcHmac:
        break;
    }
    return CbcHmacDecryptInPlace(Sealed, Key, Nonce, Aad);
}

} // namespace haw
