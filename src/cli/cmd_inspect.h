// haw inspect: what the editor's Text Properties say of the input, where its note stood and why a
// note cannot be read. The input is read in pieces, as haw open reads it, and only what the
// output needs is kept, so an input of any size or shape takes the same small memory.
#pragma once

#include "cli/options.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/note_stream.h"

#include <cstdint>
#include <optional>
#include <string>

namespace haw::cli {

// What haw inspect reports of a text.
struct TInspection {
    std::uint64_t Size = 0; // bytes, a byte-order mark before the text not counted
    TNoteLocation Where;    // as ExtractNote finds the note
    bool IsNote = false;    // a readable note was found
    TNoteStatus Status = TNoteStatus::nsNotArmoured; // ReadNote's verdict on it, and its detail
    std::string Detail;
    THawEnvelope Envelope; // the note's head when IsNote; its Sealed stays empty
    std::uint64_t SealedBytes = 0;
    // The plaintext's size, known without a phrase for a scrambled note: what the sealed bytes
    // leave beside the tag, less CBC's padding, which its last block decrypted shows.
    std::optional<std::uint64_t> DecryptedBytes;
};

// Reads the text Source hands over to its end. What Source raises passes through.
[[nodiscard]] TInspection InspectNote(const TNoteStreamReader::TSource& Source);

// What haw inspect prints: the editor's Text Properties fields, with the note's own format
// version; where the note was found when that is not the whole text; and for a text that is not
// a readable note the reader's status and detail.
[[nodiscard]] std::string InspectText(const TInspection& Facts);
// The same facts as one JSON object on one line (keys in haw(1)), escaped to printable ASCII.
[[nodiscard]] std::string InspectJson(const TInspection& Facts);

// haw inspect [IN] [--json] [-o OUT]: 0 for a readable note, 4 for any other text.
[[nodiscard]] TExitCode Inspect(const TCliOptions& Options);

} // namespace haw::cli
