/*
 * Checks the texts shown for a piece of text's properties and the facts behind them, for plain
 * text and for notes. Most inputs are armoured notes put together by hand, so a single part can be
 * damaged while the rest stays valid. Each table row goes through DescribeText for the displayed
 * strings and through GatherProperties for the raw record. The later tests fill in a record
 * directly, take a cipher away for a while, compare header versions and read notes made by
 * SealNote.
 */
#include "crypto/crypto.h"
#include "notes/envelope.h"
#include "notes/properties.h"
#include "support/seams.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace haw {
namespace {

// Both banners come to 70 characters: 22 stars, 23 for the middle and 25 stars. The extra blanks
// around END make up for the shorter word.
const std::string Start = std::string(22, '*') + " START  HUSH-AND-WRITE " + std::string(25, '*');
const std::string End = std::string(22, '*') + "  END   HUSH-AND-WRITE " + std::string(25, '*');
const std::string Salt = "AAECAwQFBgcICQoLDA0ODw=="; // 16 bytes
// 16 base64 characters give 12 bytes, the nonce length the GCM and ChaCha20 rows use. The CBC rows
// need the 16-byte one below, and WrongNonceLength relies on that difference.
const std::string Nonce12 = "AAECAwQFBgcICQoL";
const std::string Nonce16 = "AAECAwQFBgcICQoLDA0ODw==";
const std::string Body48 = std::string(64, 'Q'); // 48 bytes, enough for either tag

// A note written by hand, so the reader sees exactly these lines.
std::string Note(const std::string& Header, const std::string& Nonce = Nonce12,
                 const std::string& Body = Body48, const char* Break = "\r\n") {
    // Nothing is checked here, so a bad header, nonce or body goes into the text as given. Salt
    // and nonce share one line, and Break ends every line, the last banner included.
    return Start + Break + Header + Break + "salt=" + Salt + " nonce=" + Nonce + Break + Body +
           Break + End + Break;
}

constexpr const char* Phrase600k = "PBKDF2-HMAC-SHA256, 600000 iterations, 256-bit key";
constexpr const char* NoPhraseKdf = "none (no passphrase; anyone with the program can read it)";
// Expected for scrambled notes too, although those have no passphrase: the size stays unknown
// until the note is opened.
constexpr const char* NeedsPhrase = "unknown (needs the phrase)";

struct TCase {
    const char* Name;
    std::string Text;
    THawPropertyTexts Expected; // Size is filled from the text's length when left empty
};

THawPropertyTexts Plain(const std::string& Size = {}) {
    return {Size, "n/a", "No", "plain text", "n/a"};
}
// Size stays empty because the note's length depends on its header and nonce; the test works it
// out from the text.
THawPropertyTexts Sealed(const std::string& Format, const std::string& Kdf) {
    return {{}, NeedsPhrase, "Yes", Format, Kdf};
}

std::vector<TCase> Cases() {
    // Sizes count bytes, not characters: é takes 2, the euro sign 3 and the line break 2, hence 7.
    // A note with any damaged part is expected to read wholly as plain text, with no partial
    // description. In DamagedBodyShorterThanTag, 40 base64 characters are valid but give just 30
    // bytes, less than the 32 of an HMAC-SHA256 tag.
    return {
        {"EmptyText", "", Plain("0 bytes")},
        {"OneLetter", "a", Plain("1 bytes")},
        {"CountsUtf8Bytes", "\xC3\xA9\xE2\x82\xAC\r\n", Plain("7 bytes")},
        {"PlainParagraph", "Dear Ann,\r\nsee you at noon.", Plain("27 bytes")},
        {"Gcm", Note("HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256"),
         Sealed("HAW/2, AES-256-GCM (recommended), authenticated", Phrase600k)},
        {"CbcHmac", Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512", Nonce16),
         Sealed("HAW/2, AES-256-CBC + HMAC-SHA256, authenticated",
                "PBKDF2-HMAC-SHA256, 600000 iterations, 512-bit key")},
        {"ChaCha", Note("HAW/2/chacha20-poly1305/pbkdf2-sha256/600000/256"),
         Sealed("HAW/2, ChaCha20-Poly1305, authenticated", Phrase600k)},
        {"OtherCountNoGrouping", Note("HAW/2/aes-256-gcm/pbkdf2-sha256/1234567/256"),
         Sealed("HAW/2, AES-256-GCM (recommended), authenticated",
                "PBKDF2-HMAC-SHA256, 1234567 iterations, 256-bit key")},
        {"Scrambled", Note("HAW/2/aes-256-gcm/none/0/0"),
         Sealed("HAW/2, AES-256-GCM (recommended), scrambled", NoPhraseKdf)},
        {"ScrambledUpperCase", Note("haw/2/CHACHA20-POLY1305/NONE/0/0"),
         Sealed("HAW/2, ChaCha20-Poly1305, scrambled", NoPhraseKdf)},
        {"Version1ShowsTwo", Note("HAW/1/pbkdf2-sha256/600000/256"),
         Sealed("HAW/2, AES-256-GCM (recommended), authenticated", Phrase600k)},
        {"LineFeedsAndBlankLines",
         "\n  \n" + Note("HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256", Nonce12, Body48, "\n") +
             "\n\n",
         Sealed("HAW/2, AES-256-GCM (recommended), authenticated", Phrase600k)},
        {"DamagedBodyNotBase64",
         Note("HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256", Nonce12, "Q!Q!"), Plain()},
        {"DamagedBodyShorterThanTag",
         Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512", Nonce16, Body48.substr(0, 40)),
         Plain()},
        {"WrongNonceLength", Note("HAW/2/aes-256-cbc-hmac/pbkdf2-sha256/600000/512", Nonce12),
         Plain()},
        {"NewerVersion", Note("HAW/3/aes-256-gcm/pbkdf2-sha256/600000/256"), Plain()},
        {"UnknownCipher", Note("HAW/2/serpent-256-gcm/pbkdf2-sha256/600000/256"), Plain()},
        {"NoEndBanner",
         Start + "\r\nHAW/2/aes-256-gcm/none/0/0\r\nsalt=" + Salt + " nonce=" + Nonce12 + "\r\n" +
             Body48 + "\r\n",
         Plain()},
    };
}

class DescribeTextCase : public ::testing::TestWithParam<TCase> {};

TEST_P(DescribeTextCase, FieldTexts) {
    const TCase& Case = GetParam();
    THawPropertyTexts Expected = Case.Expected;
    // Rows that spell out a size keep it, so the literal wording "0 bytes" or "1 bytes" is tested
    // as well.
    if (Expected.Size.empty())
        Expected.Size = std::to_string(Case.Text.size()) + " bytes";
    const THawPropertyTexts Actual = DescribeText(Case.Text);
    EXPECT_EQ(Actual.Size, Expected.Size);
    EXPECT_EQ(Actual.Decrypted, Expected.Decrypted);
    EXPECT_EQ(Actual.Encrypted, Expected.Encrypted);
    EXPECT_EQ(Actual.Format, Expected.Format);
    EXPECT_EQ(Actual.Kdf, Expected.Kdf);

    const THawProperties Facts = GatherProperties(Case.Text);
    EXPECT_EQ(Facts.Size, static_cast<std::int64_t>(Case.Text.size()));
    // -1 means not known. It holds for plain text as well, so the choice between "n/a" and the
    // phrase hint has to come from IsNote.
    EXPECT_EQ(Facts.DecryptedSize, -1);
    EXPECT_EQ(Facts.IsNote, Expected.Encrypted == "Yes");
    if (!Facts.IsNote) {
        EXPECT_TRUE(Facts.FormatInfo.empty());
        EXPECT_TRUE(Facts.KdfInfo.empty());
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, DescribeTextCase, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DescribeProperties, KnownDecryptedSizeIsShownForNotesOnly) {
    THawProperties Facts;
    Facts.Size = 300;
    Facts.DecryptedSize = 12;
    Facts.IsNote = true;
    Facts.FormatInfo = "format line";
    Facts.KdfInfo = "kdf line";
    THawPropertyTexts Texts = DescribeProperties(Facts);
    EXPECT_EQ(Texts.Size, "300 bytes");
    EXPECT_EQ(Texts.Decrypted, "12 bytes");
    EXPECT_EQ(Texts.Format, "format line");
    EXPECT_EQ(Texts.Kdf, "kdf line");

    // Zero is a known size, that of an empty text, and must not be taken for the unknown value -1.
    Facts.DecryptedSize = 0;
    EXPECT_EQ(DescribeProperties(Facts).Decrypted, "0 bytes");

    // The format, key and size facts are still filled in, which shows that IsNote alone decides
    // whether they appear.
    Facts.IsNote = false;
    Texts = DescribeProperties(Facts);
    EXPECT_EQ(Texts.Decrypted, "n/a");
    EXPECT_EQ(Texts.Format, "plain text");
    EXPECT_EQ(Texts.Kdf, "n/a");
}

// A note whose cipher this machine lacks reads as plain text, though it looks like a note.
TEST(DescribeText, NoteWithoutProviderIsPlainText) {
    const std::string ChaCha = Note("HAW/2/chacha20-poly1305/pbkdf2-sha256/600000/256");
    THawPropertyTexts Texts;
    TTextKind Kind{};
    {
        // The provider is hidden until this object is destroyed, so both calls must happen inside
        // the block and their results are kept for the checks after it.
        const test::TMissingProvider NoChaCha("CHACHA20_POLY1305");
        Texts = DescribeText(ChaCha);
        Kind = ClassifyText(ChaCha);
    }
    EXPECT_EQ(Kind, TTextKind::tkEncrypted);
    EXPECT_EQ(Texts.Encrypted, "No");
    EXPECT_EQ(Texts.Format, "plain text");
    EXPECT_EQ(Texts.Kdf, "n/a");
    // With the provider back, the same text reads as a note again: the earlier answer came from
    // the missing cipher, not from a malformed note.
    EXPECT_EQ(DescribeText(ChaCha).Encrypted, "Yes");
}

// The dialog shows version 2 for every note; the record keeps the header's own version, and the
// format line with it is what haw inspect shows.
TEST(GatherProperties, KeepsTheHeadersVersion) {
    // The version is read as a number: " 01 " with blanks and a leading zero gives 1, and "$2"
    // gives 2. Version 1 headers name no cipher and are described as AES-256-GCM.
    const struct {
        std::string Header;
        std::int32_t Version;
        std::string WithVersion;
    } Rows[] = {
        {"HAW/1/pbkdf2-sha256/600000/256", 1, "HAW/1, AES-256-GCM (recommended), authenticated"},
        {"haw/ 01 /NONE/0/0", 1, "HAW/1, AES-256-GCM (recommended), scrambled"},
        {"HAW/2/aes-256-gcm/none/0/0", 2, "HAW/2, AES-256-GCM (recommended), scrambled"},
        {"HAW/$2/chacha20-poly1305/pbkdf2-sha256/600000/256", 2,
         "HAW/2, ChaCha20-Poly1305, authenticated"},
    };
    for (const auto& R : Rows) {
        const THawProperties Facts = GatherProperties(Note(R.Header));
        // Stops at the first row not read as a note, since the checks below would mean nothing for
        // it.
        ASSERT_TRUE(Facts.IsNote) << R.Header;
        EXPECT_EQ(Facts.Version, R.Version) << R.Header;
        EXPECT_EQ(FormatInfoOfVersion(Facts), R.WithVersion) << R.Header;
        EXPECT_TRUE(Facts.FormatInfo.starts_with("HAW/2, ")) << R.Header;
    }
    // Plain text has no version to show, so the format line is empty.
    EXPECT_EQ(FormatInfoOfVersion(GatherProperties("plain")), "");
}

// Notes as the program writes them.
TEST(DescribeText, SealedNotes) {
    const Bytes Plain = ToBytes("meet at noon");
    const std::string WithPhrase = SealNote(Plain, "pass phrase", 600000, "AES-256-GCM");
    THawPropertyTexts Texts = DescribeText(WithPhrase);
    // The size is that of the whole armoured text, not of the 12 bytes sealed in it.
    EXPECT_EQ(Texts.Size, std::to_string(WithPhrase.size()) + " bytes");
    EXPECT_EQ(Texts.Encrypted, "Yes");
    EXPECT_EQ(Texts.Decrypted, NeedsPhrase);
    EXPECT_EQ(Texts.Format, "HAW/2, AES-256-GCM (recommended), authenticated");
    EXPECT_EQ(Texts.Kdf, Phrase600k);

    // An empty phrase makes a scrambled note. The 600000 iterations passed here don't show up in
    // the key text below.
    const std::string Scrambled = SealNote(Plain, "", 600000, "aes-256-cbc-hmac");
    Texts = DescribeText(Scrambled);
    EXPECT_EQ(Texts.Decrypted, NeedsPhrase);
    EXPECT_EQ(Texts.Format, "HAW/2, AES-256-CBC + HMAC-SHA256, scrambled");
    EXPECT_EQ(Texts.Kdf, NoPhraseKdf);
}

} // namespace
} // namespace haw
