// Strict UTF-8 checking for files the editor opens. Strict means the well-formed sequences of
// Unicode's table 3-7 only: no overlong forms, no surrogates (U+D800..U+DFFF), nothing above
// U+10FFFF and no sequence cut short. Files may be up to 2 GiB, so ASCII runs are checked
// eight bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace haw {

// Offset of the first byte of the first ill-formed sequence, or std::string_view::npos when
// every byte belongs to a well-formed sequence. Zero bytes are well-formed (U+0000).
[[nodiscard]] std::size_t FindInvalidUtf8(std::string_view Data) noexcept;

// True when Data starts with a UTF-16 byte-order mark (FF FE or FE FF), or when its first
// 4096 bytes hold zero bytes at one parity (even or odd offsets) in more than half of the byte
// pairs but not at the other, as text in UTF-16 with mostly Latin characters does. Only that head
// is looked at, so the answer costs the same for any size.
[[nodiscard]] bool LooksLikeUtf16(std::string_view Data) noexcept;

// Why a file is not taken as text.
enum class TUtf8Problem : std::uint8_t {
    upNone,        // strict UTF-8 that does not look like UTF-16
    upUtf16,       // LooksLikeUtf16
    upInvalidByte, // an ill-formed sequence starts at Offset (FindInvalidUtf8)
    upCutShort,    // the last character is cut short; Offset is where it starts
};

struct TUtf8Verdict {
    TUtf8Problem Problem = TUtf8Problem::upNone;
    std::size_t Offset = 0;
};

// The strict form of a sequence that starts with Lead, a byte of 0x80 or more: how many bytes
// follow it (none: Lead starts no character), and the range the first of them lies in; the others
// lie in 80..BF. That range is what excludes overlongs (E0, F0), surrogates (ED) and code points
// above U+10FFFF (F4).
struct TUtf8Lead {
    std::uint8_t Tail = 0;
    std::uint8_t Low = 0x80;
    std::uint8_t High = 0xBF;
};
[[nodiscard]] constexpr TUtf8Lead Utf8Lead(unsigned char Lead) noexcept {
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (Lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (Lead == 0xED)
        return {2, 0x80, 0x9F};
    if (Lead >= 0xE1 && Lead <= 0xEF)
        return {2, 0x80, 0xBF};
    if (Lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (Lead >= 0xF1 && Lead <= 0xF3)
        return {3, 0x80, 0xBF};
    if (Lead == 0xF4)
        return {3, 0x80, 0x8F};
    return {}; // 80..C1 and F5..FF never start a character
}

// ASCII text in UTF-16 without a byte-order mark is well-formed UTF-8 full of zero bytes, and
// would load as nonsense, so UTF-16 is judged first. The callers word the verdict in their
// user's language. A leading UTF-8 byte-order mark is well-formed (U+FEFF); the caller strips it.
[[nodiscard]] TUtf8Verdict JudgeUtf8(std::string_view Data) noexcept;

// The UTF-8 byte-order mark. The editor saves notes with it and both programs skip it when they
// read a text or a phrase.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
[[nodiscard]] constexpr std::string_view WithoutBom(std::string_view Text) noexcept {
    if (Text.starts_with(Utf8Bom))
        Text.remove_prefix(Utf8Bom.size());
    return Text;
}

// Length in UTF-16 units (the editor's measure of a phrase); false when Text is not strict UTF-8.
[[nodiscard]] bool Utf16Length(std::string_view Text, std::size_t& Units) noexcept;

} // namespace haw
