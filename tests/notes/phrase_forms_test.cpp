// A phrase that reaches the reader in another Unicode normalization form than it was sealed with
// still opens the note, by every way a note is opened: whole, in place and as it streams by.
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/note_stream.h"
#include "notes/phrase_forms.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace haw {
namespace {

// "Zoë ate crème brûlée" in its two forms, and typed half one way, half the other.
const std::string Nfc = "Zo\u00EB ate cr\u00E8me br\u00FBl\u00E9e";
const std::string Nfd = "Zoe\u0308 ate cre\u0300me bru\u0302le\u0301e";
const std::string Mixed = "Zo\u00EB ate cre\u0300me bru\u0302le\u0301e";
// The Angstrom sign: NFC makes it U+00C5, NFD an A with a combining ring; both differ from it.
const std::string Angstrom = "\u212Bngstr\u00F6m";
const std::string AngstromNfc = "\u00C5ngstr\u00F6m";
const std::string AngstromNfd = "A\u030Angstro\u0308m";
// "Zoé": more than a change of form away from "Zoë".
const std::string OtherNfd = "Zoe\u0301 ate cre\u0300me bru\u0302le\u0301e";
// The NFC phrase in Latin-1: not UTF-8, so tried as typed only.
const std::string Latin1 = std::string("Zo\xEB ate cr\xE8me br\xFBl\xE9") + "e";

const std::string Ciphers[] = {"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"};

TEST(PhraseForms, EachDistinctFormOnceAfterTheTypedOne) {
    const struct {
        const char* Name;
        std::string Typed;
        bool Normalize;
        std::vector<std::string> Forms;
    } Cases[] = {
        // One form, so one key derivation: ASCII, and anything that is not UTF-8.
        {"ASCII", "open sesame", true, {"open sesame"}},
        {"empty", "", true, {""}},
        {"not UTF-8", Latin1, true, {Latin1}},
        {"cut short", "Zo\xC3", true, {"Zo\xC3"}},
        {"not asked to", Nfc, false, {Nfc}},
        {"NFC typed", Nfc, true, {Nfc, Nfd}},
        {"NFD typed", Nfd, true, {Nfd, Nfc}},
        {"mixed typed", Mixed, true, {Mixed, Nfc, Nfd}},
        {"singleton", Angstrom, true, {Angstrom, AngstromNfc, AngstromNfd}},
        // Hangul syllables decompose into their letters.
        {"Hangul", "\uD55C", true, {"\uD55C", "\u1112\u1161\u11AB"}},
        // An already composed phrase with a zero byte in it keeps the zero byte.
        {"zero byte",
         std::string("a\0\xC3\xAB", 4),
         true,
         {std::string("a\0\u00EB", 4), std::string("a\0e\u0308", 5)}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPhraseForms Forms(C.Typed, C.Normalize);
        ASSERT_EQ(Forms.Count(), C.Forms.size());
        for (std::size_t I = 0; I < C.Forms.size(); ++I)
            EXPECT_EQ(Forms.Form(I), C.Forms[I]) << I;
    }
}

struct TOutcome {
    bool Opened = false;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    Bytes Plain;
};

TOutcome OpenWhole(const std::string& Note, std::string_view Phrase) {
    TOutcome O;
    O.Opened = OpenNote(Note, Phrase, O.Plain, O.Status, O.Detail);
    return O;
}

TOutcome OpenInPlace(std::string Note, std::string_view Phrase) {
    TOutcome O;
    THawEnvelope Envelope;
    std::span<std::uint8_t> Sealed;
    if (!ReadNoteInPlace(Note, Envelope, Sealed, O.Status, O.Detail))
        return O;
    std::span<std::uint8_t> Plain;
    O.Opened = OpenSealedInPlace(Envelope, Sealed, Phrase, Plain, O.Status, O.Detail);
    O.Plain.assign(Plain.begin(), Plain.end());
    if (!O.Opened && O.Status == TNoteStatus::nsWrongPhrase) {
        EXPECT_TRUE(std::all_of(Sealed.begin(), Sealed.end(), [](std::uint8_t B) {
            return B == 0;
        })) << "unauthenticated plaintext is left behind";
    }
    return O;
}

// The opener fed sealed bytes AddPiece at a time, its output recast RecastPiece at a time as a
// caller holding it in pieces would.
TOutcome OpenStreamed(const std::string& Note, std::string_view Phrase, std::size_t AddPiece,
                      std::size_t RecastPiece) {
    TOutcome O;
    THawEnvelope Envelope;
    if (!ReadNote(Note, Envelope, O.Status, O.Detail))
        return O;
    TNoteStreamOpener Opener(Envelope, Phrase);
    Bytes Plain;
    const std::span<const std::uint8_t> Sealed(Envelope.Sealed);
    for (std::size_t At = 0; At < Sealed.size(); At += AddPiece) {
        const auto Piece = Sealed.subspan(At, std::min(AddPiece, Sealed.size() - At));
        const std::size_t Old = Plain.size();
        Plain.resize(Old + Piece.size() + TNoteStreamOpener::MaxAddExtra);
        Plain.resize(Old + Opener.Add(Piece, Plain.data() + Old));
    }
    const std::size_t Old = Plain.size();
    Plain.resize(Old + TNoteStreamOpener::MaxFinishBytes);
    std::size_t Last = 0;
    O.Opened = Opener.Finish(Plain.data() + Old, Last, O.Status, O.Detail);
    if (O.Opened && Opener.NeedsRecast())
        for (std::size_t At = 0; At < Old; At += RecastPiece)
            Opener.Recast({Plain.data() + At, std::min(RecastPiece, Old - At)});
    Plain.resize(Old + Last);
    if (O.Opened)
        O.Plain = std::move(Plain);
    return O;
}

struct TOpenCase {
    const char* Name;
    std::string Sealed; // the phrase the note was sealed with
    std::string Typed;  // the phrase it is opened with
    TNoteStatus Expected;
};

const TOpenCase OpenCases[] = {
    {"NFC sealed, NFD typed", Nfc, Nfd, TNoteStatus::nsOk},
    {"NFD sealed, NFC typed", Nfd, Nfc, TNoteStatus::nsOk},
    {"NFD sealed, NFD typed", Nfd, Nfd, TNoteStatus::nsOk},
    {"NFD sealed, mixed typed: the last form opens", Nfd, Mixed, TNoteStatus::nsOk},
    {"mixed sealed, mixed typed", Mixed, Mixed, TNoteStatus::nsOk},
    {"mixed sealed, NFC typed: only the bytes sealed open", Mixed, Nfc, TNoteStatus::nsWrongPhrase},
    {"singleton sealed as NFC, typed as the sign", AngstromNfc, Angstrom, TNoteStatus::nsOk},
    {"a different accent is a wrong phrase", Nfc, OtherNfd, TNoteStatus::nsWrongPhrase},
    {"Latin-1 is tried as typed only", Nfc, Latin1, TNoteStatus::nsWrongPhrase},
    {"Latin-1 sealed opens with the same bytes", Latin1, Latin1, TNoteStatus::nsOk},
    {"ASCII phrase", "open sesame", "open sesame", TNoteStatus::nsOk},
    {"ASCII wrong phrase", "open sesame", "open sesamE", TNoteStatus::nsWrongPhrase},
};

TEST(PhraseForms, EveryWayOfOpeningTriesTheOtherForms) {
    std::mt19937 Gen(24);
    // Several cipher blocks and an odd tail, so the recast meets more than one piece.
    Bytes Plain(5000 + 7);
    for (auto& B : Plain)
        B = static_cast<std::uint8_t>(Gen());
    for (const auto& Cipher : Ciphers) {
        for (const auto& C : OpenCases) {
            SCOPED_TRACE(Cipher + ": " + C.Name);
            const std::string Note = SealNote(Plain, C.Sealed, MinIterations, Cipher);
            const TOutcome Whole = OpenWhole(Note, C.Typed);
            EXPECT_EQ(Whole.Status, C.Expected);
            EXPECT_EQ(Whole.Opened, C.Expected == TNoteStatus::nsOk);
            if (C.Expected == TNoteStatus::nsOk) {
                EXPECT_TRUE(Whole.Plain == Plain);
            } else {
                EXPECT_EQ(Whole.Detail, "Authentication tag mismatch");
                EXPECT_TRUE(Whole.Plain.empty());
            }
            const TOutcome InPlace = OpenInPlace(Note, C.Typed);
            EXPECT_EQ(InPlace.Opened, Whole.Opened);
            EXPECT_EQ(InPlace.Status, Whole.Status);
            EXPECT_EQ(InPlace.Detail, Whole.Detail);
            EXPECT_TRUE(InPlace.Plain == Whole.Plain);
            // Add pieces that split cipher blocks; recast pieces of whole blocks.
            const TOutcome Streamed = OpenStreamed(Note, C.Typed, 1001, 4096);
            EXPECT_EQ(Streamed.Opened, Whole.Opened);
            EXPECT_EQ(Streamed.Status, Whole.Status);
            EXPECT_EQ(Streamed.Detail, Whole.Detail);
            EXPECT_TRUE(Streamed.Plain == Whole.Plain);
        }
    }
}

TEST(PhraseForms, SealingKeepsTheBytesAsTyped) {
    for (const auto& Cipher : Ciphers) {
        SCOPED_TRACE(Cipher);
        const Bytes Plain = ToBytes("text");
        const std::string Note = SealNote(Plain, Nfd, MinIterations, Cipher);
        THawEnvelope Envelope;
        TNoteStatus Status{};
        std::string Detail;
        ASSERT_TRUE(ReadNote(Note, Envelope, Status, Detail)) << Detail;
        const Bytes Aad = ToBytes(Envelope.Header);
        // The key of the bytes typed opens it directly; the key of the other form does not.
        Bytes Sealed = Envelope.Sealed;
        EXPECT_EQ(CipherDecryptInPlace(Cipher, Sealed, NoteKey(Envelope, Nfd), Envelope.Nonce, Aad),
                  Plain.size());
        Sealed = Envelope.Sealed;
        EXPECT_THROW(
            (void)CipherDecryptInPlace(Cipher, Sealed, NoteKey(Envelope, Nfc), Envelope.Nonce, Aad),
            EHawAuth);
    }
}

// An altered note is refused whatever form is typed, with the words of a wrong phrase.
TEST(PhraseForms, AlteredNotesStayRefusedWhateverTheForm) {
    for (const auto& Cipher : Ciphers) {
        SCOPED_TRACE(Cipher);
        const Bytes Plain(100, 'x');
        const std::string Note = SealNote(Plain, Nfc, MinIterations, Cipher);
        THawEnvelope Envelope;
        TNoteStatus Status{};
        std::string Detail;
        ASSERT_TRUE(ReadNote(Note, Envelope, Status, Detail)) << Detail;
        // One flipped bit in the first body line.
        const std::size_t Body = Note.find("\r\n", Note.find("nonce=")) + 2;
        std::string Altered = Note;
        Altered[Body + 3] = Altered[Body + 3] == 'A' ? 'B' : 'A';
        for (const std::string& Typed : {Nfc, Nfd}) {
            const TOutcome Whole = OpenWhole(Altered, Typed);
            EXPECT_FALSE(Whole.Opened);
            EXPECT_EQ(Whole.Status, TNoteStatus::nsWrongPhrase);
            const TOutcome InPlace = OpenInPlace(Altered, Typed);
            EXPECT_EQ(InPlace.Status, TNoteStatus::nsWrongPhrase);
            const TOutcome Streamed = OpenStreamed(Altered, Typed, 64, 64);
            EXPECT_FALSE(Streamed.Opened);
            EXPECT_EQ(Streamed.Status, TNoteStatus::nsWrongPhrase);
            EXPECT_EQ(Streamed.Detail, Whole.Detail);
        }
    }
}

TEST(PhraseForms, ScrambledNotesIgnoreThePhrase) {
    for (const auto& Cipher : Ciphers) {
        SCOPED_TRACE(Cipher);
        const Bytes Plain = ToBytes("scrambled");
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        for (const std::string& Typed : {std::string(), Nfc, Latin1}) {
            const TOutcome Streamed = OpenStreamed(Note, Typed, 7, 16);
            EXPECT_TRUE(Streamed.Opened) << Streamed.Detail;
            EXPECT_TRUE(Streamed.Plain == Plain);
        }
    }
}

} // namespace
} // namespace haw
