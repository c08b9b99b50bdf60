// The armoured note: its kinds, statuses, fields and constants. Texts are UTF-8 in std::string /
// std::string_view, positions count bytes. A note itself is pure ASCII (see docs/note-format.md).
// What is done with a note has a header for each unit, all included here: notes/text.h (banners,
// lines, classification), notes/reader.h (the header and key lines, the reader), notes/seal.h
// (sealing and opening).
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

} // namespace haw

#include "notes/reader.h"
#include "notes/seal.h"
#include "notes/text.h"
