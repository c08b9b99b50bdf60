// Authenticated encryption in one call: AES-GCM and ChaCha20-Poly1305.
#include "crypto/crypto.h"
#include "crypto/steps.h"

#include <algorithm>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace haw {

using namespace steps;

Bytes AeadEncrypt(std::string_view AlgId, const Bytes& Plain, TKeyView Key, const Bytes& Nonce,
                  const Bytes& Aad) {
    CheckAeadArguments(Key, Nonce);
    Bytes Result(Plain.size() + AeadTagBytes);
    TCipherCtx Ctx = OpenAead(AlgId, Key, Nonce, true, "BCryptEncrypt failed");
    std::size_t Ignored = 0;
    std::size_t Written = 0;
    if (!CipherUpdate(Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored) ||
        !CipherUpdate(Ctx.get(), Result.data(), Ptr(Plain), Plain.size(), Written))
        RaiseStatus("BCryptEncrypt failed", stOperationFailed);
    int FinalLen = 0;
    if (EVP_CipherFinal_ex(Ctx.get(), Result.data() + Written, &FinalLen) != 1)
        RaiseStatus("BCryptEncrypt failed", stOperationFailed);
    Written += static_cast<std::size_t>(FinalLen);
    if (Written != Plain.size())
        throw EHawCrypto("BCryptEncrypt wrote an unexpected length");
    if (EVP_CIPHER_CTX_ctrl(Ctx.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(AeadTagBytes),
                            Result.data() + Plain.size()) != 1)
        RaiseStatus("BCryptEncrypt failed", stOperationFailed);
    return Result;
}

Bytes AeadDecrypt(std::string_view AlgId, const Bytes& Sealed, TKeyView Key, const Bytes& Nonce,
                  const Bytes& Aad) {
    if (Sealed.size() < AeadTagBytes)
        throw EHawCrypto("Ciphertext too short");
    CheckAeadArguments(Key, Nonce);
    // A copy opened in place keeps one decryption path for both forms.
    Bytes Result(Sealed);
    TWipeUnlessKept Guard(Result);
    Result.resize(AeadDecryptInPlace(AlgId, Result, Key, Nonce, Aad));
    Guard.Keep();
    return Result;
}

std::size_t AeadDecryptInPlace(std::string_view AlgId, std::span<std::uint8_t> Sealed, TKeyView Key,
                               const Bytes& Nonce, const Bytes& Aad) {
    TWipeSpanUnlessKept Guard(Sealed);
    if (Sealed.size() < AeadTagBytes)
        throw EHawCrypto("Ciphertext too short");
    CheckAeadArguments(Key, Nonce);
    const std::size_t BodyLength = Sealed.size() - AeadTagBytes;
    TCipherCtx Ctx = OpenAead(AlgId, Key, Nonce, false, "BCryptDecrypt failed");
    unsigned char Tag[AeadTagBytes];
    std::copy(Sealed.begin() + static_cast<std::ptrdiff_t>(BodyLength), Sealed.end(), Tag);
    if (EVP_CIPHER_CTX_ctrl(Ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(AeadTagBytes),
                            Tag) != 1)
        RaiseStatus("BCryptDecrypt failed", stParameterRejected);
    std::uint8_t* Body = BodyLength == 0 ? nullptr : Sealed.data();
    std::size_t Ignored = 0;
    std::size_t Written = 0;
    if (!CipherUpdate(Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored) ||
        !CipherUpdate(Ctx.get(), Body, Body, BodyLength, Written))
        RaiseStatus("BCryptDecrypt failed", stOperationFailed);
    int FinalLen = 0;
    unsigned char FinalOut[AeadTagBytes];
    if (EVP_CipherFinal_ex(Ctx.get(), FinalOut, &FinalLen) != 1) {
        ERR_clear_error();
        throw EHawAuth("Authentication tag mismatch");
    }
    Written += static_cast<std::size_t>(FinalLen);
    if (Written != BodyLength)
        throw EHawCrypto("BCryptDecrypt produced an unexpected length");
    Guard.Keep();
    return BodyLength;
}

} // namespace haw
