// The armoured note: banners, line handling and classification; the header and key lines and
// the reader; sealing and opening. Texts are UTF-8 in std::string / std::string_view, positions
// count bytes. A note itself is pure ASCII (see docs/note-format.md).
#pragma once

#include "common/bytes.h"
#include "common/secret_memory.h"
#include "notes/base64.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

// What ClassifyText says of a text.
enum class TTextKind : std::uint8_t {
    tkPlain = 0,     // not a note
    tkEncrypted = 1, // sealed with a phrase, or the key derivation cannot be told
    tkScrambled = 2, // sealed without a phrase
};

// Outcome of reading or opening a note.
enum class TNoteStatus : std::uint8_t {
    nsOk = 0,
    nsNotArmoured = 1,  // no START banner: not a note
    nsBadHeader = 2,    // a START banner, but invalid lines or parameters
    nsNewerVersion = 3, // unrecognised format version, cipher or key derivation
    nsDamaged = 4,      // body not Base64 or too short, or the cipher failed other than by its tag
    nsWrongPhrase = 5,  // authentication failed: wrong phrase or altered note
    nsNoProvider = 6,   // this machine cannot run the note's cipher
};

// One note in memory. Header is the canonical header line rebuilt from the parsed values; its
// ASCII bytes are the cipher's additional authenticated data.
struct THawEnvelope {
    std::int32_t Version = 0; // the header's format version, 1 or 2
    std::string Header;
    std::string Cipher; // lower case
    std::string Kdf;    // "pbkdf2-sha256" or "none", lower case
    std::int32_t Iterations = 0;
    std::int32_t KeyBits = 0;
    Bytes Salt;
    Bytes Nonce;
    Bytes Sealed; // ciphertext with its tag
};

// Format constants.
inline constexpr std::string_view StartKind = " START  ";
inline constexpr std::string_view EndKind = "  END   ";
inline constexpr std::string_view ProductWord = "HUSH-AND-WRITE"; // in every banner
inline constexpr std::string_view KdfPbkdf2 = "pbkdf2-sha256";
inline constexpr std::string_view KdfNone = "none";
inline constexpr std::int32_t FormatVersion = 2; // the version SealNote writes
inline constexpr std::int32_t MinIterations = 100000;
inline constexpr std::int32_t MaxIterations = 10000000;
inline constexpr std::int32_t SaltBytes = 16;
inline constexpr std::int32_t BodyLineWidth = 64;

// --- Banners, lines and classification ---

// 22 asterisks, Kind, "HUSH-AND-WRITE ", asterisks up to 70 characters; no line break.
[[nodiscard]] std::string BannerLine(std::string_view Kind);
[[nodiscard]] std::string StartBanner();
[[nodiscard]] std::string EndBanner();
// Canonical form for matching: blank runs to one space, ASCII upper case, trimmed.
[[nodiscard]] std::string NormalizeBanner(std::string_view Line);
// Tolerant banner test; Kind is StartKind or EndKind.
[[nodiscard]] bool IsBannerLine(std::string_view Line, std::string_view Kind);

// Lines ended by CR, LF or CR LF; the last segment is always included (an empty text gives one
// empty line). The results are views into Text, which must outlive them.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view Text);
// Line cursor. Pos is a 0-based byte offset; false (and an empty Line) once Pos is at or past
// the end. Line is a view into Text. No empty line is produced after a final line break.
bool NextLine(std::string_view Text, std::size_t& Pos, std::string_view& Line);
// Like NextLine, skipping lines that are blank; Line is returned untrimmed.
bool NextNonBlankLine(std::string_view Text, std::size_t& Pos, std::string_view& Line);
// Quick look at the first two non-blank lines; needs no valid note.
[[nodiscard]] TTextKind ClassifyText(std::string_view Text);

// --- Header, key line and reader ---

// "HAW/%d/%s/%s/%d/%d" (version 1: "HAW/%d/%s/%d/%d" without the cipher), names lower-cased.
[[nodiscard]] std::string FormatHeader(std::int32_t Version, std::string_view Cipher,
                                       std::string_view Kdf, std::int32_t Iterations,
                                       std::int32_t KeyBits);
