// Banners, line handling and the quick classification of a text.
#pragma once

#include "notes/envelope.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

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

} // namespace haw
