#include "crypto/steps.h"

#include <algorithm>
#include <climits>
#include <openssl/core_names.h>
#include <openssl/err.h>

namespace haw::steps {

const unsigned char* Ptr(const Bytes& B) noexcept {
    return B.empty() ? nullptr : B.data();
}

// Feeds In to the context; Out may be null for additional data. Adds what was written.
bool CipherUpdate(EVP_CIPHER_CTX* Ctx, unsigned char* Out, const unsigned char* In, std::size_t Len,
                  std::size_t& Written) {
    while (Len > 0) {
        const int Piece = static_cast<int>(std::min(Len, UpdateChunk));
        int OutLen = 0;
        if (EVP_CipherUpdate(Ctx, Out, &OutLen, In, Piece) != 1 || OutLen < 0)
            return false;
        Written += static_cast<std::size_t>(OutLen);
        if (Out != nullptr)
            Out += OutLen;
        In += Piece;
        Len -= static_cast<std::size_t>(Piece);
    }
    return true;
}

void CheckAeadArguments(TKeyView Key, const Bytes& Nonce) {
    if (Key.size() != 32 && Key.size() != 16)
        throw EHawCrypto("AEAD key must be 128 or 256 bits");
    if (Nonce.empty())
        throw EHawCrypto("Nonce must not be empty");
}

// Opens the AEAD cipher, sets the nonce length and loads key and nonce. CallFailed names the
// platform call that a refused nonce maps to ("BCryptEncrypt failed" or "BCryptDecrypt failed").
TCipherCtx OpenAead(std::string_view AlgId, TKeyView Key, const Bytes& Nonce, bool Encrypt,
                    std::string_view CallFailed) {
    TCipher Cipher = FetchAeadCipher(AlgId, Key.size());
    if (!Cipher) {
        ERR_clear_error();
        throw EHawCrypto("algorithm " + std::string(AlgId) + " is not available (" +
                         std::to_string(stAlgorithmUnavailable) + ")");
    }
    TCipherCtx Ctx(EVP_CIPHER_CTX_new());
    if (!Ctx)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stOutOfMemory);
    if (EVP_CipherInit_ex2(Ctx.get(), Cipher.get(), nullptr, nullptr, Encrypt ? 1 : 0, nullptr) !=
        1)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stOperationFailed);
    if (EVP_CIPHER_CTX_get_key_length(Ctx.get()) != static_cast<int>(Key.size()))
        RaiseStatus("BCryptGenerateSymmetricKey failed", stKeyRejected);
    // RFC 8439 defines the AEAD for 96-bit nonces only; OpenSSL would quietly pad shorter ones.
    // GCM's other nonce lengths are standard (NIST SP 800-38D) and left to OpenSSL's limits.
    const bool NonceOk = AlgId == AlgChaCha ? Nonce.size() == 12 : Nonce.size() <= INT_MAX;
    if (!NonceOk || EVP_CIPHER_CTX_ctrl(Ctx.get(), EVP_CTRL_AEAD_SET_IVLEN,
                                        static_cast<int>(Nonce.size()), nullptr) != 1)
        RaiseStatus(CallFailed, stParameterRejected);
    if (EVP_CipherInit_ex2(Ctx.get(), nullptr, Key.data(), Nonce.data(), Encrypt ? 1 : 0,
                           nullptr) != 1)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stKeyRejected);
    return Ctx;
}

TKeyView KeyHalf(TKeyView Key, std::size_t Offset) {
    return Key.subspan(Offset, CbcHmacKeyHalf);
}

TPiece Piece(const Bytes& B) noexcept {
    return {B.data(), B.size()};
}

// An HMAC-SHA256 context keyed and ready for data.
TMacCtx OpenHmacSha256(TKeyView Key) {
    TMac Mac = FetchHmac();
    if (!Mac)
        RaiseStatus("BCryptOpenAlgorithmProvider(HMAC) failed", stAlgorithmUnavailable);
    TMacCtx Ctx(EVP_MAC_CTX_new(Mac.get()));
    if (!Ctx)
        RaiseStatus("BCryptCreateHash failed", stOutOfMemory);
    char Digest[] = "SHA256";
    const OSSL_PARAM Params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, Digest, 0),
        OSSL_PARAM_construct_end(),
    };
    // A null key would mean "keep the previous key"; an empty key must still be set.
    static const unsigned char NoKey = 0;
    if (EVP_MAC_init(Ctx.get(), Key.empty() ? &NoKey : Key.data(), Key.size(), Params) != 1)
        RaiseStatus("BCryptCreateHash failed", stKeyRejected);
    return Ctx;
}

