// Encryption in pieces and decryption in place against the one-shot forms.
#include "crypto/crypto.h"
#include "support/stream_ciphers.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <thread>

namespace haw {
namespace {

using test::IsCbc;
using test::SeededBytes;
using test::TCipherCase;

// The note ciphers and AES-128 beside AES-256.
const TCipherCase Cases[] = {
    test::NoteStreamCiphers()[0],
    {"AES", 16, 12},
    test::NoteStreamCiphers()[1],
    test::NoteStreamCiphers()[2],
};

// The reference result that the stream tests compare with. The CBC form has a function of its own
// and takes no cipher name, so IsCbc picks the call here, in Stream and in DecryptInPlace. The
// three must agree, or a test would compare two different ciphers.
Bytes OneShot(const TCipherCase& C, const Bytes& Plain, const Bytes& Key, const Bytes& Nonce,
              const Bytes& Aad) {
    return IsCbc(C) ? CbcHmacEncrypt(Plain, Key, Nonce, Aad)
                    : AeadEncrypt(C.Name, Plain, Key, Nonce, Aad);
}

TEncryptStream Stream(const TCipherCase& C, const Bytes& Key, const Bytes& Nonce,
                      const Bytes& Aad) {
    return IsCbc(C) ? TEncryptStream::CbcHmac(Key, Nonce, Aad)
                    : TEncryptStream::Aead(C.Name, Key, Nonce, Aad);
}

// The stream's output for Plain cut at the given offsets.
Bytes InPieces(const TCipherCase& C, const Bytes& Plain, const std::vector<std::size_t>& Cuts,
               const Bytes& Key, const Bytes& Nonce, const Bytes& Aad) {
    TEncryptStream S = Stream(C, Key, Nonce, Aad);
    // Room for the worst case: two cuts make three Update calls, each of which may write up to
    // MaxUpdateExtra bytes beyond its input, and Finish adds its own bytes at the end.
    Bytes Out(Plain.size() + (Cuts.size() + 1) * TEncryptStream::MaxUpdateExtra +
              TEncryptStream::MaxFinishBytes);
    std::size_t Written = 0;
    std::size_t From = 0;
    // Runs once more than there are cuts, so the last piece reaches the end of Plain. Cuts must
    // ascend and stay within Plain, since To - From is unsigned and would wrap. Two equal cuts
    // give an empty piece.
    for (std::size_t I = 0; I <= Cuts.size(); ++I) {
        const std::size_t To = I < Cuts.size() ? Cuts[I] : Plain.size();
        Written += S.Update(Plain.data() + From, To - From, Out.data() + Written);
        From = To;
    }
    Written += S.Finish(Out.data() + Written);
    // SealedBytes has to foretell the total from the plaintext size alone, however the text was
    // cut.
    EXPECT_EQ(Written, S.SealedBytes(Plain.size())) << C.Name;
    Out.resize(Written);
    return Out;
}

TEST(EncryptStream, EveryCutOfShortTextsGivesTheOneShotResult) {
    std::mt19937 Gen(1);
    for (const auto& C : Cases) {
        const Bytes Key = SeededBytes(C.KeyBytes, Gen);
        const Bytes Nonce = SeededBytes(C.NonceBytes, Gen);
        const Bytes Aad = SeededBytes(Gen() % 40, Gen);
        // Sizes 0 to 50 take the text from empty through several 16-byte AES blocks, with every
        // remainder on the way.
        for (std::size_t Size = 0; Size <= 50; ++Size) {
            const Bytes Plain = SeededBytes(Size, Gen);
            const Bytes Expected = OneShot(C, Plain, Key, Nonce, Aad);
            EXPECT_EQ(InPieces(C, Plain, {}, Key, Nonce, Aad), Expected) << C.Name << " " << Size;
            // A at 0 makes the first piece empty, B equal to A the middle one, and B equal to Size
            // the last. B moves in steps of 7 to limit the work: with Size 50 and A 0 it takes 0,
            // 7 and so on up to 49.
            for (std::size_t A = 0; A <= Size; ++A)
                for (std::size_t B = A; B <= Size; B += 7)
                    ASSERT_EQ(InPieces(C, Plain, {A, B}, Key, Nonce, Aad), Expected)
                        << C.Name << " " << Size << " cut at " << A << ", " << B;
        }
    }
}

TEST(EncryptStream, LongTextInRandomPiecesGivesTheOneShotResult) {
    std::mt19937 Gen(2);
    for (const auto& C : Cases) {
        const Bytes Key = SeededBytes(C.KeyBytes, Gen);
        const Bytes Nonce = SeededBytes(C.NonceBytes, Gen);
        const Bytes Plain = SeededBytes(200000 + Gen() % 100, Gen);
        std::vector<std::size_t> Cuts;
        // A draw of 0 repeats the previous cut and so feeds an empty piece. The cuts never descend
        // and stay below the text's size, as InPieces requires.
        for (std::size_t At = Gen() % 5000; At < Plain.size(); At += Gen() % 5000)
            Cuts.push_back(At);
        EXPECT_EQ(InPieces(C, Plain, Cuts, Key, Nonce, {}), OneShot(C, Plain, Key, Nonce, {}))
            << C.Name;
    }
}

// The halves of Update as a caller on two threads runs them: the MAC of each piece taken on
// another thread, a piece behind the cipher, as the cipher goes on with the next.
TEST(EncryptStream, EncryptAndAuthenticateOnTwoThreadsGiveTheOneShotResult) {
    std::mt19937 Gen(4);
    for (const auto& C : Cases) {
        const Bytes Key = SeededBytes(C.KeyBytes, Gen);
        const Bytes Nonce = SeededBytes(C.NonceBytes, Gen);
        const Bytes Aad = SeededBytes(30, Gen);
        const Bytes Plain = SeededBytes(100000 + Gen() % 100, Gen);
        TEncryptStream S = Stream(C, Key, Nonce, Aad);
        Bytes Out(Plain.size() + 40 * TEncryptStream::MaxUpdateExtra +
                  TEncryptStream::MaxFinishBytes);
        std::size_t Written = 0;
        std::thread Mac;
        for (std::size_t From = 0; From < Plain.size();) {
            // The added 1 keeps a piece from being empty, so From advances in each round and the
            // loop ends.
            const std::size_t Len = std::min<std::size_t>(Gen() % 5000 + 1, Plain.size() - From);
            const std::size_t Got = S.Encrypt(Plain.data() + From, Len, Out.data() + Written);
            // Waits for the MAC of the previous piece only after the next one is encrypted, so the
            // two halves can overlap. The join also keeps the pieces authenticated one at a time
            // and in order, and assigning to a thread that is still joinable would end the
            // program.
            if (Mac.joinable())
                Mac.join();
            // Piece is fixed when the lambda is created, before Written moves on, so the thread
            // does not read a variable that this loop changes. The next Encrypt writes behind
            // these bytes, and Out is not resized while a thread may be reading it.
            Mac =
                std::thread([&S, Piece = std::span<const std::uint8_t>(Out.data() + Written, Got)] {
                    S.Authenticate(Piece);
                });
            Written += Got;
            From += Len;
        }
        // The last piece must be authenticated before Finish completes the result. Plain is never
        // empty here, so a thread has been started and can be joined.
        Mac.join();
        Written += S.Finish(Out.data() + Written);
        Out.resize(Written);
        EXPECT_EQ(Out, OneShot(C, Plain, Key, Nonce, Aad)) << C.Name;
    }
}

TEST(EncryptStream, AeadEncryptsInPlace) {
    std::mt19937 Gen(3);
    const Bytes Key = SeededBytes(32, Gen);
    const Bytes Nonce = SeededBytes(12, Gen);
    const Bytes Plain = SeededBytes(1000, Gen);
    Bytes Buffer = Plain;
    // Grown before any pointer is taken: Update overwrites the plaintext where it lies, and Finish
    // needs room behind it.
    Buffer.resize(Plain.size() + TEncryptStream::MaxFinishBytes);
    TEncryptStream S = TEncryptStream::Aead("AES", Key, Nonce, {});
    std::size_t Written = S.Update(Buffer.data(), Plain.size(), Buffer.data());
    Written += S.Finish(Buffer.data() + Written);
    Buffer.resize(Written);
    EXPECT_EQ(Buffer, AeadEncrypt("AES", Plain, Key, Nonce, {}));
}

TEST(EncryptStream, RefusesWhatTheOneShotFormsRefuse) {
    const Bytes Nonce(12, 1);
    // Turns a refusal into its text, so that two calls can be compared by message. Exceptions of
    // unrelated types pass through and fail the test.
    const auto Message = [](auto&& F) {
        try {
            F();
        } catch (const EHawCrypto& E) {
            return std::string(E.what());
        }
        return std::string("no exception");
    };
    // Each pair gives both forms the same unsuitable lengths. Here the key is one byte short of
    // the 32 that AES-256 takes, while the nonce keeps its 12 bytes.
    EXPECT_EQ(Message([&] { (void)TEncryptStream::Aead("AES", Bytes(31), Nonce, {}); }),
              Message([&] { (void)AeadEncrypt("AES", {}, Bytes(31), Nonce, {}); }));
    EXPECT_EQ(Message([&] { (void)TEncryptStream::Aead("AES", Bytes(32), {}, {}); }),
              Message([&] { (void)AeadEncrypt("AES", {}, Bytes(32), {}, {}); }));
    EXPECT_EQ(Message([&] { (void)TEncryptStream::CbcHmac(Bytes(32), Bytes(16), {}); }),
              Message([&] { (void)CbcHmacEncrypt({}, Bytes(32), Bytes(16), {}); }));
    EXPECT_EQ(Message([&] { (void)TEncryptStream::CbcHmac(Bytes(64), Bytes(12), {}); }),
              Message([&] { (void)CbcHmacEncrypt({}, Bytes(64), Bytes(12), {}); }));
}

// Returns the number of plaintext bytes, which then stand at the front of Sealed.
std::size_t DecryptInPlace(const TCipherCase& C, std::span<std::uint8_t> Sealed, const Bytes& Key,
                           const Bytes& Nonce, const Bytes& Aad) {
    return IsCbc(C) ? CbcHmacDecryptInPlace(Sealed, Key, Nonce, Aad)
                    : AeadDecryptInPlace(C.Name, Sealed, Key, Nonce, Aad);
}

TEST(DecryptInPlace, GivesThePlaintextOrTheSameFailureAndLeavesNothingBehind) {
    std::mt19937 Gen(4);
    for (const auto& C : Cases) {
        const Bytes Key = SeededBytes(C.KeyBytes, Gen);
        const Bytes Nonce = SeededBytes(C.NonceBytes, Gen);
        const Bytes Aad = SeededBytes(20, Gen);
        // 15, 16 and 17 lie around one AES block, and 0 leaves nothing but what sealing adds.
        for (const std::size_t Size : {0, 1, 15, 16, 17, 1000}) {
            const Bytes Plain = SeededBytes(Size, Gen);
            const Bytes Sealed = OneShot(C, Plain, Key, Nonce, Aad);
            Bytes Buffer = Sealed;
            const std::size_t N = DecryptInPlace(C, Buffer, Key, Nonce, Aad);
            EXPECT_EQ(Bytes(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(N)), Plain)
                << C.Name << " " << Size;

            // Every byte changed in turn, ciphertext and tag: authentication fails as in the
            // copying form, and the buffer is wiped.
            for (std::size_t At = 0; At < Sealed.size(); At += 1 + Sealed.size() / 9) {
                // A fresh copy for each place, since the failed decryption below wipes it. The
                // step of 1 + size / 9 gives at most nine places: a sealed text of 1016 bytes is
                // altered at 0, 113 and so on up to 904.
                Bytes Altered = Sealed;
                // Flipping one bit always changes the byte, whatever its value was.
                Altered[At] ^= 0x20;
                std::string Expected;
                try {
                    (void)(IsCbc(C) ? CbcHmacDecrypt(Altered, Key, Nonce, Aad)
                                    : AeadDecrypt(C.Name, Altered, Key, Nonce, Aad));
                } catch (const EHawAuth& E) {
                    Expected = E.what();
                }
                // Expected stays empty if the copying form accepts the altered text, so this makes
                // sure there is a failure to compare with.
                ASSERT_FALSE(Expected.empty()) << C.Name << " " << Size << " at " << At;
                try {
                    (void)DecryptInPlace(C, Altered, Key, Nonce, Aad);
                    ADD_FAILURE() << C.Name << " opened an altered text";
                } catch (const EHawAuth& E) {
                    EXPECT_EQ(std::string(E.what()), Expected);
                }
                // Looks at the whole buffer, not just the part where plaintext would stand.
                EXPECT_TRUE(std::all_of(Altered.begin(), Altered.end(),
                                        [](std::uint8_t B) { return B == 0; }))
                    << C.Name << " " << Size << " at " << At;
            }
        }
        // Texts too short to be opened must be refused by an exception as well: 47 bytes for the
        // CBC form, 15 for the others.
        Bytes Short(IsCbc(C) ? 47 : 15, 1);
        EXPECT_THROW((void)DecryptInPlace(C, Short, Key, Nonce, Aad), EHawCrypto) << C.Name;
    }
}

} // namespace
} // namespace haw
