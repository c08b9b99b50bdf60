// Encryption of a text that arrives in pieces.
#include "crypto/crypto.h"
#include "crypto/steps.h"

#include <algorithm>
#include <openssl/evp.h>

namespace haw {

using namespace steps;

struct TEncryptStream::TState {
    TCipherCtx Ctx;
    TMacCtx Mac; // CBC-HMAC only
    std::size_t In = 0;
    std::size_t Out = 0;
};

TEncryptStream::TEncryptStream(std::unique_ptr<TState> State) noexcept : FState(std::move(State)) {}
TEncryptStream::TEncryptStream(TEncryptStream&&) noexcept = default;
TEncryptStream& TEncryptStream::operator=(TEncryptStream&&) noexcept = default;
TEncryptStream::~TEncryptStream() = default;

TEncryptStream TEncryptStream::Aead(std::string_view AlgId, const Bytes& Key, const Bytes& Nonce,
                                    const Bytes& Aad) {
    CheckAeadArguments(Key, Nonce);
    auto State = std::make_unique<TState>();
    State->Ctx = OpenAead(AlgId, Key, Nonce, true, "BCryptEncrypt failed");
    std::size_t Ignored = 0;
    if (!CipherUpdate(State->Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored))
        RaiseStatus("BCryptEncrypt failed", stOperationFailed);
    return TEncryptStream(std::move(State));
}

TEncryptStream TEncryptStream::CbcHmac(const Bytes& Key, const Bytes& Iv, const Bytes& Aad) {
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    Bytes EncKey = KeyHalf(Key, 0);
    Bytes MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    TWipeGuard WipeMacKey(MacKey);
    TWipeGuard WipeEncKey(EncKey);
    auto State = std::make_unique<TState>();
    // The cipher's own PKCS#7 padding is Pkcs7Pad's.
    State->Ctx = OpenAesCbc(true, EncKey, Iv, true);
    State->Mac = OpenHmacSha256(MacKey);
    HmacUpdate(State->Mac.get(), Piece(Aad));
    HmacUpdate(State->Mac.get(), Piece(Iv));
    return TEncryptStream(std::move(State));
}

std::size_t TEncryptStream::Update(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out) {
    const bool Cbc = FState->Mac != nullptr;
    std::size_t Written = 0;
    if (!CipherUpdate(FState->Ctx.get(), Out, In, Len, Written))
        RaiseStatus(Cbc ? "CBC operation failed" : "BCryptEncrypt failed", stOperationFailed);
    if (Cbc)
        HmacUpdate(FState->Mac.get(), {Out, Written});
    FState->In += Len;
    FState->Out += Written;
    return Written;
}

std::size_t TEncryptStream::Finish(std::uint8_t* Out) {
    const bool Cbc = FState->Mac != nullptr;
    const char* Failed = Cbc ? "CBC operation failed" : "BCryptEncrypt failed";
    int FinalLen = 0;
    if (EVP_CipherFinal_ex(FState->Ctx.get(), Out, &FinalLen) != 1 || FinalLen < 0)
        RaiseStatus(Failed, stOperationFailed);
    const std::size_t Last = static_cast<std::size_t>(FinalLen);
    FState->Out += Last;
    if (FState->Out + (Cbc ? CbcHmacTagBytes : AeadTagBytes) != SealedBytes(FState->In))
        throw EHawCrypto(Cbc ? "CBC operation produced an unexpected length"
                             : "BCryptEncrypt wrote an unexpected length");
    if (Cbc) {
        HmacUpdate(FState->Mac.get(), {Out, Last});
        HmacFinal(FState->Mac.get(), Out + Last);
        return Last + CbcHmacTagBytes;
    }
    if (EVP_CIPHER_CTX_ctrl(FState->Ctx.get(), EVP_CTRL_AEAD_GET_TAG,
                            static_cast<int>(AeadTagBytes), Out + Last) != 1)
        RaiseStatus(Failed, stOperationFailed);
    return Last + AeadTagBytes;
}

std::uint64_t TEncryptStream::SealedBytes(std::uint64_t PlainBytes) const noexcept {
    if (FState->Mac != nullptr)
        return (PlainBytes / CbcBlockBytes + 1) * CbcBlockBytes + CbcHmacTagBytes;
    return PlainBytes + AeadTagBytes;
}

} // namespace haw
