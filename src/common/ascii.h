// Text rules shared by the note format, the settings file and the window: ASCII-only case
// folding, trimming of control characters and blanks, and the one integer syntax we accept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace haw {

// Folds only A-Z / a-z; no locale is consulted.
[[nodiscard]] char AsciiUpper(char C) noexcept;
[[nodiscard]] char AsciiLower(char C) noexcept;
[[nodiscard]] std::string AsciiUpperCase(std::string_view S);
[[nodiscard]] std::string AsciiLowerCase(std::string_view S);

// Equal length and equal bytes after ASCII case folding.
[[nodiscard]] bool AsciiSameText(std::string_view A, std::string_view B) noexcept;

// Removes leading and trailing characters of code U+0020 or lower.
[[nodiscard]] std::string_view Trim(std::string_view S) noexcept;
[[nodiscard]] bool IsBlank(std::string_view S) noexcept;

// Signed 32-bit integer: leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". A hexadecimal value of up to 32 bits is taken as a
// bit pattern (so "$FF000008" is negative). Decimal values outside the 32-bit range, empty digits
// and trailing characters fail.
[[nodiscard]] bool TryParseInt32(std::string_view S, std::int32_t& Value) noexcept;

} // namespace haw
