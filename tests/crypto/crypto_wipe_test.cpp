// Plaintext that a decryption holds back or gives up on is wiped: the block kept for the padding
// check, in the caller's buffer and in the stream's own state, and the buffer of a failed
// decryption in place.
#include "crypto/crypto.h"
#include "support/secret_watch.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string_view>

namespace haw {
namespace {

using test::Concat;
using test::SecretMarker;
using test::TFreedSecretWatch;

bool HoldsMarker(std::span<const std::uint8_t> Data) {
    const std::string_view View(reinterpret_cast<const char*>(Data.data()), Data.size());
    return View.find(SecretMarker) != std::string_view::npos;
}

const Bytes Key = test::Pattern(64, 3);
const Bytes Iv = test::Pattern(16, 9);
const Bytes Aad = ToBytes("header");
// Two blocks, the second the marker; the padding adds a third.
const Bytes Plain = Concat(Bytes(16, '.'), ToBytes(SecretMarker));

// All but the last block and the tag: the stream holds back the marker's block until it knows
// whether the padding follows it.
Bytes SealedUpToTheLastBlock(const Bytes& Sealed) {
    return Bytes(Sealed.begin(), Sealed.end() - 16);
}

TEST(DecryptStreamWipe, TheHeldBackBlockIsNotLeftInTheCallersBuffer) {
    const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, Aad);
    const Bytes In = SealedUpToTheLastBlock(Sealed);
    TDecryptStream Stream = TDecryptStream::CbcHmac(Key, Iv, Aad);
    Bytes Out(In.size() + TDecryptStream::MaxUpdateExtra);
    const std::size_t Written = Stream.Update(In.data(), In.size(), Out.data());
    EXPECT_EQ(Written, 16u);
    EXPECT_EQ(Bytes(Out.begin(), Out.begin() + 16), Bytes(16, '.'));
    EXPECT_FALSE(HoldsMarker(Out)) << "the block kept back is still in the output buffer";
}

// The stream ends before Finish, or at a Finish that refuses the tag: its state goes with the
// marker's block in it.
TEST(DecryptStreamWipe, TheStateIsWipedWhenTheStreamGoesUnfinished) {
    const Bytes Sealed = CbcHmacEncrypt(Plain, Key, Iv, Aad);
    Bytes BadTag = Sealed;
    BadTag.back() ^= 1;
    for (const bool CallFinish : {false, true}) {
        const Bytes& Input = CallFinish ? BadTag : Sealed;
        const Bytes In = CallFinish ? Input : SealedUpToTheLastBlock(Input);
        Bytes Out(In.size() + TDecryptStream::MaxUpdateExtra);
        TFreedSecretWatch Watch({SecretMarker});
        {
            std::optional<TDecryptStream> Stream(TDecryptStream::CbcHmac(Key, Iv, Aad));
            std::size_t Written = Stream->Update(In.data(), In.size(), Out.data());
            if (CallFinish) {
                EXPECT_THROW(Written += Stream->Finish(Out.data() + Written), EHawAuth);
            }
            std::fill(Out.begin(), Out.end(), 0);
        }
        EXPECT_EQ(Watch.Freed(), 0) << (CallFinish ? "after a refused tag" : "before Finish");
    }
}

TEST(DecryptInPlaceWipe, AFailedDecryptionLeavesNoPlaintextInTheBuffer) {
    const Bytes Nonce = test::Pattern(12, 1);
    const TKeyView AeadKey(Key.data(), 32);
    Bytes Sealed = AeadEncrypt("AES", Plain, AeadKey, Nonce, Aad);
    Sealed.back() ^= 1;
    EXPECT_THROW((void)AeadDecryptInPlace("AES", Sealed, AeadKey, Nonce, Aad), EHawAuth);
    EXPECT_FALSE(HoldsMarker(Sealed)) << "AES-GCM";

    // A tag that holds over blocks whose padding is wrong: decrypted, then refused.
    const Bytes Blocks = Concat(ToBytes(SecretMarker), Bytes(16, 0));
    const Bytes Ct = AesCbc(true, TKeyView(Key.data(), 32), Iv, Blocks);
    Bytes Crafted =
        Concat(Ct, HmacSha256(TKeyView(Key.data() + 32, 32), Concat(Concat(Aad, Iv), Ct)));
    try {
        (void)CbcHmacDecryptInPlace(Crafted, Key, Iv, Aad);
        ADD_FAILURE() << "the padding was taken";
    } catch (const EHawAuth&) {
        ADD_FAILURE() << "the crafted tag was refused";
    } catch (const EHawCrypto& E) {
        EXPECT_STREQ(E.what(), "Bad CBC padding");
    }
    EXPECT_FALSE(HoldsMarker(Crafted)) << "CBC-HMAC";
}

} // namespace
} // namespace haw
