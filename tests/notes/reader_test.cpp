/*
 * Tests the reading of a note from its parts up to the whole: writing and parsing the header line,
 * parsing the salt and nonce line, the message for a status, and then ReadNote, which fills an
 * envelope from a complete text. The tables pair an input with the exact detail text, since that
 * text tells which check refused it. Outputs start with stale values in the parser tests, so one
 * that is left unwritten is noticed. Where an input has several faults, the expected detail also
 * fixes the order of the checks.
 */
#include "notes/envelope.h"
#include "support/note_vector_file.h"
#include "support/seams.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace haw {
namespace {

using test::FromHex;

TEST(FormatHeader, BothVersions) {
    struct TRow {
        std::int32_t Version;
        std::string_view Cipher, Kdf;
        std::int32_t Iterations, KeyBits;
        std::string_view Expected;
    };
    // Names are lower-cased on the way out. Version 1 has no cipher field, so the cipher given is
    // dropped, while version 0 writes it as version 2 does. Numbers are not range-checked, down to
    // the smallest 32-bit value, spelled as -2147483647 - 1 because 2147483648 does not fit a
    // 32-bit int before the minus is applied.
    const TRow Rows[] = {
        {2, "AES-256-GCM", "PBKDF2-SHA256", 600000, 256,
         "HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256"},
        {2, "chacha20-poly1305", "None", 0, 0, "HAW/2/chacha20-poly1305/none/0/0"},
        {1, "not written", "pbkdf2-sha256", 100000, 256, "HAW/1/pbkdf2-sha256/100000/256"},
        {0, "x", "y", -5, -2147483647 - 1, "HAW/0/x/y/-5/-2147483648"},
    };
    for (const TRow& R : Rows)
        EXPECT_EQ(FormatHeader(R.Version, R.Cipher, R.Kdf, R.Iterations, R.KeyBits), R.Expected);
}

TEST(ParseHeader, FieldsAndDetails) {
    struct TRow {
        std::string_view Line;
        bool Ok;
        std::int32_t Version;
        std::string_view Cipher, Kdf;
        std::int32_t Iterations, KeyBits;
        std::string_view Detail;
    };
    // Blanks around fields are trimmed and empty fields dropped, so a doubled or trailing slash
    // does no harm. Numbers may be hexadecimal: 0x186A0 is 65536 + 32768 + 1536 + 160 = 100000,
    // and $100 is 256. Names keep their case here. Version 1 takes 5 fields and gets aes-256-gcm
    // filled in. Version 3 needs at least 6 and may have more; past its cipher nothing is read, so
    // x, y and z pass although they are not numbers.
    const TRow Rows[] = {
        {"HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256", true, 2, "aes-256-gcm", "pbkdf2-sha256",
         600000, 256, ""},
        {"haw / 2 / AES-256-GCM // None / 0 / 0 /", true, 2, "AES-256-GCM", "None", 0, 0, ""},
        {"HAW/1/pbkdf2-sha256/0x186A0/$100", true, 1, "aes-256-gcm", "pbkdf2-sha256", 100000, 256,
         ""},
        {"HAW/3/aes-256-gcm/x/y/z/more", true, 3, "aes-256-gcm", "", 0, 0, ""},
        {"HAW/-1/c/k/1/2", true, -1, "c", "k", 1, 2, ""},
        {"", false, 0, "", "", 0, 0, "expected at least 5 fields, found 0"},
        {"HAW/2/aes-256-gcm/none", false, 0, "", "", 0, 0, "expected at least 5 fields, found 4"},
        {"HAX/2/aes-256-gcm/none/0/0", false, 0, "", "", 0, 0, "not an HAW header"},
        {"HAW/2.0/aes-256-gcm/none/0/0", false, 0, "", "", 0, 0, "version is not a number"},
        {"HAW/1/aes-256-gcm/none/0/0", false, 1, "", "", 0, 0,
         "version 1 header has 6 fields, expected 5"},
        {"HAW/3/aes-256-gcm/pbkdf2-sha256/600000", false, 3, "", "", 0, 0,
         "version 3 header has 5 fields, expected 6"},
        {"HAW/0/a/b/c/d/e", false, 0, "", "", 0, 0, "version 0 header has 7 fields, expected 6"},
        {"HAW/2/aes-256-gcm/none/1e5/0", false, 2, "aes-256-gcm", "none", 0, 0,
         "iteration count is not a number"},
        {"HAW/2/aes-256-gcm/none/0/0x", false, 2, "aes-256-gcm", "none", 0, 0,
         "key length is not a number"},
    };
    for (const TRow& R : Rows) {
        std::int32_t Version = 99, Iterations = 99, KeyBits = 99;
        std::string Cipher = "stale", Kdf = "stale", Detail = "stale";
        EXPECT_EQ(ParseHeader(R.Line, Version, Cipher, Kdf, Iterations, KeyBits, Detail), R.Ok)
            << R.Line;
        EXPECT_EQ(Detail, R.Detail) << R.Line;
        // Compared for refusals too: the version is 0 if the refusal comes before it is parsed,
        // and keeps the parsed value if a later check fails.
        EXPECT_EQ(Version, R.Version) << R.Line;
        // After a refusal the other outputs are not compared, so the names and numbers in those
        // rows promise nothing to a caller.
        if (R.Ok) {
            EXPECT_EQ(Cipher, R.Cipher) << R.Line;
            EXPECT_EQ(Kdf, R.Kdf) << R.Line;
            EXPECT_EQ(Iterations, R.Iterations) << R.Line;
            EXPECT_EQ(KeyBits, R.KeyBits) << R.Line;
        }
    }
}

TEST(ParseKeyLine, PairsAndDetails) {
    struct TRow {
        std::string_view Line;
        bool Ok;
        std::string_view SaltHex, NonceHex, Detail;
    };
    // Pairs are split at blanks or tabs and may come in either order and letter case, but no blank
    // may stand beside the equals sign. An empty value counts as present and gives zero bytes,
    // while an absent name is an error. An unknown name is reported in lower case and ahead of a
    // missing salt. The hyphen in QU-D is outside the standard base64 alphabet, and a lone R holds
    // 6 bits, too few for a byte.
    const TRow Rows[] = {
        {"salt=QUJD nonce=REVG", true, "414243", "444546", ""},
        {"NONCE=REVG\t\tSalt=QUJD", true, "414243", "444546", ""},
        {"salt=QQ salt=QUJD nonce=", true, "414243", "", ""}, // repeated name replaces
        {"salt= nonce=REVG", true, "", "444546", ""},
        {"", false, "", "", "salt is missing"},
        {"nonce=REVG", false, "", "", "salt is missing"},
        {"salt=QUJD", false, "", "", "nonce is missing"},
        {"salt = QUJD nonce=REVG", false, "", "", "key line is not name=value pairs"},
        {"=QUJD nonce=REVG", false, "", "", "key line is not name=value pairs"},
        {"salt=QUJD nonce=REVG iv=AAAA", false, "", "", "unknown key iv"},
        {"Pepper=AAAA", false, "", "", "unknown key pepper"},
        {"salt=QU-D nonce=REVG", false, "", "", "salt is not valid base64"},
        {"salt=QUJD nonce=R", false, "", "", "nonce is not valid base64"},
    };
    for (const TRow& R : Rows) {
        Bytes Salt = ToBytes("stale"), Nonce = ToBytes("stale");
        std::string Detail = "stale";
        EXPECT_EQ(ParseKeyLine(R.Line, Salt, Nonce, Detail), R.Ok) << R.Line;
        EXPECT_EQ(Detail, R.Detail) << R.Line;
        if (R.Ok) {
            EXPECT_EQ(Salt, FromHex(R.SaltHex)) << R.Line;
            EXPECT_EQ(Nonce, FromHex(R.NonceHex)) << R.Line;
        }
    }
}

// The refusals' words are the ones the offline page shows: both are checked against the vectors'
// status-messages.txt.
TEST(NoteStatusMessage, EveryStatus) {
    const std::map<TNoteStatus, std::string> Shared = test::LoadStatusMessages();
    // Without this count, a vector file with fewer messages would pass by checking less.
    ASSERT_EQ(Shared.size(), 6u);
    // 0 has no message, and 7 and 255 get the general sentence, so these values outside the shared
    // list are covered as well.
    std::vector<std::pair<int, std::string>> Rows = {
        {0, ""},
        {7, "The note could not be read."},
        {255, "The note could not be read."},
    };
    for (const auto& [Status, Message] : Shared)
        Rows.emplace_back(static_cast<int>(Status), Message);
    for (const auto& [Value, Message] : Rows)
        EXPECT_EQ(NoteStatusMessage(static_cast<TNoteStatus>(Value)), Message) << Value;
}

// Joins the parts as they are and checks nothing, so a test can pass a malformed header, key line
// or body between good banners.
std::string MakeNote(const std::string& Header, const std::string& KeyLine,
                     const std::string& Body) {
    return StartBanner() + "\r\n" + Header + "\r\n" + KeyLine + "\r\n" + Body + "\r\n" +
           EndBanner() + "\r\n";
}

TEST(ReadNote, FillsEnvelopeWithCanonicalHeader) {
    const Bytes Salt = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes Nonce = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const Bytes Sealed = test::Pattern(70, 0);
    // The header mixes letter case, blanks, an empty field, a leading zero and hexadecimal:
    // 0x927C0 is 589824 + 8192 + 1792 + 192 = 600000. ReadNote must rebuild it in one plain form
    // and not keep it as typed. The 70 sealed bytes make 96 base64 characters, more than one line
    // of 64, so the body has to be joined. Less a 32-byte tag they leave 38, which is no whole
    // number of 16-byte blocks, and reading accepts that.
    const std::string Text =
        MakeNote(" haw / 02 / AES-256-CBC-HMAC // PBKDF2-Sha256 / 0x927C0 / 512 ",
                 "nonce=" + Base64Encode(Nonce, 0) + "\tsalt=" + Base64Encode(Salt, 0),
                 Base64Encode(Sealed, 64));
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsDamaged;
    std::string Detail = "stale";
    ASSERT_TRUE(ReadNote(Text, Envelope, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsOk);
    EXPECT_EQ(Detail, "");
    EXPECT_EQ(Envelope.Header, "HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512");
    EXPECT_EQ(Envelope.Cipher, "aes-256-cbc-hmac");
    EXPECT_EQ(Envelope.Kdf, "pbkdf2-sha256");
    EXPECT_EQ(Envelope.Iterations, 600000);
    EXPECT_EQ(Envelope.KeyBits, 512);
    EXPECT_EQ(Envelope.Salt, Salt);
    EXPECT_EQ(Envelope.Nonce, Nonce);
    EXPECT_EQ(Envelope.Sealed, Sealed);
}

TEST(ReadNote, VersionOneEnvelope) {
    // The 16-byte body is as long as a GCM tag alone, with no ciphertext. That is enough here,
    // since ReadNote takes no phrase and leaves the check of the tag to opening. The rebuilt
    // header keeps the five fields of version 1, while Cipher is filled in from the version.
    const std::string Text =
        MakeNote("HAW/1/NONE/0/0",
                 "salt=" + Base64Encode(Bytes(16), 0) + " nonce=" + Base64Encode(Bytes(12), 0),
                 Base64Encode(Bytes(16), 64));
    THawEnvelope Envelope;
    TNoteStatus Status;
    std::string Detail;
    ASSERT_TRUE(ReadNote(Text, Envelope, Status, Detail)) << Detail;
    EXPECT_EQ(Envelope.Header, "HAW/1/none/0/0");
    EXPECT_EQ(Envelope.Cipher, "aes-256-gcm");
    EXPECT_EQ(Envelope.Kdf, "none");
}

TEST(ReadNote, FailureLeavesHeaderFieldsCleared) {
    THawEnvelope Envelope;
    // Filled as if an earlier note had been read. The header and key line below are good and just
    // the body fails, so fields that parsed well must still be cleared; otherwise a caller could
    // take them for those of an accepted note.
    Envelope.Header = "HAW/2/aes-256-gcm/none/0/0";
    Envelope.Cipher = "aes-256-gcm";
    Envelope.Kdf = "none";
    Envelope.Iterations = 5;
    Envelope.KeyBits = 6;
    const std::string Text =
        MakeNote("HAW/2/aes-256-gcm/none/0/0",
                 "salt=" + Base64Encode(Bytes(16), 0) + " nonce=" + Base64Encode(Bytes(12), 0),
                 "not*base64");
    TNoteStatus Status;
    std::string Detail;
    ASSERT_FALSE(ReadNote(Text, Envelope, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsDamaged);
    EXPECT_EQ(Detail, "body is not valid base64");
    EXPECT_EQ(Envelope.Header, "");
    EXPECT_EQ(Envelope.Cipher, "");
    EXPECT_EQ(Envelope.Kdf, "");
    EXPECT_EQ(Envelope.Iterations, 0);
    EXPECT_EQ(Envelope.KeyBits, 0);
}

TEST(ReadNote, ProviderIsCheckedBeforeKeyDerivationAndKeyLine) {
    test::TMissingProvider NoChaCha("CHACHA20_POLY1305");
    // Everything after the cipher is wrong as well: 5 iterations, 7 key bits, a key line without
    // pairs and a body that is not base64. The detail therefore shows that the provider is checked
    // first. The AES note with the same faults gets one step further and stops at the iteration
    // count, ahead of its key line and body.
    const std::string Text = MakeNote("HAW/2/chacha20-poly1305/pbkdf2-sha256/5/7", "junk", "!");
    THawEnvelope Envelope;
    TNoteStatus Status;
    std::string Detail;
    EXPECT_FALSE(ReadNote(Text, Envelope, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsNoProvider);
    EXPECT_EQ(Detail, "this machine has no provider for chacha20-poly1305");
    // The AES ciphers stay usable on such a machine.
    EXPECT_FALSE(ReadNote(MakeNote("HAW/2/aes-256-gcm/pbkdf2-sha256/5/7", "junk", "!"), Envelope,
                          Status, Detail));
    EXPECT_EQ(Detail, "iteration count 5 is out of range");
}

} // namespace
} // namespace haw
