// The cryptographic primitives every other part of the program uses. Every failure is reported
// by raising EHawCrypto (or EHawAuth when an authentication tag does not verify).
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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
// The same into Key (1..64 bytes), for a key held in secret memory.
void Pbkdf2Sha256Into(std::string_view Phrase, const Bytes& Salt, int Iterations,
                      std::span<std::uint8_t> Key);

// Ciphertext followed by a 16-byte tag; AlgId is "AES" (GCM) or "CHACHA20_POLY1305".
[[nodiscard]] Bytes AeadEncrypt(std::string_view AlgId, const Bytes& Plain, TKeyView Key,
                                const Bytes& Nonce, const Bytes& Aad);
[[nodiscard]] Bytes AeadDecrypt(std::string_view AlgId, const Bytes& Sealed, TKeyView Key,
                                const Bytes& Nonce, const Bytes& Aad);

[[nodiscard]] Bytes HmacSha256(TKeyView Key, const Bytes& Data);

// Raw AES-CBC over whole blocks, no padding. Encrypt = true encrypts.
[[nodiscard]] Bytes AesCbc(bool Encrypt, TKeyView Key, const Bytes& Iv, const Bytes& Data);

// AES-256-CBC with HMAC-SHA256 (encrypt-then-MAC). Key: 32 bytes AES, then 32 bytes HMAC.
[[nodiscard]] Bytes CbcHmacEncrypt(const Bytes& Plain, TKeyView Key, const Bytes& Iv,
                                   const Bytes& Aad);
[[nodiscard]] Bytes CbcHmacDecrypt(const Bytes& Sealed, TKeyView Key, const Bytes& Iv,
                                   const Bytes& Aad);

// AeadDecrypt and CbcHmacDecrypt over the caller's buffer: Sealed (ciphertext, then the tag) is
// overwritten with the plaintext, whose length is returned. The checks, exceptions and messages
// are those of the copying forms; on any failure the whole buffer is wiped.
std::size_t AeadDecryptInPlace(std::string_view AlgId, std::span<std::uint8_t> Sealed, TKeyView Key,
                               const Bytes& Nonce, const Bytes& Aad);
std::size_t CbcHmacDecryptInPlace(std::span<std::uint8_t> Sealed, TKeyView Key, const Bytes& Iv,
                                  const Bytes& Aad);

// Encrypts a text that arrives in pieces, so a large one needs no buffer of its size. The output
// of every Update and then of Finish, joined, is exactly what AeadEncrypt or CbcHmacEncrypt gives
// for the whole text (ciphertext, then the tag). Failures raise as those do.
class TEncryptStream {
public:
    // AlgId as for AeadEncrypt.
    [[nodiscard]] static TEncryptStream Aead(std::string_view AlgId, TKeyView Key,
                                             const Bytes& Nonce, const Bytes& Aad);
    [[nodiscard]] static TEncryptStream CbcHmac(TKeyView Key, const Bytes& Iv, const Bytes& Aad);
    TEncryptStream(TEncryptStream&&) noexcept;
    TEncryptStream& operator=(TEncryptStream&&) noexcept;
    ~TEncryptStream();

    // The most Update writes beyond its input's length, and the most Finish writes.
    static constexpr std::size_t MaxUpdateExtra = 16;
    static constexpr std::size_t MaxFinishBytes = 48;

    // Encrypts Len bytes at In to Out (room for Len + MaxUpdateExtra; Out == In is allowed only
    // for the AEADs) and returns the number of bytes written.
    std::size_t Update(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out);
    // Update in two halves that may run on two threads at once, each half's calls in order:
    // Encrypt only enciphers, and Authenticate takes what Encrypt wrote, all of it, before
    // Finish. For CBC-HMAC that puts the MAC beside the cipher; an AEAD authenticates as it
    // enciphers, and its Authenticate does nothing.
    std::size_t Encrypt(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out);
    void Authenticate(std::span<const std::uint8_t> Sealed);
    // The last block and the tag; returns the number of bytes written (at most MaxFinishBytes).
    std::size_t Finish(std::uint8_t* Out);
    // What the whole output comes to for a text of PlainBytes bytes.
    [[nodiscard]] std::uint64_t SealedBytes(std::uint64_t PlainBytes) const noexcept;

private:
    struct TState;
    explicit TEncryptStream(std::unique_ptr<TState> State) noexcept;
    std::unique_ptr<TState> FState;
};

