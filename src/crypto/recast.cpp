// Plaintext decrypted with one key, turned into what another key decrypts from the same text.
#include "crypto/crypto.h"
#include "crypto/steps.h"

#include <openssl/evp.h>

namespace haw {

using namespace steps;

struct TDecryptRecast::TState {
    TCipherCtx Back;  // the first key, encrypting: the ciphertext again
    TCipherCtx Forth; // the second key, decrypting it
    bool Cbc = false;
};

TDecryptRecast::TDecryptRecast(std::unique_ptr<TState> State) noexcept : FState(std::move(State)) {}
TDecryptRecast::TDecryptRecast(TDecryptRecast&&) noexcept = default;
TDecryptRecast& TDecryptRecast::operator=(TDecryptRecast&&) noexcept = default;
TDecryptRecast::~TDecryptRecast() = default;

TDecryptRecast TDecryptRecast::Aead(std::string_view AlgId, TKeyView From, TKeyView To,
                                    const Bytes& Nonce) {
    CheckAeadArguments(From, Nonce);
    CheckAeadArguments(To, Nonce);
    // Both AEADs run a counter-mode stream over the data: its ciphertext does not depend on the
    // additional data, which is therefore left out.
    auto State = std::make_unique<TState>();
    State->Back = OpenAead(AlgId, From, Nonce, true, "BCryptEncrypt failed");
    State->Forth = OpenAead(AlgId, To, Nonce, false, "BCryptDecrypt failed");
    return TDecryptRecast(std::move(State));
}

TDecryptRecast TDecryptRecast::CbcHmac(TKeyView From, TKeyView To, const Bytes& Iv) {
    if (From.size() != 2 * CbcHmacKeyHalf || To.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    // Each ciphertext block is the first key's encryption of its plaintext block XOR the block
    // before it: CBC encryption of the plaintext, without padding, gives the ciphertext back.
    auto State = std::make_unique<TState>();
    State->Back = OpenAesCbc(true, KeyHalf(From, 0), Iv, false);
    State->Forth = OpenAesCbc(false, KeyHalf(To, 0), Iv, false);
    State->Cbc = true;
    return TDecryptRecast(std::move(State));
}

void TDecryptRecast::Update(std::uint8_t* Data, std::size_t Len) {
    TState& S = *FState;
    if (Len == 0)
        return;
    // A CBC decryption hands out whole blocks only.
    if (S.Cbc && Len % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
    std::size_t Back = 0;
    std::size_t Forth = 0;
    if (!CipherUpdate(S.Back.get(), Data, Data, Len, Back) || Back != Len)
        RaiseStatus(S.Cbc ? "CBC operation failed" : "BCryptEncrypt failed", stOperationFailed);
    if (!CipherUpdate(S.Forth.get(), Data, Data, Len, Forth) || Forth != Len)
        RaiseStatus(S.Cbc ? "CBC operation failed" : "BCryptDecrypt failed", stOperationFailed);
}

} // namespace haw
