#include "crypto/crypto.h"
#include "crypto/suites.h"
#include "notes/envelope.h"
#include "notes/reseal.h"

#include <gtest/gtest.h>
#include <string>

namespace haw {
namespace {

const std::string Ciphers[] = {"aes-256-gcm", "aes-256-cbc-hmac", "chacha20-poly1305"};

Bytes Text(std::string_view S) {
    return {S.begin(), S.end()};
}

THawEnvelope Read(const std::string& Note) {
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    EXPECT_TRUE(ReadNote(Note, Envelope, Status, Detail)) << Detail;
    return Envelope;
}

// The first note opened with the phrase and sealed again with the key that opened it must open
// with the same phrase to the same text, keep its salt and parameters, and take a fresh nonce.
TEST(Reseal, KeptKeySealsANoteTheSamePhraseOpens) {
    const Bytes Plain = Text("Dear diary,\r\nthe screen locked.\r\n\xC3\xA9t\xC3\xA9");
    struct Row {
        const char* Name;
        std::string Phrase;
        TTextKind Kind;
    };
    const Row Rows[] = {
        {"phrase", "correct horse", TTextKind::tkEncrypted},
        {"scrambled", "", TTextKind::tkScrambled},
    };
    for (const std::string& Cipher : Ciphers) {
        if (!IsCipherAvailable(Cipher))
            continue;
        for (const Row& R : Rows) {
            SCOPED_TRACE(Cipher + " " + R.Name);
            const std::string First = SealNote(Plain, R.Phrase, MinIterations, Cipher);
            Bytes Opened;
            THawNoteKey Key;
            TNoteStatus Status = TNoteStatus::nsOk;
            std::string Detail;
            ASSERT_TRUE(OpenNoteKeepingKey(First, R.Phrase, Opened, Key, Status, Detail)) << Detail;
            EXPECT_EQ(Opened, Plain);
            ASSERT_FALSE(Key.Empty());

            const std::string Again = ResealNote(Plain, Key);
            EXPECT_EQ(ClassifyText(Again), R.Kind);
            Bytes Back;
            ASSERT_TRUE(OpenNote(Again, R.Phrase, Back, Status, Detail)) << Detail;
            EXPECT_EQ(Back, Plain);

            const THawEnvelope A = Read(First);
            const THawEnvelope B = Read(Again);
            EXPECT_EQ(B.Header, A.Header);
            EXPECT_EQ(B.Salt, A.Salt);
            EXPECT_NE(B.Nonce, A.Nonce);
            EXPECT_NE(Again, First);
            if (!R.Phrase.empty()) {
                EXPECT_FALSE(OpenNote(Again, "wrong horse", Back, Status, Detail));
            }
        }
    }
}

// Encrypt keeps the key it derived: what it seals and what the lock seals later both open with
// the phrase, under one salt.
TEST(Reseal, DerivedKeySealsLikeSealNote) {
    const Bytes Plain = Text("to be sealed twice");
    for (const std::string& Cipher : Ciphers) {
        if (!IsCipherAvailable(Cipher))
            continue;
        SCOPED_TRACE(Cipher);
        const THawNoteKey Key = DeriveNoteKey("phrase", MinIterations, Cipher);
        const std::string First = ResealNote(Plain, Key);
        const std::string Second = ResealNote(Plain, Key);
        for (const std::string* Note : {&First, &Second}) {
            Bytes Back;
            TNoteStatus Status = TNoteStatus::nsOk;
            std::string Detail;
            ASSERT_TRUE(OpenNote(*Note, "phrase", Back, Status, Detail)) << Detail;
            EXPECT_EQ(Back, Plain);
        }
        EXPECT_EQ(Read(First).Salt, Read(Second).Salt);
        EXPECT_NE(Read(First).Nonce, Read(Second).Nonce);
        EXPECT_EQ(Read(First).Header,
                  Read(SealNote(Plain, "phrase", MinIterations, Cipher)).Header);
    }
    EXPECT_THROW((void)DeriveNoteKey("phrase", MinIterations - 1, "aes-256-gcm"), EHawCrypto);
    EXPECT_THROW((void)DeriveNoteKey("phrase", MinIterations, "rot13"), EHawCrypto);
    EXPECT_THROW((void)ResealNote(Plain, THawNoteKey{}), EHawCrypto);
}

// A failed opening hands out no key, and a key kept from an earlier note is wiped by it.
TEST(Reseal, FailedOpeningKeepsNoKey) {
    const std::string Note = SealNote(Text("secret"), "right", MinIterations, "aes-256-gcm");
    THawNoteKey Key = DeriveNoteKey("earlier", MinIterations, "aes-256-gcm");
    Bytes Opened;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    EXPECT_FALSE(OpenNoteKeepingKey(Note, "wrong", Opened, Key, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsWrongPhrase);
    EXPECT_TRUE(Key.Empty());
    EXPECT_TRUE(Key.Salt.empty());
    EXPECT_FALSE(OpenNoteKeepingKey("not a note", "right", Opened, Key, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsNotArmoured);
}

// The key kept is the one that opened the note: a note sealed with a decomposed phrase opened
// with the composed one is sealed again under the decomposed form's key.
TEST(Reseal, KeepsTheKeyOfThePhraseFormThatOpened) {
    const std::string Decomposed = "cafe\xCC\x81";
    const std::string Composed = "caf\xC3\xA9";
    const Bytes Plain = Text("au lait");
    const std::string Note = SealNote(Plain, Decomposed, MinIterations, "aes-256-gcm");
    Bytes Opened;
    THawNoteKey Key;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    ASSERT_TRUE(OpenNoteKeepingKey(Note, Composed, Opened, Key, Status, Detail)) << Detail;
    const std::string Again = ResealNote(Plain, Key);
    Bytes Back;
    ASSERT_TRUE(OpenNote(Again, Decomposed, Back, Status, Detail)) << Detail;
    EXPECT_EQ(Back, Plain);
}

} // namespace
} // namespace haw
