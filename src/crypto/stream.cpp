// Encryption of a text that arrives in pieces.
#include "crypto/crypto.h"
#include "crypto/steps.h"

#include <algorithm>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace haw {

using namespace steps;

namespace {

// The AES-CBC context and the HMAC over the additional data and IV that both directions start
// from; the cipher pads only when encrypting.
void OpenCbcHmac(bool Encrypt, TKeyView Key, const Bytes& Iv, const Bytes& Aad, TCipherCtx& Ctx,
                 TMacCtx& Mac) {
    // The first 32 bytes encrypt and the last 32 key the HMAC, so the two steps never share key
    // bytes.
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    // Checked before OpenAesCbc, which hands over only the IV's address and would read past the
    // end of a shorter one.
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    const TKeyView EncKey = KeyHalf(Key, 0);
    const TKeyView MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    Ctx = OpenAesCbc(Encrypt, EncKey, Iv, Encrypt);
    Mac = OpenHmacSha256(MacKey);
    // Additional data, then IV, then ciphertext: both directions must feed the HMAC in this order,
    // or no tag would match.
    HmacUpdate(Mac.get(), Piece(Aad));
    HmacUpdate(Mac.get(), Piece(Iv));
}

} // namespace

// A null Mac is what marks the AEAD form; the methods choose their path by it.
struct TEncryptStream::TState {
    TCipherCtx Ctx;
    TMacCtx Mac; // CBC-HMAC only
    // Plaintext bytes taken and ciphertext bytes written, without the tag; Finish checks one
    // against the other.
    std::size_t In = 0;
    std::size_t Out = 0;
};

TEncryptStream::TEncryptStream(std::unique_ptr<TState> State) noexcept : FState(std::move(State)) {}
TEncryptStream::TEncryptStream(TEncryptStream&&) noexcept = default;
TEncryptStream& TEncryptStream::operator=(TEncryptStream&&) noexcept = default;
// Defined where TState is complete, since std::unique_ptr cannot delete an incomplete type.
TEncryptStream::~TEncryptStream() = default;

TEncryptStream TEncryptStream::Aead(std::string_view AlgId, TKeyView Key, const Bytes& Nonce,
                                    const Bytes& Aad) {
    CheckAeadArguments(Key, Nonce);
    auto State = std::make_unique<TState>();
    State->Ctx = OpenAead(AlgId, Key, Nonce, true, "BCryptEncrypt failed");
    // A null output tells OpenSSL that these bytes are additional data. They must go in before the
    // first byte of text; empty data makes no call.
    std::size_t Ignored = 0;
    if (!CipherUpdate(State->Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored))
        RaiseStatus("BCryptEncrypt failed", stOperationFailed);
    return TEncryptStream(std::move(State));
}

TEncryptStream TEncryptStream::CbcHmac(TKeyView Key, const Bytes& Iv, const Bytes& Aad) {
    auto State = std::make_unique<TState>();
    // Encrypting, the cipher's own PKCS#7 padding is Pkcs7Pad's.
    OpenCbcHmac(true, Key, Iv, Aad, State->Ctx, State->Mac);
    return TEncryptStream(std::move(State));
}

// The HMAC covers ciphertext, so encryption comes first and only the bytes written are
// authenticated. In CBC that count differs from Len, because the cipher keeps an incomplete block:
// 20 bytes give 16, and 12 more give another 16. Out needs room for up to 15 bytes more than Len.
std::size_t TEncryptStream::Update(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out) {
    const std::size_t Written = Encrypt(In, Len, Out);
    Authenticate({Out, Written});
    return Written;
}

// Touches the cipher's context and the counts only, so that Authenticate may run meanwhile.
std::size_t TEncryptStream::Encrypt(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out) {
    std::size_t Written = 0;
    if (!CipherUpdate(FState->Ctx.get(), Out, In, Len, Written))
        RaiseStatus(FState->Mac != nullptr ? "CBC operation failed" : "BCryptEncrypt failed",
                    stOperationFailed);
    FState->In += Len;
    FState->Out += Written;
    return Written;
}

// A caller that uses Encrypt directly must pass each piece of its output here once, in order and
// before Finish. For an AEAD this does nothing, as the cipher context computes the tag itself.
void TEncryptStream::Authenticate(std::span<const std::uint8_t> Sealed) {
    if (FState->Mac != nullptr)
        HmacUpdate(FState->Mac.get(), Sealed);
}