// Line is already trimmed. Cipher and Kdf keep the line's letter case. False with Detail.
[[nodiscard]] bool ParseHeader(std::string_view Line, std::int32_t& Version, std::string& Cipher,
                               std::string& Kdf, std::int32_t& Iterations, std::int32_t& KeyBits,
                               std::string& Detail);
// "salt=<b64> nonce=<b64>" in either order; Line is already trimmed. False with Detail.
[[nodiscard]] bool ParseKeyLine(std::string_view Line, Bytes& Salt, Bytes& Nonce,
                                std::string& Detail);
// Validates a whole text as a note; never raises for any input and touches no cryptography.
// True exactly when Status is nsOk; use Envelope only then.
bool ReadNote(std::string_view Text, THawEnvelope& Envelope, TNoteStatus& Status,
              std::string& Detail);
// ReadNote for a text it may overwrite: the body is decoded into Text's own memory, where Sealed
// then views it, and Envelope.Sealed stays empty. Statuses and details are ReadNote's.
bool ReadNoteInPlace(std::span<char> Text, THawEnvelope& Envelope, std::span<std::uint8_t>& Sealed,
                     TNoteStatus& Status, std::string& Detail);
// The user-facing message of a status; empty for nsOk.
[[nodiscard]] std::string NoteStatusMessage(TNoteStatus Status);

// --- Seal and open ---

// The fixed key of notes sealed without a phrase: the built-in scramble text repeated and cut
// to Length bytes (empty for Length <= 0).
[[nodiscard]] Bytes ScrambleKey(std::int32_t Length);
// The key an envelope read from a note calls for: the scramble key, or the phrase's derived key.
// Key-derivation failures raise EHawCrypto; the caller wipes the key.
[[nodiscard]] SecretBytes NoteKey(const THawEnvelope& Envelope, std::string_view Phrase);
// The complete note (CR LF line breaks) for Plain. An empty Phrase seals without a phrase and
// ignores Iterations. Raises EHawCrypto on every failure. Plain is neither changed nor wiped.
[[nodiscard]] std::string SealNote(const Bytes& Plain, std::string_view Phrase,
                                   std::int32_t Iterations, std::string_view Cipher);
// Reads and opens a note. True with Status nsOk and the plaintext in Plain (the caller owns and
// wipes it), or false with Status and Detail. Key-derivation failures and non-crypto exceptions
// propagate.
bool OpenNote(std::string_view Text, std::string_view Phrase, Bytes& Plain, TNoteStatus& Status,
              std::string& Detail);
// Opens what ReadNoteInPlace read, decrypting Sealed where it is; Plain then views the plaintext
// at its start (the caller wipes that memory). Statuses, details and exceptions are OpenNote's.
bool OpenSealedInPlace(const THawEnvelope& Envelope, std::span<std::uint8_t> Sealed,
                       std::string_view Phrase, std::span<std::uint8_t>& Plain, TNoteStatus& Status,
                       std::string& Detail);

struct THawNoteKey; // notes/reseal.h

// SealNote for a text that arrives in pieces, handing the note out as it goes, so a text of any
// size needs buffers of a fixed size only. Joined, the output is the note SealNote writes for the
// same text, salt and nonce. The constructor refuses, draws and derives as SealNote does.
class TNoteSealer {
public:
    TNoteSealer(std::string_view Phrase, std::int32_t Iterations, std::string_view Cipher);
    // With a key kept from an earlier note: its cipher, key derivation and salt, a fresh nonce,
    // nothing derived. Refuses an empty key.
    explicit TNoteSealer(const THawNoteKey& Key);
    TNoteSealer(const TNoteSealer&) = delete;
    TNoteSealer& operator=(const TNoteSealer&) = delete;
    ~TNoteSealer();

    // The largest piece Add takes.
    static constexpr std::size_t MaxPiece = std::size_t{48} * 4096;
    // The room Add and Finish may need at Out.
    [[nodiscard]] std::size_t MaxChars() const noexcept;
    // The length of the whole note for a text of PlainBytes bytes.
    [[nodiscard]] std::uint64_t NoteLength(std::uint64_t PlainBytes) const noexcept;

    // Encrypts the next piece and writes the characters of the note that are now settled at Out
    // (the first call starts with the lines before the body); returns the position after them.
    char* Add(std::span<const std::uint8_t> Plain, char* Out);
    // The rest of the body and the END banner.
    char* Finish(char* Out);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace haw
