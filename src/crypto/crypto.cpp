#include "crypto/crypto.h"

#include "crypto/pbkdf2_fast.h"
#include "crypto/provider.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <mutex>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>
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

Bytes CbcMacInput(const Bytes& Aad, const Bytes& Iv, const unsigned char* Ct, std::size_t CtLen) {
    Bytes Input;
    Input.reserve(Aad.size() + Iv.size() + CtLen);
    Input.insert(Input.end(), Aad.begin(), Aad.end());
    Input.insert(Input.end(), Iv.begin(), Iv.end());
    Input.insert(Input.end(), Ct, Ct + CtLen);
    return Input;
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
    const std::size_t BodyLength = Sealed.size() - AeadTagBytes;
    Bytes Result(BodyLength);
    TWipeUnlessKept Guard(Result);
    TCipherCtx Ctx = OpenAead(AlgId, Key, Nonce, false, "BCryptDecrypt failed");
    unsigned char Tag[AeadTagBytes];
    std::copy(Sealed.begin() + static_cast<std::ptrdiff_t>(BodyLength), Sealed.end(), Tag);
    if (EVP_CIPHER_CTX_ctrl(Ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(AeadTagBytes),
                            Tag) != 1)
        RaiseStatus("BCryptDecrypt failed", stParameterRejected);
    std::size_t Ignored = 0;
    std::size_t Written = 0;
    if (!CipherUpdate(Ctx.get(), nullptr, Ptr(Aad), Aad.size(), Ignored) ||
        !CipherUpdate(Ctx.get(), Result.empty() ? nullptr : Result.data(), Ptr(Sealed), BodyLength,
                      Written))
        RaiseStatus("BCryptDecrypt failed", stOperationFailed);
    // The final step fails only when the tag does not verify.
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
    return Result;
}

// ---- HMAC and raw CBC ----

Bytes HmacSha256(const Bytes& Key, const Bytes& Data) {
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
    if (!Data.empty() && EVP_MAC_update(Ctx.get(), Data.data(), Data.size()) != 1)
        RaiseStatus("BCryptHashData failed", stOperationFailed);
    Bytes Result(32);
    std::size_t OutLen = 0;
    if (EVP_MAC_final(Ctx.get(), Result.data(), &OutLen, Result.size()) != 1 ||
        OutLen != Result.size())
        RaiseStatus("BCryptFinishHash failed", stOperationFailed);
    return Result;
}

Bytes AesCbc(bool Encrypt, const Bytes& Key, const Bytes& Iv, const Bytes& Data) {
    if (Iv.size() != CbcBlockBytes)
        throw EHawCrypto("CBC IV must be 16 bytes");
    if (Data.empty() || Data.size() % CbcBlockBytes != 0)
        throw EHawCrypto("CBC data must be a non-empty multiple of 16 bytes");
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
    if (EVP_CIPHER_CTX_set_padding(Ctx.get(), 0) != 1)
        RaiseStatus("CBC operation failed", stParameterRejected);
    Bytes Result(Data.size());
    TWipeUnlessKept Guard(Result);
    std::size_t Written = 0;
    if (!CipherUpdate(Ctx.get(), Result.data(), Data.data(), Data.size(), Written))
        RaiseStatus("CBC operation failed", stOperationFailed);
    int FinalLen = 0;
    unsigned char FinalOut[CbcBlockBytes];
    if (EVP_CipherFinal_ex(Ctx.get(), FinalOut, &FinalLen) != 1)
        RaiseStatus("CBC operation failed", stOperationFailed);
    Written += static_cast<std::size_t>(FinalLen);
    if (Written != Data.size())
        throw EHawCrypto("CBC operation produced an unexpected length");
    Guard.Keep();
    return Result;
}

// ---- wiping ----

// The spare capacity is cleansed too: it may hold what an earlier, longer content left behind.
void WipeBytes(Bytes& Buffer) noexcept {
    if (Buffer.capacity() == 0)
        return;
    Buffer.resize(Buffer.capacity());
    OPENSSL_cleanse(Buffer.data(), Buffer.size());
    Bytes().swap(Buffer);
}

void WipeString(std::string& Text) noexcept {
    if (Text.capacity() == 0)
        return;
    Text.resize(Text.capacity());
    OPENSSL_cleanse(Text.data(), Text.size());
    std::string().swap(Text);
}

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
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    Bytes EncKey = KeyHalf(Key, 0);
    Bytes MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    Bytes Padded;
    // Guards end in reverse order: encryption key, MAC key, padded plaintext.
    TWipeGuard WipePadded(Padded);
    TWipeGuard WipeMacKey(MacKey);
    TWipeGuard WipeEncKey(EncKey);
    Padded = Pkcs7Pad(Plain);
    Bytes Sealed = AesCbc(true, EncKey, Iv, Padded);
    const Bytes Tag = HmacSha256(MacKey, CbcMacInput(Aad, Iv, Sealed.data(), Sealed.size()));
    Sealed.insert(Sealed.end(), Tag.begin(), Tag.end());
    return Sealed;
}

Bytes CbcHmacDecrypt(const Bytes& Sealed, const Bytes& Key, const Bytes& Iv, const Bytes& Aad) {
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    if (Sealed.size() < CbcBlockBytes + CbcHmacTagBytes)
        throw EHawCrypto("Ciphertext too short");
    const std::size_t CtLength = Sealed.size() - CbcHmacTagBytes;
    const Bytes Ct(Sealed.begin(), Sealed.begin() + static_cast<std::ptrdiff_t>(CtLength));
    const Bytes ReceivedTag(Sealed.begin() + static_cast<std::ptrdiff_t>(CtLength), Sealed.end());
    Bytes EncKey = KeyHalf(Key, 0);
    Bytes MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    Bytes Padded;
    TWipeGuard WipePadded(Padded);
    TWipeGuard WipeMacKey(MacKey);
    TWipeGuard WipeEncKey(EncKey);
    const Bytes ExpectedTag = HmacSha256(MacKey, CbcMacInput(Aad, Iv, Ct.data(), Ct.size()));
    // Nothing is decrypted before the tag holds, so damage never shows as a padding error.
    if (!ConstantTimeEqual(ReceivedTag, ExpectedTag))
        throw EHawAuth("Authentication tag mismatch");
    Padded = AesCbc(false, EncKey, Iv, Ct);
    return Pkcs7Unpad(Padded);
}

} // namespace haw
