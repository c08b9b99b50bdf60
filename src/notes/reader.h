// The header and key lines of a note, and the reader that validates a whole text as a note.
#pragma once

#include "notes/envelope.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace haw {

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

} // namespace haw
