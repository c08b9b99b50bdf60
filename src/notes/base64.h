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

namespace detail {
struct TBase64DecoderWith;
}

// Padded Base64 of Data; LineWidth > 0 cuts it into lines of that many characters joined by
// CR LF (no break after the last line), LineWidth <= 0 gives one line.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> Data, std::int32_t LineWidth);

// True when Text is valid Base64 after removing TAB, LF, CR and space; Data then holds the bytes.
// Data is emptied first; after a false result its contents are of no use.
[[nodiscard]] bool Base64Decode(std::string_view Text, Bytes& Data);

// Base64Decode into memory the caller provides, room for Base64DecodedMaxLength(Text.size())
// bytes at Out. Out may also be Text's own first byte: each byte is written behind the
// characters it came from, so a large body is decoded in place with no room beyond the text.
// Written is the number of bytes on success; after a failure Out holds nothing of use.
[[nodiscard]] bool Base64DecodeInto(std::string_view Text, std::uint8_t* Out,
                                    std::size_t& Written) noexcept;
[[nodiscard]] std::size_t Base64DecodedMaxLength(std::size_t Chars) noexcept;

// Base64Decode for a text that arrives in pieces: the pieces joined give the same bytes and the
// same verdict as the whole text. Add needs room for Base64DecodedMaxLength(Piece.size()) bytes
// at Out, Finish for 2; each returns false once the text cannot be Base64.
class TBase64Decoder {
public:
    [[nodiscard]] bool Add(std::string_view Piece, std::uint8_t* Out,
                           std::size_t& Written) noexcept;
    [[nodiscard]] bool Finish(std::uint8_t* Out, std::size_t& Written) noexcept;
    // Decodes the lines at the start of Text that are exactly as the program writes them (64
    // alphabet characters, then CR LF) and returns the number of characters they take: a reader
    // that must look at every line can pass over these at once. Out as for Add.
    [[nodiscard]] std::size_t AddWholeLines(std::string_view Text, std::uint8_t* Out,
                                            std::size_t& Written) noexcept;
    // Alphabet characters seen so far.
    [[nodiscard]] std::uint64_t DataChars() const noexcept { return FDataChars; }

private:
    friend struct detail::TBase64DecoderWith;

    std::uint32_t FAcc = 0;
    int FInGroup = 0;
    std::uint64_t FDataChars = 0;
    int FPads = 0;
};

// Number of characters Base64Encode produces for Count bytes at LineWidth.
[[nodiscard]] std::size_t Base64EncodedLength(std::size_t Count, std::int32_t LineWidth) noexcept;

// Writes exactly Base64EncodedLength(Data.size(), LineWidth) characters at Out and returns the
// position after them, so a caller can build a larger text in one preallocated buffer.
char* Base64EncodeInto(std::span<const std::uint8_t> Data, std::int32_t LineWidth,
                       char* Out) noexcept;

} // namespace haw