// Writes what the cipher still holds and then the tag, so Out needs 48 bytes for CBC-HMAC and 16
// for an AEAD.
std::size_t TEncryptStream::Finish(std::uint8_t* Out) {
    const bool Cbc = FState->Mac != nullptr;
    const char* Failed = Cbc ? "CBC operation failed" : "BCryptEncrypt failed";
    int FinalLen = 0;
    if (EVP_CipherFinal_ex(FState->Ctx.get(), Out, &FinalLen) != 1 || FinalLen < 0)
        RaiseStatus(Failed, stOperationFailed);
    const std::size_t Last = static_cast<std::size_t>(FinalLen);
    FState->Out += Last;
    // For 20 bytes of CBC text, Update wrote 16 and the padded block adds 16; with the 32-byte tag
    // that makes 64, as SealedBytes(20) says.
    if (FState->Out + (Cbc ? CbcHmacTagBytes : AeadTagBytes) != SealedBytes(FState->In))
        throw EHawCrypto(Cbc ? "CBC operation produced an unexpected length"
                             : "BCryptEncrypt wrote an unexpected length");
    if (Cbc) {
        // The padded block comes from the final call, not from Encrypt, so it has not reached the
        // HMAC yet.
        HmacUpdate(FState->Mac.get(), {Out, Last});
        HmacFinal(FState->Mac.get(), Out + Last);
        return Last + CbcHmacTagBytes;
    }
    if (EVP_CIPHER_CTX_ctrl(FState->Ctx.get(), EVP_CTRL_AEAD_GET_TAG,
                            static_cast<int>(AeadTagBytes), Out + Last) != 1)
        RaiseStatus(Failed, stOperationFailed);
    return Last + AeadTagBytes;
}

// PKCS#7 adds 1 to 16 bytes, a whole block when the text already ends on one: 15 bytes seal to 16
// + 32 = 48, but 16 bytes to 32 + 32 = 64.
std::uint64_t TEncryptStream::SealedBytes(std::uint64_t PlainBytes) const noexcept {
    if (FState->Mac != nullptr)
        return (PlainBytes / CbcBlockBytes + 1) * CbcBlockBytes + CbcHmacTagBytes;
    return PlainBytes + AeadTagBytes;
}

// --- Decryption ---

struct TDecryptStream::TState {
    TCipherCtx Ctx;
    TMacCtx Mac; // CBC-HMAC only
    // 16 for an AEAD, 32 for CBC-HMAC; never more than Held has room for.
    std::size_t TagBytes = 0;
    // The last TagBytes bytes seen: the tag, once the input ends.
    std::uint8_t Held[CbcHmacTagBytes] = {};
    std::size_t HeldLen = 0;
    // CBC: the last block of plaintext, which ends in the padding.
    std::uint8_t LastBlock[CbcBlockBytes] = {};
    std::size_t LastBlockLen = 0;
    // Counts every sealed byte, the tag included, while Out counts only plaintext handed to the
    // caller.
    std::uint64_t In = 0;
    std::uint64_t Out = 0;

    // Runs also when a failed stream is abandoned, so the withheld plaintext block does not
    // outlive it.
    ~TState() {
        WipeMemory(LastBlock, sizeof LastBlock);
        WipeMemory(Held, sizeof Held);
    }

    bool Cbc() const noexcept { return Mac != nullptr; }

    // Ciphertext known not to be part of the tag.
    std::size_t Process(const std::uint8_t* Data, std::size_t Len, std::uint8_t* Dest) {
        if (Len == 0)
            return 0;
        // The HMAC reads the ciphertext before the cipher writes anything to Dest.
        if (Cbc())
            HmacUpdate(Mac.get(), {Data, Len});
        std::size_t Written = 0;
        if (!CipherUpdate(Ctx.get(), Dest, Data, Len, Written))
            RaiseStatus(Cbc() ? "CBC operation failed" : "BCryptDecrypt failed", stOperationFailed);
        return Written;
    }
};

TDecryptStream::TDecryptStream(std::unique_ptr<TState> State) noexcept : FState(std::move(State)) {}
TDecryptStream::TDecryptStream(TDecryptStream&&) noexcept = default;
TDecryptStream& TDecryptStream::operator=(TDecryptStream&&) noexcept = default;
TDecryptStream::~TDecryptStream() = default;

TDecryptStream TDecryptStream::Aead(std::string_view AlgId, TKeyView Key, const Bytes& Nonce,
                                    const Bytes& Aad) {
    CheckAeadArguments(Key, Nonce);
    auto State = std::make_unique<TState>();
    State->Ctx = OpenAead(AlgId, Key, Nonce, false, "BCryptDecrypt failed");
    State->TagBytes = AeadTagBytes;
    std::size_t Ignored = 0;
    if (!CipherUpdate(State->Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored))
        RaiseStatus("BCryptDecrypt failed", stOperationFailed);
    return TDecryptStream(std::move(State));
}

TDecryptStream TDecryptStream::CbcHmac(TKeyView Key, const Bytes& Iv, const Bytes& Aad) {
    auto State = std::make_unique<TState>();
    // Decrypting, the padding is checked by hand after the tag, as the whole-buffer form does.
    OpenCbcHmac(false, Key, Iv, Aad, State->Ctx, State->Mac);
    State->TagBytes = CbcHmacTagBytes;
    return TDecryptStream(std::move(State));
}