// Decrypts a sealed text (ciphertext, then its tag) that arrives in pieces, for outputs that
// cannot hold it whole. Where the tag ends is known only at the end, so the last bytes of the
// input and, for CBC, the last block of plaintext are held back until Finish, which checks the
// tag. Until Finish returns, nothing written is authenticated: the caller keeps it from view
// and wipes it on failure. Finish raises what AeadDecryptInPlace or CbcHmacDecryptInPlace
// raises for the same whole input, in the same order.
class TDecryptStream {
public:
    [[nodiscard]] static TDecryptStream Aead(std::string_view AlgId, TKeyView Key,
                                             const Bytes& Nonce, const Bytes& Aad);
    [[nodiscard]] static TDecryptStream CbcHmac(TKeyView Key, const Bytes& Iv, const Bytes& Aad);
    TDecryptStream(TDecryptStream&&) noexcept;
    TDecryptStream& operator=(TDecryptStream&&) noexcept;
    ~TDecryptStream();

    // The most Update writes beyond its input's length, and the most Finish writes.
    static constexpr std::size_t MaxUpdateExtra = 48;
    static constexpr std::size_t MaxFinishBytes = 48;

    // Decrypts Len bytes at In to Out (room for Len + MaxUpdateExtra; Out may not overlap In)
    // and returns the number of bytes written. For the AEADs, while nothing is held back (the
    // first call), Out may be In itself: what is written then fits in the input's place.
    std::size_t Update(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out);
    // Checks the tag and writes the plaintext held back; returns the number of bytes written.
    std::size_t Finish(std::uint8_t* Out);

private:
    struct TState;
    explicit TDecryptStream(std::unique_ptr<TState> State) noexcept;
    std::unique_ptr<TState> FState;
};

// Turns the plaintext that one key decrypted from a sealed text into what another key decrypts
// from the same text, without that text: the first key's cipher gives the ciphertext back and the
// second decrypts it. A text read only once (from a pipe) can so be opened with a key found right
// only at its tag, after everything before the tag went out decrypted with another. Nothing here
// checks a tag; the caller knows already which key holds.
class TDecryptRecast {
public:
    [[nodiscard]] static TDecryptRecast Aead(std::string_view AlgId, TKeyView From, TKeyView To,
                                             const Bytes& Nonce);
    // Keys as for CbcHmacDecrypt; only their AES halves take part.
    [[nodiscard]] static TDecryptRecast CbcHmac(TKeyView From, TKeyView To, const Bytes& Iv);
    TDecryptRecast(TDecryptRecast&&) noexcept;
    TDecryptRecast& operator=(TDecryptRecast&&) noexcept;
    ~TDecryptRecast();

    // Changes the next Len bytes of plaintext at Data in place, in the order TDecryptStream wrote
    // them. For CBC, Len is a multiple of 16.
    void Update(std::uint8_t* Data, std::size_t Len);

private:
    struct TState;
    explicit TDecryptRecast(std::unique_ptr<TState> State) noexcept;
    std::unique_ptr<TState> FState;
};

[[nodiscard]] Bytes Pkcs7Pad(const Bytes& Data);
[[nodiscard]] Bytes Pkcs7Unpad(const Bytes& Data);
[[nodiscard]] bool ConstantTimeEqual(const Bytes& A, const Bytes& B) noexcept;

// Test seams, only in builds with tests or fuzz targets. A test may replace the random source (to
// seal with a fixed salt and nonce) or the provider look-up (to act as a machine without
// ChaCha20-Poly1305). Passing an empty function restores the real one.
#ifdef HAW_TEST_SEAMS
using TRandomSource = std::function<Bytes(int Count)>;
void SetRandomSourceForTesting(TRandomSource Source);
using TProviderLookup = std::function<bool(std::string_view AlgId)>;
void SetProviderLookupForTesting(TProviderLookup Lookup);
#endif

} // namespace haw
