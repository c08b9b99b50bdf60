// The paths that keep large notes cheap: sealing in pieces, decoding and opening in place. Each
// must give exactly what the plain forms give.
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "support/note_vector_file.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace haw {
namespace {

using test::SeededBytes;
using test::TScriptedRandom;

// Two of these keep the length of the text, while CBC pads it to whole 16-byte blocks, so pieces
// that end inside a block matter most there.
const std::string Ciphers[] = {"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"};

// Fixed salt and nonce, so two seals of one text are comparable byte for byte.
Bytes Fixed(int Count, std::uint8_t Seed) {
    return test::Pattern(static_cast<std::size_t>(Count), Seed);
}

// The note from a sealer fed pieces of the sizes Split gives, one after the other.
template <class TSplit>
std::string SealInPieces(const Bytes& Plain, std::string_view Phrase, std::string_view Cipher,
                         std::uint64_t& Announced, TSplit Split) {
    // The note's length is asked for before the first piece goes in, as a caller would who must
    // announce it ahead. The 100000 iterations have no effect with an empty phrase: the result
    // must still equal SealNote's with 0.
    TNoteSealer Sealer(Phrase, 100000, Cipher);
    Announced = Sealer.NoteLength(Plain.size());
    std::string Note;
    // One buffer serves all the calls, each of which writes from its start. MaxChars is the room
    // that a single Add or Finish may need, so what it wrote has to be appended to Note before the
    // next call.
    std::string Piece(Sealer.MaxChars(), '\0');
    std::size_t At = 0;
    while (At < Plain.size()) {
        // Split may ask for more than is left and is cut down to it, but it must return at least
        // 1, or the loop would not end. An empty text skips the loop, and Finish alone completes
        // the note.
        const std::size_t N = std::min(Split(Plain.size() - At), Plain.size() - At);
        Note.append(Piece.data(), Sealer.Add({Plain.data() + At, N}, Piece.data()));
        At += N;
    }
    Note.append(Piece.data(), Sealer.Finish(Piece.data()));
    return Note;
}

TEST(NoteSealer, PiecesOfAnySizeGiveSealNotesNote) {
    std::mt19937 Gen(7);
    // The sizes lie on and beside the edges where pieces can go wrong: 16 bytes are one cipher
    // block, and 48 bytes fill one body line of 64 characters, 96 two.
    const std::size_t Sizes[] = {0, 1, 2, 15, 16, 17, 47, 48, 49, 95, 96, 1000, 4099};
    for (const auto& Cipher : Ciphers) {
        const int NonceBytes = CipherNonceBytes(Cipher);
        for (const std::size_t Size : Sizes) {
            const Bytes Plain = SeededBytes(Size, Gen);
            std::string Expected;
            {
                // Salt first, then nonce, in the order the sealer draws them. The block ends this
                // script before the loop below sets up its own with the same bytes.
                TScriptedRandom R({Fixed(SaltBytes, 1), Fixed(NonceBytes, 2)});
                Expected = SealNote(Plain, {}, 0, Cipher);
            }
            const std::pair<const char*, std::function<std::size_t(std::size_t)>> Splits[] = {
                {"one piece", [](std::size_t Left) { return Left; }},
                {"single bytes", [](std::size_t) { return std::size_t{1}; }},
                {"random", [&Gen](std::size_t) { return std::size_t{Gen() % 100 + 1}; }},
            };
            for (const auto& [Name, Split] : Splits) {
                TScriptedRandom R({Fixed(SaltBytes, 1), Fixed(NonceBytes, 2)});
                std::uint64_t Announced = 0;
                const std::string Note = SealInPieces(Plain, {}, Cipher, Announced, Split);
                EXPECT_EQ(Note, Expected) << Cipher << ", " << Size << " bytes, " << Name;
                EXPECT_EQ(Announced, Note.size()) << Cipher << ", " << Size << " bytes";
            }
        }
    }
}

TEST(NoteSealer, LargeTextInMaximalPiecesOpensAgain) {
    std::mt19937 Gen(8);
    // Gives three pieces of the full size and a last one of 5 bytes, since SealInPieces cuts the
    // final request down to what is left.
    const Bytes Plain = SeededBytes(3 * TNoteSealer::MaxPiece + 5, Gen);
    for (const auto& Cipher : Ciphers) {
        std::uint64_t Announced = 0;
        const std::string Note = SealInPieces(Plain, "phrase", Cipher, Announced,
                                              [](std::size_t) { return TNoteSealer::MaxPiece; });
        EXPECT_EQ(Announced, Note.size()) << Cipher;
        Bytes Opened;
        TNoteStatus Status{};
        std::string Detail;
        ASSERT_TRUE(OpenNote(Note, "phrase", Opened, Status, Detail)) << Cipher << ": " << Detail;
        EXPECT_TRUE(Opened == Plain) << Cipher;
    }
}

// A bad cipher or too few iterations is refused by the constructor, before any text is taken in.
// With an empty phrase 0 iterations are fine, as the sealer made below shows.
TEST(NoteSealer, RefusesAsSealNoteDoesAndTakesNoPieceAboveTheLimit) {
    EXPECT_THROW(TNoteSealer("", 0, "rot13"), EHawCrypto);
    EXPECT_THROW(TNoteSealer("phrase", MinIterations - 1, "aes-256-gcm"), EHawCrypto);
    TNoteSealer Sealer({}, 0, "aes-256-gcm");
    const Bytes TooMuch(TNoteSealer::MaxPiece + 1);
    // Room for two pieces, so that an Add which did take the oversized text would show up as a
    // missing exception and not as a write past the buffer.
    std::string Out(Sealer.MaxChars() * 2, '\0');
    EXPECT_THROW((void)Sealer.Add(TooMuch, Out.data()), EHawCrypto);
}

// Texts around a Base64 body in the layouts notes arrive in: as written, rewrapped, with
// blanks, CR-only breaks, missing padding and damage.
std::vector<std::string> DecoderTexts() {
    std::mt19937 Gen(9);
    std::vector<std::string> Texts;
    for (const std::size_t Size : {0, 1, 2, 3, 47, 48, 49, 200, 1000}) {
        const Bytes Data = SeededBytes(Size, Gen);
        for (const int Width : {0, 64, 76, 63, 4}) {
            std::string T = Base64Encode(Data, Width);
            Texts.push_back(T);
            std::string Lf = T;
            std::erase(Lf, '\r');
            Texts.push_back(Lf);
            std::string Cr = T;
            std::erase(Cr, '\n');
            Texts.push_back(Cr);
            std::string Unpadded = T;
            std::erase(Unpadded, '=');
            Texts.push_back(Unpadded);
            std::string Blanks = T;
            for (std::size_t I = 0; I < Blanks.size(); I += 1 + Gen() % 90)
                Blanks.insert(I, 1, Gen() % 2 ? ' ' : '\t');
            Texts.push_back(Blanks);
            // An empty encoding has no character to damage, and a remainder by its size of 0 would
            // be undefined.
            if (!T.empty()) {
                std::string Damaged = T;
                Damaged[Gen() % Damaged.size()] = "!-_.\x80"[Gen() % 5];
                Texts.push_back(Damaged);
                // The "=" may fall on padding that is already there and change nothing. The test
                // therefore compares two decoders and does not expect a refusal.
                std::string InnerPad = T;
                InnerPad[Gen() % InnerPad.size()] = '=';
                Texts.push_back(InnerPad);
            }
        }
    }
    return Texts;
}

TEST(Base64DecodeInto, InPlaceGivesBase64DecodesResultForEveryLayout) {
    for (const std::string& Text : DecoderTexts()) {
        Bytes Expected;
        const bool Ok = Base64Decode(Text, Expected);
        // Source and target are the same memory. That works because four characters give at most
        // three bytes, so writing stays behind reading. After a refusal the buffer may be partly
        // overwritten, so just the verdict is compared then.
        std::string Buffer = Text;
        std::size_t Written = 0;
        const bool InPlace =
            Base64DecodeInto(std::string_view(Buffer).substr(0, Text.size()),
                             reinterpret_cast<std::uint8_t*>(Buffer.data()), Written);
        ASSERT_EQ(InPlace, Ok) << Text;
        if (Ok) {
            ASSERT_LE(Written, Text.size()) << Text;
            EXPECT_EQ(Buffer.substr(0, Written), ToString(Expected)) << Text;
        }
    }
}

TEST(OpenInPlace, EveryNoteVectorReadsAndOpensAsOpenNoteDoes) {
    const auto Vectors = test::LoadNoteVectors();
    // Without this a vector file that loads short or empty would let the test pass with little or
    // nothing checked.
    ASSERT_GE(Vectors.size(), 50u);
    for (const auto& V : Vectors) {
        for (const std::string& Phrase : {V.Field("phrase"), std::string("not the phrase")}) {
            Bytes Plain;
            TNoteStatus Status{};
            std::string Detail;
            const bool Ok = OpenNote(V.Note, Phrase, Plain, Status, Detail);

            // A fresh copy for each phrase, because reading in place overwrites the text. The
            // sealed bytes come back as a span and Envelope.Sealed stays empty; Buffer has to live
            // as long as the spans are used.
            std::string Buffer = V.Note;
            THawEnvelope Envelope;
            std::span<std::uint8_t> Sealed;
            TNoteStatus InPlaceStatus{};
            std::string InPlaceDetail;
            bool InPlaceOk =
                ReadNoteInPlace(Buffer, Envelope, Sealed, InPlaceStatus, InPlaceDetail);
            EXPECT_TRUE(Envelope.Sealed.empty()) << V.Name;
            std::span<std::uint8_t> InPlacePlain;
            // Opens only what was read. If reading failed, its status and detail stay as they are
            // and are compared with those of OpenNote.
            if (InPlaceOk)
                InPlaceOk = OpenSealedInPlace(Envelope, Sealed, Phrase, InPlacePlain, InPlaceStatus,
                                              InPlaceDetail);
            ASSERT_EQ(InPlaceOk, Ok) << V.Name;
            EXPECT_EQ(InPlaceStatus, Status) << V.Name;
            EXPECT_EQ(InPlaceDetail, Detail) << V.Name;
            if (Ok) {
                EXPECT_TRUE(Bytes(InPlacePlain.begin(), InPlacePlain.end()) == Plain) << V.Name;
            } else if (Status == TNoteStatus::nsWrongPhrase) {
                // Unauthenticated plaintext is not left behind.
                EXPECT_TRUE(std::all_of(Sealed.begin(), Sealed.end(), [](std::uint8_t B) {
                    return B == 0;
                })) << V.Name;
            }
        }
    }
}

} // namespace
} // namespace haw
