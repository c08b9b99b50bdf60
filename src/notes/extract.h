// Finding a note inside a larger text, as notes arrive in practice: an e-mail with greetings
// before and a signature after the note, the whole reply quoted with "> " or ">> " in front of
// every line. The result is handed to ReadNote as it is; nothing here judges whether the note is
// valid, so the reader's own statuses and details still say what is wrong with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace haw {

// Where the note stood in the text. Lines count from 1 and end at CR, LF or CR LF.
struct TNoteLocation {
    bool Found = false;         // a START banner line was found
    bool EndFound = false;      // ... and an END banner line after it
    std::size_t FirstLine = 0;  // the START banner's line
    std::size_t LastLine = 0;   // the END banner's line, or the last line taken without one
    std::size_t QuoteDepth = 0; // number of ">" markers in front of every line of the note
    bool Surrounded = false;    // non-blank lines outside the note were left out
};

// The number of ">" quote markers that begin Line (blanks before and between them allowed),
// and in Rest the line after them with its leading blanks removed.
[[nodiscard]] std::size_t QuoteDepthOf(std::string_view Line, std::string_view& Rest) noexcept;

// Removes exactly Depth quote markers and the blanks around them; false when there are fewer.
[[nodiscard]] bool StripQuote(std::string_view Line, std::size_t Depth,
                              std::string_view& Rest) noexcept;
// IsBannerLine, passing over at once a line whose first visible character is not an asterisk.
[[nodiscard]] bool IsNoteBanner(std::string_view Line, std::string_view Kind);

// The note inside Text: from the first line that is a START banner once its quote markers are
// removed, to the next END banner at the same quote depth. A line with fewer markers ends the
// quoted block, and with it the note (the reader then reports the missing END banner).
//
// The result is a view into Text when the note's lines can be used as they stand (no quote
// markers), otherwise a view into Storage, which then holds the lines without their markers,
// joined by CR LF. Without a START banner the result is Text itself, unchanged, and the reader
// reports that it is not a note.
[[nodiscard]] std::string_view ExtractNote(std::string_view Text, std::string& Storage,
                                           TNoteLocation* Location = nullptr);

} // namespace haw
