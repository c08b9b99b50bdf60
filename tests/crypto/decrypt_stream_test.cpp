// Decryption in pieces against decryption in place: the same plaintext for every cut of the
// input, and the same error, in the same order, for every altered or crafted input.
#include "crypto/crypto.h"
#include "support/stream_ciphers.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <span>
#include <string>

namespace haw {
namespace {

using test::IsCbc;
using test::SeededBytes;
using test::TCipherCase;

const std::span<const TCipherCase> Cases = test::NoteStreamCiphers();

// The plaintext, or the kind and message of what was raised.
struct TResult {
    Bytes Plain;
    std::string Error; // "auth: ..." or "crypto: ..."; empty on success
};

bool operator==(const TResult& A, const TResult& B) {
    return A.Plain == B.Plain && A.Error == B.Error;
}

void PrintTo(const TResult& R, std::ostream* Os) {
    *Os << (R.Error.empty() ? "opened, " + std::to_string(R.Plain.size()) + " bytes" : R.Error);
}

template <class F> TResult Catching(F&& Fn) {
    TResult R;
    try {
        R.Plain = Fn();
    } catch (const EHawAuth& E) {
        R.Error = std::string("auth: ") + E.what();
    } catch (const EHawCrypto& E) {
        R.Error = std::string("crypto: ") + E.what();
    }
    return R;
}

TResult InPlace(const TCipherCase& C, Bytes Sealed, const Bytes& Key, const Bytes& Nonce,
                const Bytes& Aad) {
    return Catching([&] {
        const std::size_t N = IsCbc(C) ? CbcHmacDecryptInPlace(Sealed, Key, Nonce, Aad)
                                       : AeadDecryptInPlace(C.Name, Sealed, Key, Nonce, Aad);
        Sealed.resize(N);
        return Sealed;
    });
}

TResult InPieces(const TCipherCase& C, const Bytes& Sealed, const Bytes& Key, const Bytes& Nonce,
                 const Bytes& Aad, std::size_t Piece) {
    return Catching([&] {
        TDecryptStream S = IsCbc(C) ? TDecryptStream::CbcHmac(Key, Nonce, Aad)
                                    : TDecryptStream::Aead(C.Name, Key, Nonce, Aad);
        Bytes Plain;
        for (std::size_t At = 0; At < Sealed.size(); At += Piece) {
            const std::size_t N = std::min(Piece, Sealed.size() - At);
            const std::size_t Old = Plain.size();
            Plain.resize(Old + N + TDecryptStream::MaxUpdateExtra);
            Plain.resize(Old + S.Update(Sealed.data() + At, N, Plain.data() + Old));
        }
        const std::size_t Old = Plain.size();
        Plain.resize(Old + TDecryptStream::MaxFinishBytes);
        Plain.resize(Old + S.Finish(Plain.data() + Old));
        return Plain;
    });
}

constexpr std::size_t Pieces[] = {1, 5, 16, 31, 33, 48, 1000};

TEST(DecryptStream, OpensWhatWasSealedAndRefusesEveryAlteration) {
    std::mt19937 Gen(42);
    for (const TCipherCase& C : Cases) {
        for (const std::size_t Size : {0u, 1u, 15u, 16u, 17u, 47u, 100u}) {
            SCOPED_TRACE(std::string(C.Name) + ", " + std::to_string(Size) + " bytes");
            const Bytes Key = SeededBytes(C.KeyBytes, Gen);
            const Bytes Nonce = SeededBytes(C.NonceBytes, Gen);
            const Bytes Aad = SeededBytes(9, Gen);
            const Bytes Plain = SeededBytes(Size, Gen);
            const Bytes Sealed = IsCbc(C) ? CbcHmacEncrypt(Plain, Key, Nonce, Aad)
                                          : AeadEncrypt(C.Name, Plain, Key, Nonce, Aad);
            for (const std::size_t Piece : Pieces)
                EXPECT_EQ(InPieces(C, Sealed, Key, Nonce, Aad, Piece).Plain, Plain) << Piece;
            // Every byte flipped, the input cut short or made longer.
            std::vector<Bytes> Altered;
            for (std::size_t At = 0; At < Sealed.size(); ++At) {
                Altered.push_back(Sealed);
                Altered.back()[At] ^= 0x40;
            }
            for (const std::size_t Keep : {0u, 1u, 15u, 16u, 31u, 32u, 47u, 48u})
                if (Keep < Sealed.size())
                    Altered.emplace_back(Sealed.begin(), Sealed.begin() + Keep);
            Altered.push_back(Sealed);
            Altered.back().push_back(0);
            for (const Bytes& A : Altered) {
                const TResult Expected = InPlace(C, A, Key, Nonce, Aad);
                EXPECT_FALSE(Expected.Error.empty());
                for (const std::size_t Piece : {1u, 16u, 1000u})
                    EXPECT_EQ(InPieces(C, A, Key, Nonce, Aad, Piece), Expected) << Piece;
            }
        }
    }
}

// Someone holding the key (every scrambled note's key is public) can make a tag that holds over
// a ciphertext of a wrong length or with wrong padding: those errors come after the tag check.
TEST(DecryptStream, CraftedCbcInputsWithGoodTagsFailAsInPlace) {
    std::mt19937 Gen(7);
    const TCipherCase& C = Cases[2];
    const Bytes Key = SeededBytes(64, Gen);
    const Bytes EncKey(Key.begin(), Key.begin() + 32);
    const Bytes MacKey(Key.begin() + 32, Key.end());
    const Bytes Iv = SeededBytes(16, Gen);
    const Bytes Aad = SeededBytes(5, Gen);
    const auto WithTag = [&](Bytes Ct) {
        Bytes MacInput = Aad;
        MacInput.insert(MacInput.end(), Iv.begin(), Iv.end());
        MacInput.insert(MacInput.end(), Ct.begin(), Ct.end());
        const Bytes Tag = HmacSha256(MacKey, MacInput);
        Ct.insert(Ct.end(), Tag.begin(), Tag.end());
        return Ct;
    };
    Bytes BadPadBlock = SeededBytes(32, Gen);
    BadPadBlock.back() = 0;
    Bytes GoodPad = SeededBytes(31, Gen);
    GoodPad.push_back(16 + 1); // one more than a block's worth of padding
    const std::vector<Bytes> Crafted = {
        WithTag(SeededBytes(33, Gen)),                  // not whole blocks
        WithTag(AesCbc(true, EncKey, Iv, BadPadBlock)), // padding byte 0
        WithTag(AesCbc(true, EncKey, Iv, GoodPad)),     // padding byte 17
    };
    for (const Bytes& Sealed : Crafted) {
        const TResult Expected = InPlace(C, Sealed, Key, Iv, Aad);
        ASSERT_NE(Expected.Error.rfind("crypto: ", 0), std::string::npos) << Expected.Error;
        for (const std::size_t Piece : Pieces)
            EXPECT_EQ(InPieces(C, Sealed, Key, Iv, Aad, Piece), Expected) << Piece;
    }
}

} // namespace
} // namespace haw
