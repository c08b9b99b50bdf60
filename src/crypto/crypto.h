// The cryptographic primitives every other part of the program uses. Every failure is reported
// by raising EHawCrypto (or EHawAuth when an authentication tag does not verify).
#pragma once

#include "common/bytes.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace haw {

class EHawCrypto : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EHawAuth : public EHawCrypto {
public:
    using EHawCrypto::EHawCrypto;
};

// Count random bytes from the system's secure generator; empty for a count of 0 or less.
[[nodiscard]] Bytes RandomBytes(int Count);

// True when the provider algorithm ("AES", "CHACHA20_POLY1305") can be used here. Never raises.
[[nodiscard]] bool ProviderAvailable(std::string_view AlgId) noexcept;

// PBKDF2-HMAC-SHA256. Phrase is UTF-8 text; KeyLength 1..64.
[[nodiscard]] Bytes Pbkdf2Sha256(std::string_view Phrase, const Bytes& Salt, int Iterations,
                                 int KeyLength);

// Ciphertext followed by a 16-byte tag; AlgId is "AES" (GCM) or "CHACHA20_POLY1305".
[[nodiscard]] Bytes AeadEncrypt(std::string_view AlgId, const Bytes& Plain, const Bytes& Key,
                                const Bytes& Nonce, const Bytes& Aad);
[[nodiscard]] Bytes AeadDecrypt(std::string_view AlgId, const Bytes& Sealed, const Bytes& Key,
                                const Bytes& Nonce, const Bytes& Aad);

[[nodiscard]] Bytes HmacSha256(const Bytes& Key, const Bytes& Data);

// Raw AES-CBC over whole blocks, no padding. Encrypt = true encrypts.
[[nodiscard]] Bytes AesCbc(bool Encrypt, const Bytes& Key, const Bytes& Iv, const Bytes& Data);

// Zeroes the buffer (the compiler cannot drop it) and leaves it empty.
void WipeBytes(Bytes& Buffer) noexcept;
void WipeString(std::string& Text) noexcept;

// Wipes the buffers it guards when the scope ends, on every path.
class TWipeGuard {
public:
    explicit TWipeGuard(Bytes& B) noexcept : FBytes(&B) {}
    explicit TWipeGuard(std::string& S) noexcept : FText(&S) {}
    TWipeGuard(const TWipeGuard&) = delete;
    TWipeGuard& operator=(const TWipeGuard&) = delete;
    ~TWipeGuard() {
        if (FBytes)
            WipeBytes(*FBytes);
        if (FText)
            WipeString(*FText);
    }

private:
    Bytes* FBytes = nullptr;
    std::string* FText = nullptr;
};

// AES-256-CBC with HMAC-SHA256 (encrypt-then-MAC). Key: 32 bytes AES, then 32 bytes HMAC.
[[nodiscard]] Bytes CbcHmacEncrypt(const Bytes& Plain, const Bytes& Key, const Bytes& Iv,
                                   const Bytes& Aad);
[[nodiscard]] Bytes CbcHmacDecrypt(const Bytes& Sealed, const Bytes& Key, const Bytes& Iv,
                                   const Bytes& Aad);
[[nodiscard]] Bytes Pkcs7Pad(const Bytes& Data);
[[nodiscard]] Bytes Pkcs7Unpad(const Bytes& Data);
[[nodiscard]] bool ConstantTimeEqual(const Bytes& A, const Bytes& B) noexcept;

// Test seams. A test may replace the random source (to seal with a fixed salt and nonce) or the
// provider look-up (to act as a machine without ChaCha20-Poly1305). Passing an empty function
// restores the real one. Not for production use: nothing a user configures reaches these.
using TRandomSource = std::function<Bytes(int Count)>;
void SetRandomSourceForTesting(TRandomSource Source);
using TProviderLookup = std::function<bool(std::string_view AlgId)>;
void SetProviderLookupForTesting(TProviderLookup Lookup);

} // namespace haw
