/*
 * Describes a text for display: its size, whether it holds a note, and how that note is sealed.
 * GatherProperties reads the text into plain values, and DescribeProperties words them without
 * going back to it. No phrase is asked for, so the decrypted size stays open here.
 */
#include "notes/properties.h"

#include "common/ascii.h"
#include "crypto/suites.h"
#include "notes/envelope.h"

namespace haw {

namespace {

std::string BytesText(std::int64_t Count) {
    return std::to_string(Count) + " bytes";
}

} // namespace

THawProperties GatherProperties(std::string_view Utf8Text) {
    THawProperties Result;
    // UTF-8 bytes of the whole text, not characters: "ë" as one code point counts as 2.
    Result.Size = static_cast<std::int64_t>(Utf8Text.size());
    Result.DecryptedSize = -1;

    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    // Status and Detail go no further: whatever the reason for a failed read, the text is
    // described as plain text.
    Result.IsNote = ReadNote(Utf8Text, Envelope, Status, Detail);
    if (!Result.IsNote)
        return Result;

    Result.CipherName = CipherDisplayName(Envelope.Cipher);
    Result.Scrambled = AsciiSameText(Envelope.Kdf, KdfNone);
    Result.Iterations = Envelope.Iterations;
    Result.KeyBits = Envelope.KeyBits;
    const std::string Prefix =
        "HAW/" + std::to_string(ShownFormatVersion) + ", " + Result.CipherName + ", ";
    if (Result.Scrambled) {
        Result.FormatInfo = Prefix + "scrambled";
        Result.KdfInfo = "none (no passphrase; anyone with the program can read it)";
    } else {
        Result.FormatInfo = Prefix + "authenticated";
        Result.KdfInfo = "PBKDF2-HMAC-SHA256, " + std::to_string(Envelope.Iterations) +
                         " iterations, " + std::to_string(Envelope.KeyBits) + "-bit key";
    }
    return Result;
}

THawPropertyTexts DescribeProperties(const THawProperties& Properties) {
    THawPropertyTexts Texts;
    Texts.Size = BytesText(Properties.Size);
    if (Properties.IsNote) {
        Texts.Encrypted = "Yes";
        // Zero is a real size: 0 gives "0 bytes", while the -1 set by GatherProperties gives
        // "unknown".
        Texts.Decrypted = Properties.DecryptedSize < 0 ? std::string("unknown (needs the phrase)")
                                                       : BytesText(Properties.DecryptedSize);
        Texts.Format = Properties.FormatInfo;
        Texts.Kdf = Properties.KdfInfo;
    } else {
        Texts.Encrypted = "No";
        Texts.Decrypted = "n/a";
        Texts.Format = "plain text";
        Texts.Kdf = "n/a";
    }
    return Texts;
}

THawPropertyTexts DescribeText(std::string_view Utf8Text) {
    return DescribeProperties(GatherProperties(Utf8Text));
}

} // namespace haw
