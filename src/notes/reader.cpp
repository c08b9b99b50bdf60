/*
 * Reads a whole note held in memory and writes and parses its header line. ReadNote and
 * ReadNoteInPlace share ReadNoteInto, which finds the banners, judges the header, then the key
 * line, then decodes the body, and stops at the first fault. Status is set ahead of the checks to
 * what a plain failure from there on means: nsNotArmoured until the START banner is found, then
 * nsBadHeader, then nsDamaged once a body that is not blank has been through the decoder. A check
 * writes Status itself only when its fault has another meaning, so moving a step changes the
 * verdicts. The functions in the reading namespace judge single lines or fields and rely on the
 * caller having set Status.
 */
#include "notes/reader.h"

#include "common/ascii.h"
#include "common/lines.h"
#include "common/note_policy.h"
#include "crypto/suites.h"
#include "notes/reader_checks.h"

#include <algorithm>
#include <array>

namespace haw {

namespace {

constexpr std::string_view Magic = "HAW";
constexpr std::string_view Version1Cipher = "aes-256-gcm"; // version 1 had no cipher field

std::string Str(std::int32_t Value) {
    return std::to_string(Value);
}

std::string Str(std::size_t Value) {
    return std::to_string(Value);
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 sequences, would be
// negative there and count as blank.
bool IsVisible(char C) noexcept {
    return static_cast<unsigned char>(C) > 0x20;
}

} // namespace

// Builds the header in one fixed spelling: lower-case names, no blanks, single slashes. Version 2
// with AES-256-GCM, a derivation "x", 1000 and 256 gives "HAW/2/aes-256-gcm/x/1000/256"; version 1
// leaves the cipher out and gives "HAW/1/x/1000/256".
std::string FormatHeader(std::int32_t Version, std::string_view Cipher, std::string_view Kdf,
                         std::int32_t Iterations, std::int32_t KeyBits) {
    std::string Line(Magic);
    Line += '/' + Str(Version);
    if (Version != 1)
        Line += '/' + AsciiLowerCase(Cipher);
    Line += '/' + AsciiLowerCase(Kdf);
    Line += '/' + Str(Iterations);
    Line += '/' + Str(KeyBits);
    return Line;
}

namespace {

using TFirstFields = std::array<std::string_view, reading::HeaderFieldsRead>;

// The number of fields; empty pieces (doubled or trailing slashes) are not fields. Only the first
// ones are kept, in Fields, so a header of millions of fields costs no memory.
std::size_t HeaderFields(std::string_view Line, TFirstFields& Fields) {
    // "HAW//2/ /a/" counts 3 fields: HAW, 2 and a. The doubled slash, the blank piece and the end
    // after the last slash each trim to nothing. After a trailing slash Start equals the line's
    // size, which substr still accepts.
    std::size_t Count = 0;
    for (std::size_t Start = 0;;) {
        const std::size_t Slash = Line.find('/', Start);
        const std::string_view Piece =
            Trim(Line.substr(Start, Slash == std::string_view::npos ? Slash : Slash - Start));
        if (!Piece.empty()) {
            // Counting goes on past the array, so that a message can name the true number of
            // fields. The kept pieces are views into Line and last no longer than it does.
            if (Count < Fields.size())
                Fields[Count] = Piece;
            ++Count;
        }
        if (Slash == std::string_view::npos)
            return Count;
        Start = Slash + 1;
    }
}

// Names are copied to KeepName bytes at most.
bool ParseHeaderFields(std::span<const std::string_view> Fields, std::size_t Count,
                       std::size_t KeepName, std::int32_t& Version, std::string& Cipher,
                       std::string& Kdf, std::int32_t& Iterations, std::int32_t& KeyBits,
                       std::string& Detail) {
    Version = 0;
    Iterations = 0;
    KeyBits = 0;
    Cipher.clear();
    Kdf.clear();
    Detail.clear();

    // This also guards the reads of Fields[0] and Fields[1] below.
    if (Count < 5) {
        Detail = "expected at least 5 fields, found " + Str(Count);
        return false;
    }
    if (!AsciiSameText(Fields[0], Magic)) {
        Detail = "not an HAW header";
        return false;
    }
    if (!TryParseInt32(Fields[1], Version)) {
        Detail = "version is not a number";
        return false;
    }

    // The key derivation's name is followed by the iteration count and the key length, so one
    // index places all three: fields 2, 3 and 4 in version 1, and 3, 4 and 5 where a cipher field
    // comes first.
    std::size_t KdfField = 0;
    if (Version == 1) {
        if (Count != 5) {
            Detail = "version 1 header has " + Str(Count) + " fields, expected 5";
            return false;
        }
        Cipher = Version1Cipher;
        KdfField = 2;
    } else if (Version >= 3 && Count >= 6) {
        // Enough for the reader to name the version; the rest may mean anything.
        Cipher = Fields[2].substr(0, KeepName);
        // True here does not mean a complete header: Kdf is empty and both numbers are 0. A caller
        // has to look at Version before using them.
        return true;
    } else {
        // Besides version 2, this takes versions of 0 and below, and a version of 3 or more with
        // only five fields. That last one is reported as a wrong field count, not as a newer
        // version.
        if (Count != 6) {
            Detail =
                "version " + Str(Version) + " header has " + Str(Count) + " fields, expected 6";
            return false;
        }
        Cipher = Fields[2].substr(0, KeepName);
        KdfField = 3;
    }

    Kdf = Fields[KdfField].substr(0, KeepName);
    if (!TryParseInt32(Fields[KdfField + 1], Iterations)) {
        Detail = "iteration count is not a number";
        return false;
    }
    if (!TryParseInt32(Fields[KdfField + 2], KeyBits)) {
        Detail = "key length is not a number";
        return false;
    }
    return true;
}

} // namespace

bool ParseHeader(std::string_view Line, std::int32_t& Version, std::string& Cipher,
                 std::string& Kdf, std::int32_t& Iterations, std::int32_t& KeyBits,
                 std::string& Detail) {
    TFirstFields Fields;
    const std::size_t Count = HeaderFields(Line, Fields);
    // The span covers only the fields that were kept, while Count is the full number found. With
    // npos as the limit, names come back whole, unlike in CheckHeaderFields.
    return ParseHeaderFields({Fields.data(), std::min(Count, Fields.size())}, Count,
                             std::string_view::npos, Version, Cipher, Kdf, Iterations, KeyBits,
                             Detail);
}

// Takes name=value pairs in either order, parted by spaces or tabs, with names in any letter case.
// Sizes are not judged here; CheckKeyLine does that. On false, Salt or Nonce may already have been
// filled, so they mean something only after true.
bool ParseKeyLine(std::string_view Line, Bytes& Salt, Bytes& Nonce, std::string& Detail) {
    Salt.clear();
    Nonce.clear();
    Detail.clear();
    bool HaveSalt = false;
    bool HaveNonce = false;

    for (std::size_t Start = 0;;) {
        const std::size_t Sep = Line.find_first_of(" \t", Start);
        const std::string_view Piece =
            Line.substr(Start, Sep == std::string_view::npos ? Sep : Sep - Start);
        // Two separators in a row leave an empty piece between them, which is passed over.
        if (!IsBlank(Piece)) {
            // Only the first equals sign parts name from value, so Base64 padding stays in the
            // value: "salt=AAA=" gives "AAA=".
            const std::size_t Eq = Piece.find('=');
            if (Eq == std::string_view::npos || Eq == 0) {
                Detail = reading::KeyNotPairs;
                return false;
            }
            const std::string_view Name = Trim(Piece.substr(0, Eq));
            const std::string_view Value = Trim(Piece.substr(Eq + 1));
            if (AsciiSameText(Name, "salt")) {
                if (!Base64Decode(Value, Salt)) {
                    Detail = reading::SaltNotBase64;
                    return false;
                }
                HaveSalt = true;
            } else if (AsciiSameText(Name, "nonce")) {
                if (!Base64Decode(Value, Nonce)) {
                    Detail = reading::NonceNotBase64;
                    return false;
                }
                HaveNonce = true;
            } else {
                // The name comes from the text and may be of any length, so it is cut before it is
                // lower-cased and copied; QuotedName then shortens it for display.
                Detail =
                    std::string(reading::UnknownKey) +
                    reading::QuotedName(AsciiLowerCase(Name.substr(0, reading::KeptNameBytes)));
                return false;
            }
        }
        if (Sep == std::string_view::npos)
            break;
        Start = Sep + 1;
    }

    // With both missing, the salt is the one named.
    if (!HaveSalt) {
        Detail = reading::SaltMissing;
        return false;
    }
    if (!HaveNonce) {
        Detail = reading::NonceMissing;
        return false;
    }
    return true;
}

namespace reading {

std::string QuotedName(std::string_view Name) {
    if (Name.size() <= QuotedNameBytes)
        return std::string(Name);
    // A UTF-8 sequence is at most four bytes: its lead byte is at most three before the cut.
    std::size_t Cut = QuotedNameBytes;
    // Steps back while the cut would fall inside a character. With a limit of 10 and a three-byte
    // character in bytes 8 to 10, Cut goes from 10 to 9 to 8 and the whole character is dropped.
    // Where the bytes are not valid UTF-8, the first condition stops it at 7, three below the
    // limit. Name[Cut] exists because Name is longer than the limit.
    while (Cut + 3 > QuotedNameBytes && (static_cast<unsigned char>(Name[Cut]) & 0xC0) == 0x80)
        --Cut;
    // The ellipsis comes on top of the limit, so the result can be three bytes longer than
    // QuotedNameBytes.
    return std::string(Name.substr(0, Cut)) + "\xE2\x80\xA6"; // U+2026, the ellipsis
}

// The header line, judged in the reader's order: its syntax, then whether this program knows
// and can run what it names, then the key derivation's parameters.
bool CheckHeader(std::string_view Line, THeaderValues& H, TNoteStatus& Status,
                 std::string& Detail) {
    TFirstFields Fields;
    const std::size_t Count = HeaderFields(Trim(Line), Fields);
    return CheckHeaderFields({Fields.data(), std::min(Count, Fields.size())}, Count, H, Status,
                             Detail);
}

// Tells whether field Index holds a name that CheckHeaderFields may quote in Detail. Field 2 is
// the key derivation in version 1 but the cipher in version 2, where the derivation moves to field
// 3.
bool IsQuotedHeaderField(std::string_view First, std::string_view Second, std::size_t Index) {
    std::int32_t Version = 0;
    if (!AsciiSameText(First, Magic) || !TryParseInt32(Second, Version))
        return false;
    // Other versions are refused by number before any name is looked at.
    if (Index == 2)
        return Version == 1 || Version == 2;
    return Index == 3 && Version == 2;
}

// Status is written only for a version or name this program does not know and for a cipher the
// machine cannot run. Faults of syntax, iteration count or key length leave it as the caller set
// it, so it must hold the status for a bad header beforehand.
bool CheckHeaderFields(std::span<const std::string_view> Fields, std::size_t Count,
                       THeaderValues& H, TNoteStatus& Status, std::string& Detail) {
    if (!ParseHeaderFields(Fields, Count, KeptNameBytes, H.Version, H.Cipher, H.Kdf, H.Iterations,
                           H.KeyBits, Detail))
        return false;
    // Has to come before the checks of names and numbers: for a version of 3 or more the parser
    // may have left Kdf empty and the numbers 0, which would be reported as faults of their own.
    // Versions of 0 and below are refused here too.
    if (H.Version != 1 && H.Version != 2) {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "format version " + Str(H.Version);
        return false;
    }
    if (!IsKnownCipher(H.Cipher)) {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "unknown cipher: " + QuotedName(H.Cipher);
        return false;
    }
    if (!IsCipherAvailable(H.Cipher)) {
        Status = TNoteStatus::nsNoProvider;
        Detail = "this machine has no provider for " + H.Cipher;
        return false;
    }
    // Worked out only once the cipher is known to be one this program has. A 32-byte key gives
    // 256, the figure KeyBits must match exactly.
    const std::int32_t CipherBits = CipherKeyBytes(H.Cipher) * 8;
    if (AsciiSameText(H.Kdf, KdfNone)) {
        if (H.Iterations != 0 || H.KeyBits != 0) {
            Detail = "a scrambled note must carry zeroed KDF parameters";
            return false;
        }
    } else if (AsciiSameText(H.Kdf, KdfPbkdf2)) {
        // Both limits are allowed values. The count is read from the text and sets how long
        // deriving the key takes, so it is held to a range before a key is derived from it.
        if (H.Iterations < MinIterations || H.Iterations > MaxIterations) {
            Detail = "iteration count " + Str(H.Iterations) + " is out of range";
            return false;
        }
        if (H.KeyBits != CipherBits) {
            Detail = H.Cipher + " needs a " + Str(CipherBits) + "-bit key, header says " +
                     Str(H.KeyBits);
            return false;
        }
    } else {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "unknown key derivation: " + QuotedName(H.Kdf);
        return false;
    }
    return true;
}

// The key line, with the sizes the header's cipher needs.
bool CheckKeyLine(std::string_view Line, const std::string& Cipher, THawEnvelope& Envelope,
                  std::string& Detail) {
    Detail.clear();
    // The sizes are compared only when both values were found and decoded; otherwise Detail keeps
    // the parser's reason.
    return ParseKeyLine(Trim(Line), Envelope.Salt, Envelope.Nonce, Detail) &&
           CheckKeySizes(Envelope.Salt.size(), Envelope.Nonce.size(), Cipher, Detail);
}

// Works from sizes alone, so the values need not be at hand. The salt has one size for every
// cipher, while the nonce's depends on Cipher, which must already have passed the header check.
bool CheckKeySizes(std::uint64_t SaltSize, std::uint64_t NonceSize, const std::string& Cipher,
                   std::string& Detail) {
    if (SaltSize != static_cast<std::uint64_t>(SaltBytes)) {
        Detail = "salt is " + std::to_string(SaltSize) + " bytes, expected " + Str(SaltBytes);
        return false;
    }
    const auto NonceBytes = static_cast<std::uint64_t>(CipherNonceBytes(Cipher));
    if (NonceSize != NonceBytes) {
        Detail = "nonce is " + std::to_string(NonceSize) + " bytes, expected " +
                 std::to_string(NonceBytes) + " for " + Cipher;
        return false;
    }
    return true;
}

// The header text is rebuilt from the parsed values, not copied from the note, so other letter
// case, blanks around fields or doubled slashes end in the same Envelope.Header. For version 1,
// Envelope.Cipher names the cipher although the header text leaves it out.
void FillEnvelope(const THeaderValues& H, THawEnvelope& Envelope) {
    Envelope.Version = H.Version;
    Envelope.Cipher = AsciiLowerCase(H.Cipher);
    Envelope.Kdf = AsciiLowerCase(H.Kdf);
    Envelope.Iterations = H.Iterations;
    Envelope.KeyBits = H.KeyBits;
    Envelope.Header =
        FormatHeader(H.Version, Envelope.Cipher, Envelope.Kdf, H.Iterations, H.KeyBits);
}

} // namespace reading

using namespace reading;

namespace {

// Where the parts of a note stand in its text.
struct TNoteLines {
    // Both lines are views into the text. In-place decoding writes from BodyStart on, behind them,
    // so they are not overwritten.
    std::string_view HeaderLine;
    std::string_view KeyLine;
    std::size_t BodyStart = 0; // the first body line
    std::size_t LastStart = 0; // the END banner's line
};

// The banners and the lines between them. The first and last non-blank lines are the lines of
// the first and last visible bytes; lines are located in place so that a note of hundreds of
// megabytes is never split up.
bool FindNoteLines(std::string_view Text, TNoteLines& Lines, TNoteStatus& Status,
                   std::string& Detail) {
    std::size_t FirstVisible = 0;
    while (FirstVisible < Text.size() && !IsVisible(Text[FirstVisible]))
        ++FirstVisible;
    if (FirstVisible == Text.size())
        return false;
    // Needs no lower bound: the search above found a visible byte, and this one stops there at the
    // latest.
    std::size_t LastVisible = Text.size() - 1;
    while (!IsVisible(Text[LastVisible]))
        --LastVisible;

    std::size_t Pos = LineStartOf(Text, FirstVisible);
    std::string_view StartLine;
    NextLine(Text, Pos, StartLine);
    // False here leaves Status and Detail as the caller set them, which is how a text with no
    // START banner comes out as nsNotArmoured.
    if (!IsBannerLine(StartLine, StartKind))
        return false;

    // With a START banner the text counts as a note, so failures from here on are about its form.
    Status = TNoteStatus::nsBadHeader;
    const bool HaveBoth =
        NextLine(Text, Pos, Lines.HeaderLine) && NextLine(Text, Pos, Lines.KeyLine);
    Lines.BodyStart = Pos;
    Lines.LastStart = LineStartOf(Text, LastVisible);
    const std::string_view LastLine =
        Text.substr(Lines.LastStart, FindLineBreak(Text, LastVisible) - Lines.LastStart);
    // The END banner must come at least three lines after the START banner.
    if (!HaveBoth || Lines.LastStart < Lines.BodyStart || !IsBannerLine(LastLine, EndKind)) {
        Detail = std::string(MissingEnd);
        return false;
    }
    return true;
}

// The body lines with their breaks between them (the decoder drops the breaks), decoded into
// Envelope.Sealed, or where they stand when Writable is the text's memory.
bool DecodeBody(std::string_view Text, char* Writable, const TNoteLines& Lines,
                const std::string& Cipher, THawEnvelope& Envelope,
                std::span<std::uint8_t>& SealedInPlace, TNoteStatus& Status, std::string& Detail) {
    // The length cannot wrap below zero, because FindNoteLines refuses a LastStart that lies
    // before BodyStart.
    const std::string_view Body = Text.substr(Lines.BodyStart, Lines.LastStart - Lines.BodyStart);
    // Leaves Status at nsBadHeader; only the failures after decoding count as damage.
    if (IsBlank(Body)) {
        Detail = std::string(BodyEmpty);
        return false;
    }
    std::size_t SealedBytes = 0;
    bool Decoded = false;
    if (Writable == nullptr) {
        Decoded = Base64Decode(Body, Envelope.Sealed);
        SealedBytes = Envelope.Sealed.size();
    } else {
        // The output fits where the text stands, since four Base64 characters give at most three
        // bytes. The body's text is overwritten, so the same memory cannot be read as a note a
        // second time.
        auto* At = reinterpret_cast<std::uint8_t*>(Writable + Lines.BodyStart);
        Decoded = Base64DecodeInto(Body, At, SealedBytes);
        if (Decoded)
            SealedInPlace = {At, SealedBytes};
    }
    Status = TNoteStatus::nsDamaged;
    if (!Decoded) {
        Detail = std::string(BodyNotBase64);
        return false;
    }
    // The sealed bytes have to hold at least the tag; a body of exactly the tag's size passes.
    if (SealedBytes < static_cast<std::size_t>(CipherTagBytes(Cipher))) {
        Detail = std::string(BodyTooShort);
        return false;
    }
    return true;
}

// ReadNote, decoding the body into Envelope.Sealed, or in place when Writable is Text's memory.
bool ReadNoteInto(std::string_view Text, char* Writable, THawEnvelope& Envelope,
                  std::span<std::uint8_t>& SealedInPlace, TNoteStatus& Status,
                  std::string& Detail) {
    // Clears what an earlier read may have left, so a reused envelope or span carries nothing over
    // into a failure.
    SealedInPlace = {};
    Envelope = THawEnvelope{};
    Detail.clear();
    Status = TNoteStatus::nsNotArmoured;

    TNoteLines Lines;
    THeaderValues H;
    // The order is needed as well as the short circuit: the key line and body checks take sizes
    // from H.Cipher, which is a known cipher only after CheckHeader has returned true.
    if (!FindNoteLines(Text, Lines, Status, Detail) ||
        !CheckHeader(Lines.HeaderLine, H, Status, Detail) ||
        !CheckKeyLine(Lines.KeyLine, H.Cipher, Envelope, Detail) ||
        !DecodeBody(Text, Writable, Lines, H.Cipher, Envelope, SealedInPlace, Status, Detail))
        return false;

    // Done last, so after a failure the version, names, numbers and header keep their defaults.
    // Salt, Nonce and Sealed may already have been written by the checks, so the envelope is to be
    // used only after true.
    FillEnvelope(H, Envelope);
    Status = TNoteStatus::nsOk;
    return true;
}

} // namespace

bool ReadNote(std::string_view Text, THawEnvelope& Envelope, TNoteStatus& Status,
              std::string& Detail) {
    // Stays empty, since without writable memory the sealed bytes go to Envelope.Sealed, which
    // owns them.
    std::span<std::uint8_t> Unused;
    return ReadNoteInto(Text, nullptr, Envelope, Unused, Status, Detail);
}

// On success Sealed points into Text's own memory and is good only while that memory lives and is
// left alone; Envelope.Sealed stays empty.
bool ReadNoteInPlace(std::span<char> Text, THawEnvelope& Envelope, std::span<std::uint8_t>& Sealed,
                     TNoteStatus& Status, std::string& Detail) {
    return ReadNoteInto({Text.data(), Text.size()}, Text.data(), Envelope, Sealed, Status, Detail);
}

// Marked so that the editor shows them in the user's language; haw prints them as written.
std::string NoteStatusMessage(TNoteStatus Status) {
    switch (Status) {
    case TNoteStatus::nsOk:
        return {};
    case TNoteStatus::nsNotArmoured:
        return HAW_TRANSLATE_NOOP(
            "haw::msg",
            "The header and footer lines are not present.  This text does not appear to be "
            "encrypted.");
    case TNoteStatus::nsBadHeader:
        return HAW_TRANSLATE_NOOP("haw::msg",
                                  "The header line is not valid.  Unable to decrypt this text.");
    case TNoteStatus::nsNewerVersion:
        return HAW_TRANSLATE_NOOP(
            "haw::msg",
            "This note was written by a newer version of Hush-And-Write.  Upgrade to read it.");
    case TNoteStatus::nsDamaged:
        return HAW_TRANSLATE_NOOP("haw::msg", "The note is damaged and could not be read.");
    case TNoteStatus::nsWrongPhrase:
        return HAW_TRANSLATE_NOOP("haw::msg", "The phrase is wrong, or the note has been altered.");
    case TNoteStatus::nsNoProvider:
        return HAW_TRANSLATE_NOOP("haw::msg",
                                  "The note header describes parameters this version cannot use.");
    }
    // Reached only by a value that none of the cases names.
    return HAW_TRANSLATE_NOOP("haw::msg", "The note could not be read.");
}

} // namespace haw
