// AES-256-CBC with HMAC-SHA256, encrypt-then-MAC.
#include "crypto/crypto.h"
#include "crypto/steps.h"

#include <cstddef>

namespace haw {

using namespace steps;

Bytes CbcHmacEncrypt(const Bytes& Plain, TKeyView Key, const Bytes& Iv, const Bytes& Aad) {
    // In one buffer of the final size: no padded copy of the plaintext, no growing for the tag.
    TEncryptStream Stream = TEncryptStream::CbcHmac(Key, Iv, Aad);
    Bytes Sealed(static_cast<std::size_t>(Stream.SealedBytes(Plain.size())));
    const std::size_t Body = Stream.Update(Ptr(Plain), Plain.size(), Sealed.data());
    const std::size_t Last = Stream.Finish(Sealed.data() + Body);
    Sealed.resize(Body + Last);
    return Sealed;
}

Bytes CbcHmacDecrypt(const Bytes& Sealed, TKeyView Key, const Bytes& Iv, const Bytes& Aad) {
    Bytes Result(Sealed);
    TWipeUnlessKept Guard(Result);
    Result.resize(CbcHmacDecryptInPlace(Result, Key, Iv, Aad));
    Guard.Keep();
    return Result;
}

std::size_t CbcHmacDecryptInPlace(std::span<std::uint8_t> Sealed, TKeyView Key, const Bytes& Iv,
                                  const Bytes& Aad) {
    TWipeSpanUnlessKept Guard(Sealed);
    if (Key.size() != 2 * CbcHmacKeyHalf)
        throw EHawCrypto("CBC-HMAC key must be 64 bytes");
    if (Sealed.size() < CbcBlockBytes + CbcHmacTagBytes)
        throw EHawCrypto("Ciphertext too short");
    const std::size_t CtLength = Sealed.size() - CbcHmacTagBytes;
    const Bytes ReceivedTag(Sealed.begin() + static_cast<std::ptrdiff_t>(CtLength), Sealed.end());
    const TKeyView EncKey = KeyHalf(Key, 0);
    const TKeyView MacKey = KeyHalf(Key, CbcHmacKeyHalf);
    const Bytes ExpectedTag =
        HmacSha256Pieces(MacKey, {Piece(Aad), Piece(Iv), Sealed.first(CtLength)});
    // Nothing is decrypted before the tag holds, so damage never shows as a padding error.
    if (!ConstantTimeEqual(ReceivedTag, ExpectedTag))
        throw EHawAuth("Authentication tag mismatch");
    AesCbcInto(false, EncKey, Iv, Sealed.data(), CtLength, Sealed.data());
    const std::size_t Pad = Pkcs7PadLength(Sealed.first(CtLength));
    Guard.Keep();
    // What followed the plaintext was padding and the tag: neither is secret, but both go.
    WipeMemory(Sealed.data() + (CtLength - Pad), Pad + CbcHmacTagBytes);
    return CtLength - Pad;
}

} // namespace haw