// The end of the input is unknown here, so the newest TagBytes bytes are always held back as a
// possible tag. What is returned has not been authenticated until Finish succeeds. In CBC, up to
// Len + 31 bytes of Out may be written, more than the count returned.
std::size_t TDecryptStream::Update(const std::uint8_t* In, std::size_t Len, std::uint8_t* Out) {
    TState& S = *FState;
    S.In += Len;
    const std::size_t Total = S.HeldLen + Len;
    if (Total <= S.TagBytes) {
        std::copy_n(In, Len, S.Held + S.HeldLen);
        S.HeldLen = Total;
        return 0;
    }
    // Everything but the last TagBytes of what was held and what came is ciphertext.
    const std::size_t Release = Total - S.TagBytes;
    // With 16 bytes held for an AEAD, 10 new ones release 10, all from Held; 100 new ones release
    // 100, 16 from Held and 84 from In.
    const std::size_t FromHeld = std::min(S.HeldLen, Release);
    const std::size_t FromIn = Release - FromHeld;

    std::uint8_t* Dest = Out;
    if (S.Cbc()) {
        // More ciphertext has come, so the withheld block goes out first. If the cipher completes
        // no new block, it is taken back below and 0 is returned.
        Dest = std::copy_n(S.LastBlock, S.LastBlockLen, Dest);
        S.LastBlockLen = 0;
    }
    // Held bytes are older than In and must reach the HMAC and cipher first.
    Dest += S.Process(S.Held, FromHeld, Dest);
    Dest += S.Process(In, FromIn, Dest);

    // The new tail: what stays of the held bytes, then the rest of the input.
    std::uint8_t Tail[CbcHmacTagBytes];
    // Built aside because the kept bytes move down within Held; the two parts together always make
    // exactly TagBytes.
    const std::size_t KeptHeld = S.HeldLen - FromHeld;
    std::copy_n(S.Held + FromHeld, KeptHeld, Tail);
    std::copy_n(In + FromIn, Len - FromIn, Tail + KeptHeld);
    S.HeldLen = KeptHeld + (Len - FromIn);
    std::copy_n(Tail, S.HeldLen, S.Held);

    std::size_t Written = static_cast<std::size_t>(Dest - Out);
    if (S.Cbc() && Written > 0) {
        // This may be the block with the padding, so it is withheld and wiped from the caller's
        // buffer until more input or Finish decides.
        S.LastBlockLen = std::min(Written, CbcBlockBytes);
        Written -= S.LastBlockLen;
        std::copy_n(Out + Written, S.LastBlockLen, S.LastBlock);
        WipeMemory(Out + Written, S.LastBlockLen);
    }
    S.Out += Written;
    return Written;
}

std::size_t TDecryptStream::Finish(std::uint8_t* Out) {
    TState& S = *FState;
    if (!S.Cbc()) {
        if (S.In < AeadTagBytes)
            throw EHawCrypto("Ciphertext too short");
        // OpenSSL needs the expected tag before the final call, which does the comparison.
        if (EVP_CIPHER_CTX_ctrl(S.Ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(AeadTagBytes),
                                S.Held) != 1)
            RaiseStatus("BCryptDecrypt failed", stParameterRejected);
        int FinalLen = 0;
        if (EVP_CipherFinal_ex(S.Ctx.get(), Out, &FinalLen) != 1) {
            // Empties OpenSSL's error queue, so that this refusal is not taken for the error of a
            // later call.
            ERR_clear_error();
            throw EHawAuth("Authentication tag mismatch");
        }
        S.Out += static_cast<std::size_t>(FinalLen);
        if (S.Out != S.In - AeadTagBytes)
            throw EHawCrypto("BCryptDecrypt produced an unexpected length");
        return static_cast<std::size_t>(FinalLen);
    }

    // Even an empty text seals to one block of padding and the tag, 48 bytes.
    if (S.In < CbcBlockBytes + CbcHmacTagBytes)
        throw EHawCrypto("Ciphertext too short");
    std::uint8_t Expected[CbcHmacTagBytes];
    // The tag is judged before block length and padding, so altered data is reported as a tag
    // mismatch and not by what its padding looks like.
    HmacFinal(S.Mac.get(), Expected);
    // Takes the same time wherever the first difference lies, unlike memcmp.
    if (CRYPTO_memcmp(Expected, S.Held, CbcHmacTagBytes) != 0)
        throw EHawAuth("Authentication tag mismatch");
    if ((S.In - CbcHmacTagBytes) % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
    int FinalLen = 0;
    std::uint8_t FinalOut[CbcBlockBytes];
    // With padding off the cipher has nothing left to write; the padded block must be waiting in
    // LastBlock.
    if (EVP_CipherFinal_ex(S.Ctx.get(), FinalOut, &FinalLen) != 1 || FinalLen != 0 ||
        S.LastBlockLen != CbcBlockBytes)
        RaiseStatus("CBC operation failed", stOperationFailed);
    const std::size_t Pad = Pkcs7PadLength(S.LastBlock);
    // A pad of 4 leaves 12 bytes of text; a pad of 16 leaves none.
    const std::size_t Last = CbcBlockBytes - Pad;
    std::copy_n(S.LastBlock, Last, Out);
    WipeMemory(S.LastBlock, sizeof S.LastBlock);
    S.LastBlockLen = 0;
    S.Out += Last;
    return Last;
}

} // namespace haw
