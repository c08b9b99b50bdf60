/*
 * Gathers what can be told about a text without its phrase and words it in English.
 * GatherProperties runs the text through ReadNote, lets NoteProperties turn an accepted envelope
 * into a record and then adds the size, while DescribeProperties only words a finished record.
 * Both format strings come from FormatText, so the shown one and the note's own differ in nothing
 * but the version number.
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

std::string FormatText(std::int32_t Version, const THawProperties& Properties) {
    return "HAW/" + std::to_string(Version) + ", " + Properties.CipherName + ", " +
           (Properties.Scrambled ? "scrambled" : "authenticated");
}

} // namespace

THawProperties NoteProperties(const THawEnvelope& Envelope) {
    THawProperties Result;
    Result.IsNote = true;
    Result.CipherName = CipherDisplayName(Envelope.Cipher);
    Result.Scrambled = AsciiSameText(Envelope.Kdf, KdfNone);
    Result.Iterations = Envelope.Iterations;
    Result.KeyBits = Envelope.KeyBits;
    Result.Version = Envelope.Version;
    // FormatText reads CipherName and Scrambled from Result, so both have to be set before this
    // call. For a version 1 note the text begins "HAW/2" while Result.Version stays 1.
    Result.FormatInfo = FormatText(ShownFormatVersion, Result);
    if (Result.Scrambled)
        Result.KdfInfo = "none (no passphrase; anyone with the program can read it)";
    else
        Result.KdfInfo = "PBKDF2-HMAC-SHA256, " + std::to_string(Envelope.Iterations) +
                         " iterations, " + std::to_string(Envelope.KeyBits) + "-bit key";
    return Result;
}

std::string FormatInfoOfVersion(const THawProperties& Properties) {
    return Properties.IsNote ? FormatText(Properties.Version, Properties) : std::string();
}

THawProperties GatherProperties(std::string_view Utf8Text) {
    THawEnvelope Envelope;
    TNoteStatus Status = TNoteStatus::nsOk;
    std::string Detail;
    THawProperties Result;
    if (ReadNote(Utf8Text, Envelope, Status, Detail))
        Result = NoteProperties(Envelope);
    // Set after the assignment above, which replaces the whole record and would put Size back to
    // 0.
    Result.Size = static_cast<std::int64_t>(Utf8Text.size());
    Result.DecryptedSize = -1;
    return Result;
}

THawPropertyTexts DescribeProperties(const THawProperties& Properties) {
    THawPropertyTexts Texts;
    Texts.Size = BytesText(Properties.Size);
    if (Properties.IsNote) {
        Texts.Encrypted = "Yes";
        // A size of 0 is a known one and reads "0 bytes"; a negative one means unknown.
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