void HmacUpdate(EVP_MAC_CTX* Ctx, TPiece Data) {
    if (!Data.empty() && EVP_MAC_update(Ctx, Data.data(), Data.size()) != 1)
        RaiseStatus("BCryptHashData failed", stOperationFailed);
}

void HmacFinal(EVP_MAC_CTX* Ctx, std::uint8_t* Out) {
    std::size_t OutLen = 0;
    if (EVP_MAC_final(Ctx, Out, &OutLen, CbcHmacTagBytes) != 1 || OutLen != CbcHmacTagBytes)
        RaiseStatus("BCryptFinishHash failed", stOperationFailed);
}

// The tag over several pieces, as over their concatenation, without building it: the MAC input
// of a large note is the whole ciphertext.
Bytes HmacSha256Pieces(TKeyView Key, std::initializer_list<TPiece> Pieces) {
    TMacCtx Ctx = OpenHmacSha256(Key);
    for (const TPiece P : Pieces)
        HmacUpdate(Ctx.get(), P);
    Bytes Result(CbcHmacTagBytes);
    HmacFinal(Ctx.get(), Result.data());
    return Result;
}

// A raw AES-CBC context (no padding unless Padding) for the key, after AesCbc's checks of the IV.
TCipherCtx OpenAesCbc(bool Encrypt, TKeyView Key, const Bytes& Iv, bool Padding) {
    TCipher Cipher = FetchAesCbc(Key.size());
    if (!Cipher)
        RaiseStatus("BCryptOpenAlgorithmProvider(AES) failed", stAlgorithmUnavailable);
    TCipherCtx Ctx(EVP_CIPHER_CTX_new());
    if (!Ctx)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stOutOfMemory);
    const int Direction = Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex2(Ctx.get(), Cipher.get(), nullptr, nullptr, Direction, nullptr) != 1)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stOperationFailed);
    if (EVP_CIPHER_CTX_get_key_length(Ctx.get()) != static_cast<int>(Key.size()) ||
        EVP_CipherInit_ex2(Ctx.get(), nullptr, Key.data(), Iv.data(), Direction, nullptr) != 1)
        RaiseStatus("BCryptGenerateSymmetricKey failed", stKeyRejected);
    if (EVP_CIPHER_CTX_set_padding(Ctx.get(), Padding ? 1 : 0) != 1)
        RaiseStatus("CBC operation failed", stParameterRejected);
    return Ctx;
}

// AesCbc from In to Out (which may be In itself).
void AesCbcInto(bool Encrypt, TKeyView Key, const Bytes& Iv, const std::uint8_t* In,
                std::size_t Len, std::uint8_t* Out) {
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    if (Len == 0 || Len % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
    TCipherCtx Ctx = OpenAesCbc(Encrypt, Key, Iv, false);
    std::size_t Written = 0;
    if (!CipherUpdate(Ctx.get(), Out, In, Len, Written))
        RaiseStatus("CBC operation failed", stOperationFailed);
    int FinalLen = 0;
    unsigned char FinalOut[CbcBlockBytes];
    if (EVP_CipherFinal_ex(Ctx.get(), FinalOut, &FinalLen) != 1)
        RaiseStatus("CBC operation failed", stOperationFailed);
    Written += static_cast<std::size_t>(FinalLen);
    if (Written != Len)
        throw EHawCrypto("CBC operation produced an unexpected length");
}

std::size_t Pkcs7PadLength(TPiece Padded) {
    if (Padded.empty() || Padded.size() % CbcBlockBytes != 0)
        throw EHawCrypto("Bad CBC block length");
    const unsigned Pad = Padded.back();
    // 0 wraps round to the top, so both bounds fall to the one test.
    if (Pad - 1u >= CbcBlockBytes)
        throw EHawCrypto("Bad CBC padding");
    return Pad;
}

} // namespace haw::steps
