/*
 * Exercises sealing and opening as a pair: what SealNote refuses, how the note it writes is laid
 * out, and that OpenNote gives back the same bytes or none. Helper objects replace the random
 * source or hide a cipher's provider while they are in scope, so a test must keep them alive
 * across the calls they affect. The large sweeps use an empty phrase, because such a note needs no
 * key derivation. Tests that do derive a key use MinIterations to keep the cost down.
 */
#include "common/ascii.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "support/seams.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace haw {
namespace {

using test::TScriptedRandom;

// Kept in lower case, the form SealNote writes into the header, because the layout test builds its
// expected header line from these names.
const std::string Ciphers[] = {"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"};

// Gathers the outputs of OpenNote so that tests can check them together. Ok starts false and
// Status at nsOk, a pairing the tampering test rejects, so a result that was not filled in would
// be noticed there.
struct TOpened {
    bool Ok = false;
    Bytes Plain;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
};

TOpened Open(std::string_view Text, std::string_view Phrase = {}) {
    TOpened R;
    R.Ok = OpenNote(Text, Phrase, R.Plain, R.Status, R.Detail);
    return R;
}

std::string CrlfLines(const std::vector<std::string>& Lines) {
    std::string Text;
    // The break follows the last line too. Lines taken from SplitLines must first lose their empty
    // last entry, or the text gains a blank line.
    for (const auto& L : Lines)
        Text += L + "\r\n";
    return Text;
}

TEST(ScrambleKey, RepeatsTheBuiltInTextToLength) {
    EXPECT_TRUE(ScrambleKey(0).empty());
    EXPECT_TRUE(ScrambleKey(-5).empty());
    // 64 bytes are two runs of the 26-byte text plus 12 more, so the comparison of bytes 26 apart
    // covers positions 0 to 37.
    const Bytes Key = ScrambleKey(64);
    ASSERT_EQ(Key.size(), 64u);
    for (std::size_t I = 0; I < Key.size(); ++I) {
        EXPECT_GE(Key[I], 0x20) << I; // printable ASCII
        EXPECT_LE(Key[I], 0x7E) << I;
        if (I + 26 < Key.size()) {
            EXPECT_EQ(Key[I], Key[I + 26]) << I;
        }
    }
    // A shorter key is the beginning of a longer one; the length decides just where the repetition
    // stops.
    EXPECT_EQ(ScrambleKey(32), Bytes(Key.begin(), Key.begin() + 32));
    // A period shorter than 26 would mean the text is not 26 distinct positions long.
    const Bytes Text = ScrambleKey(26);
    for (std::size_t Period = 1; Period < 26; ++Period) {
        // Below 26, the divisors are 1, 2 and 13. If the text were a shorter one repeated,
        // dropping its last Period bytes or its first would leave equal strings: 13 bytes written
        // twice would match at 13.
        if (26 % Period == 0) {
            EXPECT_NE(Bytes(Text.begin(), Text.end() - static_cast<std::ptrdiff_t>(Period)),
                      Bytes(Text.begin() + static_cast<std::ptrdiff_t>(Period), Text.end()));
        }
    }
}

TEST(SealNote, RefusalsComeBeforeAnyRandomBytes) {
    struct TRow {
        std::string_view Phrase;
        std::int32_t Iterations;
        std::string_view Cipher;
        std::string_view Message;
        bool NoChaCha;
    };
    // The cipher is judged first: the second row also has a count of 0, yet the cipher is
    // reported. Names ignore case but are not trimmed, and the messages repeat them as given. The
    // counts 99999 and 10000001 lie one step outside the range. A single blank is a phrase, so its
    // count of 0 is refused, whereas an empty phrase would make the count irrelevant.
    const TRow Rows[] = {
        {"p", 600000, "twofish-256", "Unknown cipher: twofish-256", false},
        {"", 0, "", "Unknown cipher: ", false},
        {"p", 600000, " aes-256-gcm", "Unknown cipher:  aes-256-gcm", false},
        {"p", 600000, "ChaCha20-Poly1305", "This machine has no provider for ChaCha20-Poly1305",
         true},
        {"p", 99999, "aes-256-gcm", "Iteration count 99999 is outside 100000..10000000", false},
        {"p", 10000001, "aes-256-gcm", "Iteration count 10000001 is outside 100000..10000000",
         false},
        {" ", 0, "aes-256-gcm", "Iteration count 0 is outside 100000..10000000", false},
    };
    for (const TRow& R : Rows) {
        // Scripted with no bytes, since a refused call must not ask for any; the Calls check below
        // holds it to that.
        TScriptedRandom Random{};
        // Made anew for each row, so the provider is missing for the one row that asks for it and
        // back for the next.
        std::optional<test::TMissingProvider> Missing;
        if (R.NoChaCha)
            Missing.emplace("CHACHA20_POLY1305");
        try {
            (void)SealNote(ToBytes("text"), R.Phrase, R.Iterations, R.Cipher);
            // Reached if SealNote returns normally; without this line a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << "no exception for " << R.Message;
        } catch (const EHawCrypto& E) {
            EXPECT_EQ(std::string(E.what()), R.Message);
        }
        EXPECT_EQ(Random.Calls(), 0) << R.Message;
    }
}

TEST(SealNote, RandomSourceFailurePassesThrough) {
    // The exception must leave SealNote unchanged, with no note returned. The empty phrase keeps
    // the count of 0 from being refused before any random bytes are asked for.
    const test::TRandomSourceGuard Failing(
        [](int) -> Bytes { throw EHawCrypto("random source failed (-1)"); });
    try {
        (void)SealNote(ToBytes("text"), "", 0, "aes-256-gcm");
        ADD_FAILURE() << "no exception";
    } catch (const EHawCrypto& E) {
        EXPECT_STREQ(E.what(), "random source failed (-1)");
    }
}

TEST(SealNote, LayoutOfAScrambledNote) {
    for (const std::string& Cipher : Ciphers) {
        const Bytes Salt(16, 0x11);
        const Bytes Nonce(static_cast<std::size_t>(CipherNonceBytes(Cipher)), 0x22);
        // The order matters: the first request is answered with the salt and the second with the
        // nonce. The key line check below would show a swap.
        TScriptedRandom Random{Salt, Nonce};
        // An empty phrase ignores the iteration count, whatever it is.
        const std::string Note = SealNote(ToBytes("Hello"), "", -1, AsciiUpperCase(Cipher));
        EXPECT_EQ(Random.Calls(), 2);
        const auto Lines = SplitLines(Note);
        // The start banner, header, key line, one body line, end banner and the empty piece after
        // the last CR LF make six. The body fits one line: Hello with a 16-byte tag is 21 bytes or
        // 28 characters, and with CBC one padded 16-byte block and a 32-byte tag are 48 bytes,
        // exactly 64 characters.
        ASSERT_EQ(Lines.size(), 6u) << Note;
        EXPECT_EQ(Lines[0], StartBanner());
        EXPECT_EQ(Lines[1], "HAW/2/" + Cipher + "/none/0/0");
        EXPECT_EQ(Lines[2], "salt=" + Base64Encode(Salt, 0) + " nonce=" + Base64Encode(Nonce, 0));
        EXPECT_EQ(Lines[4], EndBanner());
        EXPECT_EQ(Lines[5], "");
        EXPECT_EQ(Note.find('\n'), Note.find('\r') + 1); // CR LF breaks
        EXPECT_EQ(ClassifyText(Note), TTextKind::tkScrambled);
        // A phrase given for a scrambled note is ignored and does not make opening fail.
        const TOpened R = Open(Note, "whatever phrase");
        ASSERT_TRUE(R.Ok) << R.Detail;
        EXPECT_EQ(ToString(R.Plain), "Hello");
    }
}

TEST(SealNote, BodyLinesFollowTheSealedLength) {
    struct TRow {
        std::size_t PlainBytes;
        std::vector<std::size_t> BodyLines;
    };
    // AES-256-GCM adds a 16-byte tag: 0 -> 16, 32 -> 48, 33 -> 49 sealed bytes.
    const TRow Rows[] = {{0, {24}}, {32, {64}}, {33, {64, 4}}, {80, {64, 64}}};
    for (const TRow& Row : Rows) {
        const Bytes Plain(Row.PlainBytes, 'x');
        const std::string Note = SealNote(Plain, "", 0, "aes-256-gcm");
        const auto Lines = SplitLines(Note);
        // The two banners, the header, the key line and the empty last entry are the 5 besides the
        // body.
        ASSERT_EQ(Lines.size(), Row.BodyLines.size() + 5);
        for (std::size_t I = 0; I < Row.BodyLines.size(); ++I)
            EXPECT_EQ(Lines[3 + I].size(), Row.BodyLines[I]) << Row.PlainBytes;
        const TOpened R = Open(Note);
        ASSERT_TRUE(R.Ok) << R.Detail;
        EXPECT_EQ(R.Plain, Plain);
    }
}

TEST(SealNote, SameInputTwiceGivesDifferentNotesThatBothOpen) {
    const Bytes Plain = ToBytes("same text");
    const std::string A = SealNote(Plain, "phrase", MinIterations, "AES-256-GCM");
    const std::string B = SealNote(Plain, "phrase", MinIterations, "aes-256-gcm");
    // No scripted random source is used here, so the notes differ by their drawn salt and nonce.
    // The cipher's letter case does not reach the header.
    EXPECT_NE(A, B);
    EXPECT_EQ(SplitLines(A)[1], "HAW/2/aes-256-gcm/pbkdf2-sha256/100000/256");
    EXPECT_NE(SplitLines(A)[2], SplitLines(B)[2]); // fresh salt and nonce
    for (const std::string& Note : {A, B}) {
        const TOpened R = Open(Note, "phrase");
        ASSERT_TRUE(R.Ok) << R.Detail;
        EXPECT_EQ(R.Plain, Plain);
    }
}

TEST(SealNote, BlankPhraseIsARealPhrase) {
    const std::string Note = SealNote(ToBytes("text"), "  ", MinIterations, "chacha20-poly1305");
    EXPECT_EQ(ClassifyText(Note), TTextKind::tkEncrypted);
    EXPECT_TRUE(Open(Note, "  ").Ok);
    // An empty phrase is not turned away beforehand for a note with a derived key; it fails at the
    // tag like another wrong phrase.
    const TOpened Empty = Open(Note, "");
    EXPECT_FALSE(Empty.Ok);
    EXPECT_EQ(Empty.Status, TNoteStatus::nsWrongPhrase);
    EXPECT_EQ(Empty.Detail, "Authentication tag mismatch");
}

TEST(OpenNote, EmptiesPlainAndDetailFirst) {
    // Old contents must not survive a failure, or a caller that overlooks the result could show
    // the plaintext of an earlier note. Text that is no note at all gets a status but no detail.
    Bytes Plain = ToBytes("old plaintext");
    std::string Detail = "old detail";
    TNoteStatus Status = TNoteStatus::nsOk;
    EXPECT_FALSE(OpenNote("just text", "", Plain, Status, Detail));
    EXPECT_TRUE(Plain.empty());
    EXPECT_EQ(Detail, "");
    EXPECT_EQ(Status, TNoteStatus::nsNotArmoured);
}

// Random texts of several kinds and sizes survive sealing and opening with every cipher.
Bytes RandomText(int Kind, std::size_t Size, std::mt19937& Gen) {
    // The pieces are 1 to 4 bytes long and are appended whole, so the text stays valid UTF-8.
    static const std::string_view Pieces[] = {
        "a", " ", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x94\x91", "\xd0\x96", "Z", "\t"};
    // Mixed and reversed breaks would reveal a conversion of line ends between sealing and
    // opening.
    static const std::string_view Breaks[] = {"\r", "\n", "\r\n", "\n\r", "x", " "};
    std::string S;
    while (S.size() < Size) {
        switch (Kind) {
        case 0: // printable ASCII
            // The remainder is 0 to 94, which gives 0x20 to 0x7E.
            S += static_cast<char>(0x20 + Gen() % 95);
            break;
        case 1: // multi-byte UTF-8
            S += Pieces[Gen() % std::size(Pieces)];
            break;
        case 2: // line break mixtures
            S += Breaks[Gen() % std::size(Breaks)];
            break;
        default: // any bytes
            S += static_cast<char>(Gen());
        }
    }
    // Kinds 0 and 3 end at exactly Size. Kinds 1 and 2 may run over, because a cut could split a
    // character or a CR LF pair: Size 1 with a four-byte piece gives 4 bytes.
    if (Kind == 0 || Kind == 3)
        S.resize(Size);
    return ToBytes(S);
}

TEST(RoundTrip, ScrambledTextsEveryCipher) {
    // The fixed seed and the sequence that the C++ standard lays down for mt19937 repeat the same
    // texts in every run, so a failure can be reproduced.
    std::mt19937 Gen(2024);
    // Many sizes lie on or beside multiples of the 16-byte AES block, where CBC padding changes
    // the length: 15 bytes pad to 16, but 16 pad to 32. With 3 ciphers and 4 kinds, the 17 sizes
    // make 204 round trips.
    const std::size_t Sizes[] = {0,  1,  2,  3,  15,   16,   17,    31,     32,
                                 33, 47, 48, 49, 1000, 4097, 65536, 1 << 20};
    for (const std::string& Cipher : Ciphers)
        for (int Kind = 0; Kind < 4; ++Kind)
            for (const std::size_t Size : Sizes) {
                const Bytes Plain = RandomText(Kind, Size, Gen);
                const TOpened R = Open(SealNote(Plain, "", 0, Cipher));
                ASSERT_TRUE(R.Ok) << Cipher << " kind " << Kind << " size " << Size << ": "
                                  << R.Detail;
                ASSERT_EQ(R.Plain, Plain) << Cipher << " kind " << Kind << " size " << Size;
            }
}

TEST(RoundTrip, PhraseTextsEveryCipher) {
    std::mt19937 Gen(77);
    const std::string Phrase = "p\xc3\xa4sswort \xf0\x9f\x94\x91";
    for (const std::string& Cipher : Ciphers) {
        // One text per cipher is used here, since sealing and both openings each derive a key.
        const Bytes Plain = RandomText(1, 1000, Gen);
        const std::string Note = SealNote(Plain, Phrase, MinIterations, Cipher);
        EXPECT_EQ(ClassifyText(Note), TTextKind::tkEncrypted);
        const TOpened R = Open(Note, Phrase);
        ASSERT_TRUE(R.Ok) << Cipher << ": " << R.Detail;
        EXPECT_EQ(R.Plain, Plain) << Cipher;
        // One more blank makes a different phrase, so phrases must not be trimmed before the key
        // is derived.
        const TOpened Wrong = Open(Note, Phrase + " ");
        EXPECT_EQ(Wrong.Status, TNoteStatus::nsWrongPhrase) << Cipher;
        EXPECT_TRUE(Wrong.Plain.empty());
    }
}

// Any single changed or deleted byte of a note, anywhere, must never open to other bytes. A
// scrambled note needs no key derivation, so every position and every value can be tried.
TEST(Tampering, NoSingleByteChangeOpensToOtherText) {
    const Bytes Plain = ToBytes("Hi, Ann!");
    for (const std::string& Cipher : Ciphers) {
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        ASSERT_TRUE(Open(Note).Ok);
        for (std::size_t Pos = 0; Pos < Note.size(); ++Pos) {
            // One deletion and 255 other values make 256 variants for each position.
            std::string Deleted = Note;
            Deleted.erase(Pos, 1);
            std::vector<std::string> Variants{Deleted};
            for (int Value = 0; Value < 256; ++Value) {
                // Compared as char because char may be signed. The byte already there is skipped,
                // as it would give the unchanged note.
                if (static_cast<char>(Value) == Note[Pos])
                    continue;
                std::string Changed = Note;
                Changed[Pos] = static_cast<char>(Value);
                Variants.push_back(std::move(Changed));
            }
            for (const std::string& Variant : Variants) {
                const TOpened R = Open(Variant);
                // Result and status must agree whatever the damage, so that a caller may rely on
                // either.
                ASSERT_EQ(R.Ok, R.Status == TNoteStatus::nsOk);
                // Harmless changes (letter case, blanks, banner decoration, the unused salt of
                // a scrambled note) may still open, to the same text.
                if (R.Status == TNoteStatus::nsOk) {
                    ASSERT_EQ(R.Plain, Plain) << Cipher << " at " << Pos;
                } else {
                    ASSERT_TRUE(R.Plain.empty());
                }
            }
        }
    }
}

TEST(Tampering, ChangedCaseAndSpacingOfHeaderStillOpens) {
    const Bytes Plain = ToBytes("text");
    for (const std::string& Cipher : Ciphers) {
        const std::string Note = SealNote(Plain, "", 0, Cipher);
        auto Lines = SplitLines(Note);
        const std::string Header = " " + AsciiUpperCase(Lines[1]) + " ";
        // Gives a header such as HAW / 2 / AES-256-GCM / NONE / 0 / 0 with blanks at both ends,
        // which reading has to bring back to its plain form.
        std::string Spaced;
        for (const char C : Header)
            Spaced += C == '/' ? std::string(" / ") : std::string(1, C);
        // Leaves out the empty entry after the last break; CrlfLines writes that break again.
        std::vector<std::string> Edited(Lines.begin(), Lines.end() - 1);
        Edited[1] = Spaced;
        const TOpened R = Open(CrlfLines(Edited));
        ASSERT_TRUE(R.Ok) << Cipher << ": " << R.Detail;
        EXPECT_EQ(R.Plain, Plain);
    }
}

} // namespace
} // namespace haw
