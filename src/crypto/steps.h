// The OpenSSL steps the cipher files share: sizes, checks, contexts and wiping guards. Private
// to src/crypto, like provider.h.
#pragma once

#include "common/bytes.h"
#include "common/wipe.h"
#include "crypto/crypto.h"
#include "crypto/provider.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace haw::steps {

using namespace provider;

inline constexpr std::size_t AeadTagBytes = 16;
inline constexpr std::size_t CbcBlockBytes = 16;
inline constexpr std::size_t CbcHmacKeyHalf = 32;
inline constexpr std::size_t CbcHmacTagBytes = 32;
// EVP takes int lengths: larger buffers go through in pieces of this size (a whole number of
// AES blocks, so CBC without padding stays aligned).
inline constexpr std::size_t UpdateChunk = std::size_t{1} << 30;

using TPiece = std::span<const std::uint8_t>;

// Wipes a result buffer unless the operation got as far as handing it back: a failed decryption
// must not leave unauthenticated plaintext in freed memory.
class TWipeUnlessKept {
public:
    explicit TWipeUnlessKept(Bytes& B) noexcept : FBytes(B) {}
    TWipeUnlessKept(const TWipeUnlessKept&) = delete;
    TWipeUnlessKept& operator=(const TWipeUnlessKept&) = delete;
    ~TWipeUnlessKept() {
        if (!FKept)
            WipeBytes(FBytes);
    }
    void Keep() noexcept { FKept = true; }

private:
    Bytes& FBytes;
    bool FKept = false;
};

// TWipeUnlessKept for memory the caller owns.
class TWipeSpanUnlessKept {
public:
    explicit TWipeSpanUnlessKept(std::span<std::uint8_t> S) noexcept : FSpan(S) {}
    TWipeSpanUnlessKept(const TWipeSpanUnlessKept&) = delete;
    TWipeSpanUnlessKept& operator=(const TWipeSpanUnlessKept&) = delete;
    ~TWipeSpanUnlessKept() {
        if (!FKept && !FSpan.empty())
            WipeMemory(FSpan.data(), FSpan.size());
    }
    void Keep() noexcept { FKept = true; }

private:
    std::span<std::uint8_t> FSpan;
    bool FKept = false;
};

const unsigned char* Ptr(const Bytes& B) noexcept;

// Feeds In to the context; Out may be null for additional data. Adds what was written.
bool CipherUpdate(EVP_CIPHER_CTX* Ctx, unsigned char* Out, const unsigned char* In, std::size_t Len,
                  std::size_t& Written);

void CheckAeadArguments(TKeyView Key, const Bytes& Nonce);

// Opens the AEAD cipher, sets the nonce length and loads key and nonce. CallFailed names the
// platform call that a refused nonce maps to ("BCryptEncrypt failed" or "BCryptDecrypt failed").
TCipherCtx OpenAead(std::string_view AlgId, TKeyView Key, const Bytes& Nonce, bool Encrypt,
                    std::string_view CallFailed);

TKeyView KeyHalf(TKeyView Key, std::size_t Offset);

TPiece Piece(const Bytes& B) noexcept;

// An HMAC-SHA256 context keyed and ready for data.
TMacCtx OpenHmacSha256(TKeyView Key);

void HmacUpdate(EVP_MAC_CTX* Ctx, TPiece Data);

void HmacFinal(EVP_MAC_CTX* Ctx, std::uint8_t* Out);

// The tag over several pieces, as over their concatenation, without building it: the MAC input
// of a large note is the whole ciphertext.
Bytes HmacSha256Pieces(TKeyView Key, std::initializer_list<TPiece> Pieces);

// A raw AES-CBC context (no padding unless Padding) for the key, after AesCbc's checks of the IV.
TCipherCtx OpenAesCbc(bool Encrypt, TKeyView Key, const Bytes& Iv, bool Padding);

// AesCbc from In to Out (which may be In itself).
void AesCbcInto(bool Encrypt, TKeyView Key, const Bytes& Iv, const std::uint8_t* In,
                std::size_t Len, std::uint8_t* Out);

// The PKCS#7 padding length that ends Padded: "Bad CBC block length" unless Padded is whole
// blocks, "Bad CBC padding" unless its last byte is 1 to 16. Only that byte is read, and one
// comparison judges it, whatever its value.
std::size_t Pkcs7PadLength(TPiece Padded);

} // namespace haw::steps
