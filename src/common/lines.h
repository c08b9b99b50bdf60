// Lines as notes, settings files and mail have them: a line ends at CR, LF or CR LF (one break).
// Offsets count bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace haw {

// Offset of the first CR or LF at or after From, or Text.size() when there is none.
[[nodiscard]] std::size_t FindLineBreak(std::string_view Text, std::size_t From) noexcept;
// Offset just past the line break that starts at At.
[[nodiscard]] std::size_t SkipLineBreak(std::string_view Text, std::size_t At) noexcept;
// Start of the line that holds the byte at At.
[[nodiscard]] std::size_t LineStartOf(std::string_view Text, std::size_t At) noexcept;

// Walks the lines of a text; no empty line follows a final break. The next CR and the next LF are
// remembered and found with memchr, so a large text with one kind of break is scanned once.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view Text) noexcept;

    // The next line, a view into the text; false (and an empty Line) at the end.
    bool Next(std::string_view& Line) noexcept;
    // Offset of the next line's start.
    [[nodiscard]] std::size_t Pos() const noexcept { return FPos; }
    // The break that ended the line last returned ("\r\n", "\r" or "\n"); empty when the text
    // ended it.
    [[nodiscard]] std::string_view Break() const noexcept { return FBreak; }

private:
    std::size_t Find(std::size_t& Cached, char C) noexcept;
    [[nodiscard]] std::size_t Scan(char C) const noexcept;

    std::string_view FText;
    std::size_t FPos = 0;
    std::size_t FNextLf;
    std::size_t FNextCr;
    std::string_view FBreak;
};

} // namespace haw
