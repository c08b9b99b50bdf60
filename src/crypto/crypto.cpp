#include "crypto/crypto.h"

#include "common/wipe.h"
#include "crypto/pbkdf2_fast.h"
#include "crypto/provider.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <span>
#include <utility>

namespace haw {

namespace {

using namespace provider;

constexpr std::size_t AeadTagBytes = 16;
constexpr std::size_t CbcBlockBytes = 16;
constexpr std::size_t CbcHmacKeyHalf = 32;
constexpr std::size_t CbcHmacTagBytes = 32;
// EVP takes int lengths: larger buffers go through in pieces of this size (a whole number of
// AES blocks, so CBC without padding stays aligned).
constexpr std::size_t UpdateChunk = std::size_t{1} << 30;

std::mutex RandomMutex;
TRandomSource RandomSeam;

const unsigned char* Ptr(const Bytes& B) noexcept {
    return B.empty() ? nullptr : B.data();
}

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

void CheckAeadArguments(const Bytes& Key, const Bytes& Nonce) {
    if (Key.size() != 32 && Key.size() != 16)
        throw EHawCrypto("AEAD key must be 128 or 256 bits");
    if (Nonce.empty())
        throw EHawCrypto("Nonce must not be empty");
}

// Opens the AEAD cipher, sets the nonce length and loads key and nonce. CallFailed names the
// platform call that a refused nonce maps to ("BCryptEncrypt failed" or "BCryptDecrypt failed").
TCipherCtx OpenAead(std::string_view AlgId, const Bytes& Key, const Bytes& Nonce, bool Encrypt,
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

Bytes KeyHalf(const Bytes& Key, std::size_t Offset) {
    return Bytes(Key.begin() + static_cast<std::ptrdiff_t>(Offset),
                 Key.begin() + static_cast<std::ptrdiff_t>(Offset + CbcHmacKeyHalf));
}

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

using TPiece = std::span<const std::uint8_t>;

TPiece Piece(const Bytes& B) noexcept {
    return {B.data(), B.size()};
}

// An HMAC-SHA256 context keyed and ready for data.
TMacCtx OpenHmacSha256(const Bytes& Key) {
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
Bytes HmacSha256Pieces(const Bytes& Key, std::initializer_list<TPiece> Pieces) {
    TMacCtx Ctx = OpenHmacSha256(Key);
    for (const TPiece P : Pieces)
        HmacUpdate(Ctx.get(), P);
    Bytes Result(CbcHmacTagBytes);
    HmacFinal(Ctx.get(), Result.data());
    return Result;
}

// A raw AES-CBC context (no padding unless Padding) for the key, after AesCbc's checks of the IV.
TCipherCtx OpenAesCbc(bool Encrypt, const Bytes& Key, const Bytes& Iv, bool Padding) {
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
void AesCbcInto(bool Encrypt, const Bytes& Key, const Bytes& Iv, const std::uint8_t* In,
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

} // namespace

// ---- random bytes and provider look-up ----

void SetRandomSourceForTesting(TRandomSource Source) {
    std::lock_guard<std::mutex> Lock(RandomMutex);
    RandomSeam = std::move(Source);
}

Bytes RandomBytes(int Count) {
    if (Count <= 0)
        return {};
    TRandomSource Seam;
    {
        std::lock_guard<std::mutex> Lock(RandomMutex);
        Seam = RandomSeam;
    }
    if (Seam)
        return Seam(Count);
    Bytes Result(static_cast<std::size_t>(Count));
    if (RAND_bytes(Result.data(), Count) != 1)
        RaiseStatus("BCryptGenRandom failed", stRandomFailed);
    return Result;
}

bool ProviderAvailable(std::string_view AlgId) noexcept {
    return LookupProvider(AlgId);
}

// ---- key derivation ----

Bytes Pbkdf2Sha256(std::string_view Phrase, const Bytes& Salt, int Iterations, int KeyLength) {
    if (Iterations <= 0)
        throw EHawCrypto("Invalid iteration count");
    if (KeyLength <= 0 || KeyLength > 64)
        throw EHawCrypto("Invalid key length");
    TMd Sha256 = FetchSha256();
    if (!Sha256)
        RaiseStatus("BCryptOpenAlgorithmProvider(SHA256) failed", stAlgorithmUnavailable);
    if (Phrase.size() > INT_MAX || Salt.size() > INT_MAX)
        RaiseStatus("BCryptDeriveKeyPBKDF2 failed", stParameterRejected);
    Bytes Result(static_cast<std::size_t>(KeyLength));
    TWipeUnlessKept Guard(Result);
    // The phrase is passed in place: a copy would be one more secret to wipe.
    Pbkdf2HmacSha256Fast(reinterpret_cast<const std::uint8_t*>(Phrase.data()), Phrase.size(),
                         Ptr(Salt), Salt.size(), static_cast<std::uint32_t>(Iterations),
                         Result.data(), Result.size());
    Guard.Keep();
    return Result;
}

// ---- AEAD ----

Bytes AeadEncrypt(std::string_view AlgId, const Bytes& Plain, const Bytes& Key, const Bytes& Nonce,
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

Bytes AeadDecrypt(std::string_view AlgId, const Bytes& Sealed, const Bytes& Key, const Bytes& Nonce,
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

std::size_t AeadDecryptInPlace(std::string_view AlgId, std::span<std::uint8_t> Sealed,
                               const Bytes& Key, const Bytes& Nonce, const Bytes& Aad) {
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

// ---- HMAC and raw CBC ----

Bytes HmacSha256(const Bytes& Key, const Bytes& Data) {
    return HmacSha256Pieces(Key, {Piece(Data)});
}

Bytes AesCbc(bool Encrypt, const Bytes& Key, const Bytes& Iv, const Bytes& Data) {
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    if (Data.empty() || Data.size() % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
    Bytes Result(Data.size());
    TWipeUnlessKept Guard(Result);
    AesCbcInto(Encrypt, Key, Iv, Data.data(), Data.size(), Result.data());
    Guard.Keep();
    return Result;
}

// ---- wiping ----

// ---- AES-256-CBC with HMAC-SHA256 ----

Bytes Pkcs7Pad(const Bytes& Data) {
    const std::size_t Pad = CbcBlockBytes - Data.size() % CbcBlockBytes;
    Bytes Result;
    // One allocation, so no stray copy of the plaintext is left in a freed block.
    Result.reserve(Data.size() + Pad);
    Result.insert(Result.end(), Data.begin(), Data.end());
    Result.insert(Result.end(), Pad, static_cast<std::uint8_t>(Pad));
    return Result;
}

Bytes Pkcs7Unpad(const Bytes& Data) {
    if (Data.empty() || Data.size() % CbcBlockBytes != 0)
        throw EHawCrypto("Bad CBC block length");
    const std::size_t Pad = Data.back();
    if (Pad == 0 || Pad > CbcBlockBytes)
        throw EHawCrypto("Bad CBC padding");
    return Bytes(Data.begin(), Data.end() - static_cast<std::ptrdiff_t>(Pad));
}

bool ConstantTimeEqual(const Bytes& A, const Bytes& B) noexcept {
    if (A.size() != B.size())
        return false;
    if (A.empty())
        return true;
    return CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

Bytes CbcHmacEncrypt(const Bytes& Plain, const Bytes& Key, const Bytes& Iv, const Bytes& Aad) {
    // In one buffer of the final size: no padded copy of the plaintext, no growing for the tag.
    TEncryptStream Stream = TEncryptStream::CbcHmac(Key, Iv, Aad);
    Bytes Sealed(static_cast<std::size_t>(Stream.SealedBytes(Plain.size())));
    const std::size_t Body = Stream.Update(Ptr(Plain), Plain.size(), Sealed.data());
    const std::size_t Last = Stream.Finish(Sealed.data() + Body);
    Sealed.resize(Body + Last);
    return Sealed;
}

Bytes CbcHmacDecrypt(const Bytes& Sealed, const Bytes& Key, const Bytes& Iv, const Bytes& Aad) {
    Bytes Result(Sealed);
    TWipeUnlessKept Guard(Result);
    Result.resize(CbcHmacDecryptInPlace(Result, Key, Iv, Aad));
    Guard.Keep();
    return Result;
}

std::size_t CbcHmacDecryptInPlace(std::span<std::uint8_t> Sealed, const Bytes& Key, const Bytes& Iv,
                                  const Bytes& Aad) {
    TWipeSpanUnlessKept Guard(Sealed);
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    if (Sealed.size() < CbcBlockBytes + CbcHmacTagBytes)
        throw EHawCrypto("Ciphertext too short");
    const std::size_t CtLength = Sealed.size() - CbcHmacTagBytes;
    const Bytes ReceivedTag(Sealed.begin() + static_cast<std::ptrdiff_t>(CtLength), Sealed.end());
    Bytes EncKey = KeyHalf(Key, 0);
    Bytes MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    TWipeGuard WipeMacKey(MacKey);
    TWipeGuard WipeEncKey(EncKey);
    const Bytes ExpectedTag =
        HmacSha256Pieces(MacKey, {Piece(Aad), Piece(Iv), Sealed.first(CtLength)});
    // Nothing is decrypted before the tag holds, so damage never shows as a padding error.
    if (!ConstantTimeEqual(ReceivedTag, ExpectedTag))
        throw EHawAuth("Authentication tag mismatch");
    AesCbcInto(false, EncKey, Iv, Sealed.data(), CtLength, Sealed.data());
    if (CtLength % CbcBlockBytes != 0)
        throw EHawCrypto("Bad CBC block length");
    const std::size_t Pad = Sealed[CtLength - 1];
    if (Pad == 0 || Pad > CbcBlockBytes)
        throw EHawCrypto("Bad CBC padding");
    Guard.Keep();
    // What followed the plaintext was padding and the tag: neither is secret, but both go.
    WipeMemory(Sealed.data() + (CtLength - Pad), Pad + CbcHmacTagBytes);
    return CtLength - Pad;
}

// ---- encryption in pieces ----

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
