// Authenticated encryption in one call: AES-GCM and ChaCha20-Poly1305, on the streams.
#include "crypto/crypto.h"
#include "crypto/steps.h"

namespace haw {

using namespace steps;

Bytes AeadEncrypt(std::string_view AlgId, const Bytes& Plain, TKeyView Key, const Bytes& Nonce,
                  const Bytes& Aad) {
    TEncryptStream Stream = TEncryptStream::Aead(AlgId, Key, Nonce, Aad);
    Bytes Sealed(static_cast<std::size_t>(Stream.SealedBytes(Plain.size())));
    const std::size_t Body = Stream.Update(Ptr(Plain), Plain.size(), Sealed.data());
    const std::size_t Last = Stream.Finish(Sealed.data() + Body);
    Sealed.resize(Body + Last);
    return Sealed;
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
    TDecryptStream Stream = TDecryptStream::Aead(AlgId, Key, Nonce, Aad);
    // A first Update holds back only the tag, so the body is decrypted where it lies.
    const std::size_t Body = Stream.Update(Sealed.data(), Sealed.size(), Sealed.data());
    // Finish gives only what the cipher still held of the body, which ends where the tag begins.
    const std::size_t Last = Stream.Finish(Sealed.data() + Body);
    Guard.Keep();
    return Body + Last;
}

} // namespace haw
