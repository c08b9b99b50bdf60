// The header line, the key line and the note reader.
#include "common/ascii.h"
#include "common/lines.h"
#include "crypto/suites.h"
#include "notes/envelope.h"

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

bool IsVisible(char C) noexcept {
    return static_cast<unsigned char>(C) > 0x20;
}

} // namespace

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

bool ParseHeader(std::string_view Line, std::int32_t& Version, std::string& Cipher,
                 std::string& Kdf, std::int32_t& Iterations, std::int32_t& KeyBits,
                 std::string& Detail) {
    Version = 0;
    Iterations = 0;
    KeyBits = 0;
    Cipher.clear();
    Kdf.clear();
    Detail.clear();

    // Empty pieces (doubled or trailing slashes) are not fields.
    std::vector<std::string_view> Fields;
    for (std::size_t Start = 0;;) {
        const std::size_t Slash = Line.find('/', Start);
        const std::string_view Piece =
            Trim(Line.substr(Start, Slash == std::string_view::npos ? Slash : Slash - Start));
        if (!Piece.empty())
            Fields.push_back(Piece);
        if (Slash == std::string_view::npos)
            break;
        Start = Slash + 1;
    }
    const std::size_t Count = Fields.size();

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
        Cipher = Fields[2];
        return true;
    } else {
        if (Count != 6) {
            Detail =
                "version " + Str(Version) + " header has " + Str(Count) + " fields, expected 6";
            return false;
        }
        Cipher = Fields[2];
        KdfField = 3;
    }

    Kdf = Fields[KdfField];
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
        if (!IsBlank(Piece)) {
            const std::size_t Eq = Piece.find('=');
            if (Eq == std::string_view::npos || Eq == 0) {
                Detail = "key line is not name=value pairs";
                return false;
            }
            const std::string Name = AsciiLowerCase(Trim(Piece.substr(0, Eq)));
            const std::string_view Value = Trim(Piece.substr(Eq + 1));
            if (Name == "salt") {
                if (!Base64Decode(Value, Salt)) {
                    Detail = "salt is not valid base64";
                    return false;
                }
                HaveSalt = true;
            } else if (Name == "nonce") {
                if (!Base64Decode(Value, Nonce)) {
                    Detail = "nonce is not valid base64";
                    return false;
                }
                HaveNonce = true;
            } else {
                Detail = "unknown key " + Name;
                return false;
            }
        }
        if (Sep == std::string_view::npos)
            break;
        Start = Sep + 1;
    }

    if (!HaveSalt) {
        Detail = "salt is missing";
        return false;
    }
    if (!HaveNonce) {
        Detail = "nonce is missing";
        return false;
    }
    return true;
}

