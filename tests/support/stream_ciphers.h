// The ciphers the stream tests run, by the names the crypto layer takes: the AEAD suites and the
// CBC-HMAC construction, which has calls of its own.
#pragma once

#include <cstddef>
#include <span>

namespace haw::test {

struct TCipherCase {
    const char* Name; // "AES", "CHACHA20_POLY1305" or "CBC-HMAC"
    std::size_t KeyBytes;
    std::size_t NonceBytes;
};

// AES-256, ChaCha20-Poly1305 and CBC-HMAC, in that order, with the key and nonce sizes notes use.
[[nodiscard]] std::span<const TCipherCase> NoteStreamCiphers();

[[nodiscard]] bool IsCbc(const TCipherCase& C);

} // namespace haw::test
