// Base64 with the standard alphabet and "=" padding. The decoder is tolerant of blanks and
// line breaks anywhere, and of missing padding, because notes travel through mail and chat.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// Padded Base64 of Data; LineWidth > 0 cuts it into lines of that many characters joined by
// CR LF (no break after the last line), LineWidth <= 0 gives one line.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> Data, std::int32_t LineWidth);

// True when Text is valid Base64 after removing TAB, LF, CR and space; Data then holds the bytes.
// Data is emptied first; after a false result its contents are of no use.
[[nodiscard]] bool Base64Decode(std::string_view Text, Bytes& Data);

// Number of characters Base64Encode produces for Count bytes at LineWidth.
[[nodiscard]] std::size_t Base64EncodedLength(std::size_t Count, std::int32_t LineWidth) noexcept;

// Writes exactly Base64EncodedLength(Data.size(), LineWidth) characters at Out and returns the
// position after them, so a caller can build a larger text in one preallocated buffer.
char* Base64EncodeInto(std::span<const std::uint8_t> Data, std::int32_t LineWidth,
                       char* Out) noexcept;

} // namespace haw