namespace {

// ReadNote, decoding the body into Envelope.Sealed, or in place when Writable is Text's memory.
bool ReadNoteInto(std::string_view Text, char* Writable, THawEnvelope& Envelope,
                  std::span<std::uint8_t>& SealedInPlace, TNoteStatus& Status,
                  std::string& Detail) {
    SealedInPlace = {};
    Envelope = THawEnvelope{};
    Detail.clear();
    Status = TNoteStatus::nsNotArmoured;

    // The first and last non-blank lines are the lines of the first and last visible bytes.
    // Lines are located in place so that a note of hundreds of megabytes is never split up.
    std::size_t FirstVisible = 0;
    while (FirstVisible < Text.size() && !IsVisible(Text[FirstVisible]))
        ++FirstVisible;
    if (FirstVisible == Text.size())
        return false;
    std::size_t LastVisible = Text.size() - 1;
    while (!IsVisible(Text[LastVisible]))
        --LastVisible;

    std::size_t Pos = LineStartOf(Text, FirstVisible);
    std::string_view StartLine;
    NextLine(Text, Pos, StartLine);
    if (!IsBannerLine(StartLine, StartKind))
        return false;

    Status = TNoteStatus::nsBadHeader;
    std::string_view HeaderLine;
    std::string_view KeyLine;
    const bool HaveBoth = NextLine(Text, Pos, HeaderLine) && NextLine(Text, Pos, KeyLine);
    const std::size_t BodyStart = Pos;
    const std::size_t LastStart = LineStartOf(Text, LastVisible);
    const std::string_view LastLine =
        Text.substr(LastStart, FindLineBreak(Text, LastVisible) - LastStart);
    // The END banner must come at least three lines after the START banner.
    if (!HaveBoth || LastStart < BodyStart || !IsBannerLine(LastLine, EndKind)) {
        Detail = "missing END banner";
        return false;
    }

    std::int32_t Version = 0;
    std::string Cipher;
    std::string Kdf;
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
    if (!ParseHeader(Trim(HeaderLine), Version, Cipher, Kdf, Iterations, KeyBits, Detail))
        return false;
    if (Version != 1 && Version != 2) {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "format version " + Str(Version);
        return false;
    }
    if (!IsKnownCipher(Cipher)) {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "unknown cipher: " + Cipher;
        return false;
    }
    if (!IsCipherAvailable(Cipher)) {
        Status = TNoteStatus::nsNoProvider;
        Detail = "this machine has no provider for " + Cipher;
        return false;
    }

    const std::size_t NonceBytes = static_cast<std::size_t>(CipherNonceBytes(Cipher));
    const std::int32_t CipherBits = CipherKeyBytes(Cipher) * 8;
    const std::size_t TagBytes = static_cast<std::size_t>(CipherTagBytes(Cipher));

    if (AsciiSameText(Kdf, KdfNone)) {
        if (Iterations != 0 || KeyBits != 0) {
            Detail = "a scrambled note must carry zeroed KDF parameters";
            return false;
        }
    } else if (AsciiSameText(Kdf, KdfPbkdf2)) {
        if (Iterations < MinIterations || Iterations > MaxIterations) {
            Detail = "iteration count " + Str(Iterations) + " is out of range";
            return false;
        }
        if (KeyBits != CipherBits) {
            Detail =
                Cipher + " needs a " + Str(CipherBits) + "-bit key, header says " + Str(KeyBits);
            return false;
        }
    } else {
        Status = TNoteStatus::nsNewerVersion;
        Detail = "unknown key derivation: " + Kdf;
        return false;
    }

    Detail.clear();
    if (!ParseKeyLine(Trim(KeyLine), Envelope.Salt, Envelope.Nonce, Detail))
        return false;
    if (Envelope.Salt.size() != static_cast<std::size_t>(SaltBytes)) {
        Detail = "salt is " + Str(Envelope.Salt.size()) + " bytes, expected " + Str(SaltBytes);
        return false;
    }
    if (Envelope.Nonce.size() != NonceBytes) {
        Detail = "nonce is " + Str(Envelope.Nonce.size()) + " bytes, expected " + Str(NonceBytes) +
                 " for " + Cipher;
        return false;
    }

    // The body lines with their breaks between them; the decoder drops the breaks.
    const std::string_view Body = Text.substr(BodyStart, LastStart - BodyStart);
    if (IsBlank(Body)) {
        Detail = "body is empty";
        return false;
    }
    std::size_t SealedBytes = 0;
    bool Decoded = false;
    if (Writable == nullptr) {
        Decoded = Base64Decode(Body, Envelope.Sealed);
        SealedBytes = Envelope.Sealed.size();
    } else {
        auto* At = reinterpret_cast<std::uint8_t*>(Writable + BodyStart);
        Decoded = Base64DecodeInto(Body, At, SealedBytes);
        if (Decoded)
            SealedInPlace = {At, SealedBytes};
    }
    if (!Decoded) {
        Status = TNoteStatus::nsDamaged;
        Detail = "body is not valid base64";
        return false;
    }
    if (SealedBytes < TagBytes) {
        Status = TNoteStatus::nsDamaged;
        Detail = "body is too short to hold an authentication tag";
        return false;
    }

    Envelope.Cipher = AsciiLowerCase(Cipher);
    Envelope.Kdf = AsciiLowerCase(Kdf);
    Envelope.Iterations = Iterations;
    Envelope.KeyBits = KeyBits;
    Envelope.Header = FormatHeader(Version, Envelope.Cipher, Envelope.Kdf, Iterations, KeyBits);
    Status = TNoteStatus::nsOk;
    return true;
}

} // namespace

bool ReadNote(std::string_view Text, THawEnvelope& Envelope, TNoteStatus& Status,
              std::string& Detail) {
    std::span<std::uint8_t> Unused;
    return ReadNoteInto(Text, nullptr, Envelope, Unused, Status, Detail);
}

bool ReadNoteInPlace(std::span<char> Text, THawEnvelope& Envelope, std::span<std::uint8_t>& Sealed,
                     TNoteStatus& Status, std::string& Detail) {
    return ReadNoteInto({Text.data(), Text.size()}, Text.data(), Envelope, Sealed, Status, Detail);
}

std::string NoteStatusMessage(TNoteStatus Status) {
    switch (Status) {
    case TNoteStatus::nsOk:
        return {};
    case TNoteStatus::nsNotArmoured:
        return "The header and footer lines are not present.  This text does not appear to be "
               "encrypted.";
    case TNoteStatus::nsBadHeader:
        return "The header line is not valid.  Unable to decrypt this text.";
    case TNoteStatus::nsNewerVersion:
        return "This note was written by a newer version of Hush-And-Write.  Upgrade to read it.";
    case TNoteStatus::nsDamaged:
        return "The note is damaged and could not be read.";
    case TNoteStatus::nsWrongPhrase:
        return "The phrase is wrong, or the note has been altered.";
    case TNoteStatus::nsNoProvider:
        return "The note header describes parameters this version cannot use.";
    }
    return "The note could not be read.";
}

} // namespace haw
